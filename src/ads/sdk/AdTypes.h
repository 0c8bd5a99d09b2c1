#pragma once

// Words shared by the ad networks, the screen that shows their ads and the simulated networks.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace ads {

// The three networks, in the order the game asks them for an ad.
enum class AdNetwork : std::uint8_t { Facebook, Google, Veltra };

// What an ad is: a banner strip, a full-screen interstitial, a rewarded video (with a
// countdown the player must sit through for the reward), or the third network's plain video.
enum class AdFormat : std::uint8_t { Banner, Interstitial, Rewarded, Video };

// One ad object of an SDK. Zero is "none"; an SDK ignores handles it does not know (disposed,
// collected, or never made), so a stale handle is harmless.
//
// The handle an SDK makes may also hold the ad object, as an app's reference holds an object
// of a real SDK: an SDK that collects its ads keeps one while some copy of its holding handle
// lives (or while the ad is on screen), then lets it go, and no callback of it follows. What an
// ad's own callbacks capture is Unheld(), or the ad would hold itself for ever. Handles are
// equal when they name the same ad.
struct AdHandle {
    std::uint32_t id = 0;
    std::shared_ptr<const void> hold = nullptr;

    explicit operator bool() const { return id != 0; }
    AdHandle Unheld() const { return AdHandle{id, nullptr}; }
    friend bool operator==(const AdHandle& a, const AdHandle& b) { return a.id == b.id; }
};

enum class ScreenOrientation : std::uint8_t { Portrait, Landscape };

// "facebook", "google", "veltra"; "banner", "interstitial", "rewarded", "video" (the runner's
// words, also used in the logs of the simulated networks).
std::string_view NetworkName(AdNetwork network);
std::string_view FormatName(AdFormat format);
std::optional<AdNetwork> NetworkNamed(std::string_view name);
std::optional<AdFormat> FormatNamed(std::string_view name);

}  // namespace ads
