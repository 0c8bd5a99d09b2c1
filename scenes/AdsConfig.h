#pragma once

#include <filesystem>

#include "src/ads/sim/SimulatedAdsConfig.h"

class FacebookAds;
class GoogleAds;
class VeltraAds;

namespace scenes {

// The ad networks' identifiers and how their simulated networks behave (ads.json): per
// network its identifiers and, per format, the load time in game seconds, the fill rate, the
// messages of failed loads and a rewarded video's countdown.
struct AdsConfig {
    // Reads and checks ads.json in `folder`, or in `fallback` when `folder` has none; throws
    // ConfigError naming the file and the member at the first problem.
    static ads::sim::SimulatedAdsConfig Load(const std::filesystem::path& folder,
                                             const std::filesystem::path& fallback);
    // Sets a wrapper's identifiers and test mode; done before it wakes (test mode swaps the
    // second network's identifiers as it wakes).
    static void ApplyTo(const ads::sim::SimulatedAdsConfig& config, FacebookAds& facebook);
    static void ApplyTo(const ads::sim::SimulatedAdsConfig& config, GoogleAds& google);
    static void ApplyTo(const ads::sim::SimulatedAdsConfig& config, VeltraAds& veltra);
};

}  // namespace scenes
