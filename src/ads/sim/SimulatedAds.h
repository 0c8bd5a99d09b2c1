#pragma once

// The three ad networks and the analytics SDK as they behave on a machine without them.
//
// The app makes one per engine, after the engine and before the first scene:
//   ads::sim::SimulatedAds sim(engine, config, ads::sim::SimMode::Auto, seed);
// It registers ads::FacebookSdk, ads::GoogleSdk, ads::VeltraSdk and ads::AnalyticsSdk on the
// engine's services and plugs itself into the frame loop; its destructor removes them and
// joins its threads (destroy it after the scene objects that use it, before the engine).
//
// Modes:
//   Off     nothing ever fills and nothing reports back: the second network never starts,
//           loads never end, no placement becomes ready (the headless default);
//   Auto    loads end after the format's loadSeconds of game time, filled by fillRate, drawn
//           from a generator of the networks' own seeded with `seed` (not the engine's);
//   Manual  the networks do only what Raise() tells them; the player's own close and click on
//           an ad screen are still reported.
// An ad object of the first two networks lives while a handle holding it does (see
// AdHandle) or while it is on screen; at the next frame, or the next ad made, it is let go, and
// a callback still due for it never comes. Callbacks are delivered once per frame, at the start of
// the frame's input step, never inside the call that caused them; the second network's from its
// worker thread (see GoogleSdk.h), which the delivery point waits for, so they are in the wrapper's
// queue by the frame's Update however the threads are timed. Shows open an ad screen through the
// ads::AdPresenter service (looked up when the show happens); with no presenter the ad closes by
// itself, without a reward. Loads asked for before a network has started wait for its start.
//
// Raise(network, format, event, message) sends one event now (at the next delivery point),
// aimed at the newest ad object of that format; it returns "" when sent, or why it could not
// be (the network could not send that event now). Events by network and format:
//   facebook banner        loaded failed impression clicked
//   facebook interstitial  loaded failed impression clicked closed destroyed
//   facebook rewarded      loaded failed impression clicked complete validated not_validated
//                          closed destroyed
//   google (any format)    init
//   google banner          loaded failed opening closed left_application
//   google interstitial    loaded failed opening closed left_application
//   google rewarded        loaded failed opening failed_to_show earned closed
//   veltra video|rewarded  ready error started finished skipped failed
// MESSAGE is the text of failed, failed_to_show and error (a default when empty).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "src/ads/sdk/AdTypes.h"
#include "src/ads/sim/SimMode.h"
#include "src/ads/sim/SimulatedAdsConfig.h"

namespace eng {
class Engine;
}

namespace ads::sim {

class SimulatedAds {
public:
    SimulatedAds(eng::Engine& engine, SimulatedAdsConfig config, SimMode mode, std::uint32_t seed);
    ~SimulatedAds();
    SimulatedAds(const SimulatedAds&) = delete;
    SimulatedAds& operator=(const SimulatedAds&) = delete;

    SimMode mode() const;
    std::string Raise(AdNetwork network, AdFormat format, std::string_view event,
                      std::string_view message);
    // The ad objects of `format` the first or second network keeps now (the third serves
    // placements, not objects: 0).
    std::size_t Kept(AdNetwork network, AdFormat format) const;
    // What the analytics SDK was told: collection switched on (after its check completed).
    bool AnalyticsCollectionEnabled() const;

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace ads::sim
