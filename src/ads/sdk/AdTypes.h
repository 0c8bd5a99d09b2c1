#pragma once

// Words shared by the ad networks, the screen that shows their ads and the simulated networks.

#include <cstdint>
#include <optional>
#include <string_view>

namespace ads {

// The three networks, in the order the game asks them for an ad.
enum class AdNetwork : std::uint8_t { Facebook, Google, Veltra };

// What an ad is: a banner strip, a full-screen interstitial, a rewarded video (with a
// countdown the player must sit through for the reward), or the third network's plain video.
enum class AdFormat : std::uint8_t { Banner, Interstitial, Rewarded, Video };

// One ad object of an SDK. Zero is "none"; an SDK ignores handles it does not know (disposed,
// or never made), so a stale handle is harmless.
struct AdHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(AdHandle, AdHandle) = default;
};

enum class ScreenOrientation : std::uint8_t { Portrait, Landscape };

// "facebook", "google", "veltra"; "banner", "interstitial", "rewarded", "video" (the runner's
// words, also used in the logs of the simulated networks).
std::string_view NetworkName(AdNetwork network);
std::string_view FormatName(AdFormat format);
std::optional<AdNetwork> NetworkNamed(std::string_view name);
std::optional<AdFormat> FormatNamed(std::string_view name);

}  // namespace ads
