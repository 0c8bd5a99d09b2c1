#pragma once

// The ad screen: how a network puts its ad in front of the player.
//
// An engine service (engine.Services().Register<ads::AdPresenter>(&overlay)); the app's ad
// overlay implements it, tests use a fake. The simulated networks open a screen when the game
// shows one of their ads and learn from the reports what the player did; a real SDK draws its
// own screens and does not use this.
//
// - Open() puts up a screen: a full-screen ad above everything (interstitial, rewarded, video)
//   or a banner strip at the requested spot. A full-screen ad opened while another one shows
//   waits its turn; `opened` reports the moment it is actually on screen.
// - The player closes a full-screen ad with its close button: `closed(rewardEarned)`, where
//   rewardEarned is true only when the screen had a countdown (countdownSeconds > 0) and it ran
//   to its end. `clicked` when the player taps the ad itself.
// - Close() takes a screen away on the network's behalf (the banner is disposed, the network
//   ended the ad); no report follows it. Unknown or already closed ids are ignored.
// - Every report runs on the main thread, at most once per screen for `opened` and `closed`,
//   and never after that screen was closed by either side. A report must not be assumed to
//   come back inside Open().
// - Orientation(): portrait or landscape, for the banner's layout.

#include <cstdint>
#include <functional>

#include "src/ads/sdk/AdTypes.h"

namespace ads {

using AdScreenId = std::uint32_t;  // 0 is never a screen

enum class BannerSpot : std::uint8_t { Top, Bottom, Custom };

struct AdScreenRequest {
    AdNetwork network = AdNetwork::Facebook;
    AdFormat format = AdFormat::Interstitial;
    // Seconds the player must watch before a reward is earned; 0 for ads without a reward.
    float countdownSeconds = 0.0f;
    // Banners only: where the strip goes; for Custom, customY is the strip's top, in
    // density-independent points from the top of the screen (x is 0, full width).
    BannerSpot spot = BannerSpot::Top;
    float customY = 0.0f;
    float bannerHeight = 50.0f;
};

struct AdScreenReports {
    std::function<void()> opened;
    std::function<void(bool rewardEarned)> closed;
    std::function<void()> clicked;
};

class AdPresenter {
public:
    virtual ~AdPresenter() = default;

    virtual AdScreenId Open(const AdScreenRequest& request, AdScreenReports reports) = 0;
    virtual void Close(AdScreenId screen) = 0;
    virtual ScreenOrientation Orientation() const = 0;
};

}  // namespace ads
