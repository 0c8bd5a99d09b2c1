#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticInstance.h"
#include "src/game/types/GameState.h"

// Decides when an advertisement shows and from which network: it keeps a banner coming, shows
// an interstitial at a game over (at most one attempt every 30 seconds) and, when the player
// asks for a video to continue a failed run, shows a rewarded video from the first network
// that has one ready. The networks are always asked in the same order: FacebookAds, GoogleAds,
// VeltraAds. The wrappers themselves carry out what a rewarded video leads to.
//
// The first manager wins and survives scene loads; a copy brought by a reloaded scene is
// destroyed at the end of the frame.
class AdManager : public eng::Cloneable<AdManager> {
public:
    static constexpr float kBannerCheckSeconds = 60.0f;
    static constexpr float kInterstitialGapSeconds = 30.0f;

    static AdManager* Instance() { return instance_.get(); }

    int StartOrder() const override { return eng::StartOrder::AppManager; }
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Shows a rewarded video from the first network that has one ready. True when a network's
    // show was really called, so that network will report how the video ended; false when
    // nothing was shown and nothing will ever report back.
    bool RewardedVideo();
    // Shows an interstitial from the first network that has one ready.
    void Intrestitial_Facebook_First();
    // A failed throw found no rewarded video anywhere: every network without one loaded starts
    // loading one, so a network whose last load failed does not stay empty for the whole run.
    void RequestMissingRewardedVideos();

    // Game overs since an interstitial last closed; the wrappers set it back to 0.
    std::int32_t Intrestitialcounter = 0;

    bool InternetNotAvailable() const { return internetNotAvilable_; }
    bool InterstitialGateOpen() const { return showAd_; }

private:
    void CheckBanner();
    void ShowAd();
    void GameManager_GameStateChanged(GameState state);

    static eng::StaticInstance<AdManager> instance_;
    bool internetNotAvilable_ = false;
    bool showAd_ = false;
};
