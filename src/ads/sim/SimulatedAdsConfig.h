#pragma once

// How the simulated ad networks behave, and the identifiers the wrappers are given
// (assets/config/ads.json, read by scenes/AdsConfig). The identifiers are placeholders in each
// network's real format; the simulated networks accept any.

#include <string>
#include <vector>

namespace ads::sim {

// One format of one network.
struct SimulatedFormat {
    float loadSeconds = 1.0f;  // game seconds from a load request to its result
    float fillRate = 1.0f;     // chance, 0 to 1, that a load succeeds
    // Messages of failed loads, one drawn at random per failure (at least one).
    std::vector<std::string> failures{"No fill"};
    // Seconds a rewarded video must be watched before its reward; 0 for other formats.
    float countdownSeconds = 0.0f;
};

struct SimulatedFacebook {
    std::string bannerId;        // "NNNNNNNNNNNNNNN_NNNNNNNNNNNNNNN"
    std::string interstitialId;  // the same form; may be empty (no first load)
    std::string rewardedId;      // the same form; may be empty (no first load)
    SimulatedFormat banner;
    SimulatedFormat interstitial;
    SimulatedFormat rewarded;
};

struct SimulatedGoogle {
    bool testMode = false;
    std::string appId;           // "ca-app-pub-NNNNNNNNNNNNNNNN~NNNNNNNNNN"
    std::string bannerId;        // "ca-app-pub-NNNNNNNNNNNNNNNN/NNNNNNNNNN"
    std::string interstitialId;  // the same form; may be empty (no first load)
    std::string rewardedId;      // the same form; may be empty (no first load)
    // The identifiers test mode puts in place of the four above, in the same forms.
    std::string testAppId;
    std::string testBannerId;
    std::string testInterstitialId;
    std::string testRewardedId;
    std::string testDevice;     // 32 hexadecimal digits, added to every request
    float startSeconds = 0.5f;  // from Initialize to its completion
    SimulatedFormat banner;
    SimulatedFormat interstitial;
    SimulatedFormat rewarded;
};

struct SimulatedVeltra {
    std::string gameId;  // seven digits
    bool testMode = false;
    std::string videoPlacement;
    std::string rewardedPlacement;
    SimulatedFormat video;     // loadSeconds: from start (or the last finish) to ready
    SimulatedFormat rewarded;  // the same
};

struct SimulatedAnalytics {
    float checkSeconds = 0.2f;  // wall-clock seconds the dependency check takes on its worker
};

struct SimulatedAdsConfig {
    SimulatedFacebook facebook;
    SimulatedGoogle google;
    SimulatedVeltra veltra;
    SimulatedAnalytics analytics;
};

}  // namespace ads::sim
