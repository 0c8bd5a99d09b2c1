/*
 * Keeps one banner, one interstitial and one rewarded video going through ads::FacebookSdk, each
 * in its own handle. A load creates the ad object, attaches callbacks that carry an unheld copy of
 * its handle, and only then asks the SDK to load. A callback compares its copy with the handle the
 * wrapper holds now, which is how events of a replaced ad are told apart. didLoad raises a
 * readiness flag that the show methods read; closing an interstitial or a rewarded video disposes
 * of it, starts the next load and passes the outcome on through AdOutcome.h.
 */
#include "src/ads/FacebookAds.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "src/ads/AdOutcome.h"
#include "src/ads/sdk/AdPresenter.h"

namespace {

// What one rewarded-video load's callbacks share.
struct RewardRecord {
    // Set by complete and read by didClose of the same load through a shared pointer. Each load
    // has its own record, so a reward earned in a replaced video is never credited to its
    // replacement.
    bool earnedreward = false;
};

// Used for the Custom position; Top and Bottom pass 0. On AdScreen, at 3 canvas pixels per point,
// 100 puts the banner's top edge 300 canvas pixels below the top of the screen.
constexpr float kCustomBannerY = 100.0f;

}  // namespace

eng::StaticInstance<FacebookAds> FacebookAds::instance_;

// Handles, readiness flags and orientations keep their defaults, so the copy has to load its own
// ads and its OnDestroy cannot dispose of the original's.
FacebookAds::FacebookAds(const FacebookAds& other)
    : eng::Cloneable<FacebookAds>(other),
      FB_BannerID(other.FB_BannerID),
      FB_IntrestitialID(other.FB_IntrestitialID),
      FB_rewardedId(other.FB_rewardedId) {}

void FacebookAds::Awake() {
    if (!instance_) {
        instance_ = this;
    }
}

void FacebookAds::Start() {
    ads::FacebookSdk* sdk = Sdk();
    // Taken before the early return below, so that a game started in landscape does not look to
    // Update as if it had just turned from the default Portrait.
    lastOrientation_ = Orientation();
    // An SDK that is already initialized also skips the first loads below; they belong to the
    // wrapper that initializes it.
    if (sdk == nullptr || sdk->IsInitialized()) {
        return;
    }
    sdk->Initialize();
    const auto* prefs = engine().Services().Get<eng::Preferences>();
    sdk->SetUrlPrefix(prefs != nullptr ? prefs->GetString("URL_PREFIX") : std::string());
    // An empty placement means that format is not loaded at start. The banner is not loaded here
    // at all: its first load comes from ShowBanner.
    if (!FB_IntrestitialID.empty()) {
        RequestIntrestitial();
    }
    if (!FB_rewardedId.empty()) {
        LoadRewardedVideo();
    }
}

void FacebookAds::Update() {
    // The wrapper's layout follows the screen: it changes size when the orientation turns.
    const ads::ScreenOrientation now = Orientation();
    // Compares with the last frame, so a turn is handled once and not on every frame that follows
    // it.
    if (now != lastOrientation_) {
        lastOrientation_ = now;
        OnLayoutSizeChanged();
    }
}

void FacebookAds::OnDestroy() {
    // Ad objects the SDK would otherwise call back about after this wrapper is gone.
    if (ads::FacebookSdk* sdk = Sdk()) {
        for (ads::AdHandle* ad : {&adView_, &interstitialAd_, &rewardedVideoAd_}) {
            if (*ad) {
                sdk->Dispose(*ad);
                *ad = {};
            }
        }
    }
}

ads::FacebookSdk* FacebookAds::Sdk() const {
    return engine().Services().Get<ads::FacebookSdk>();
}

ads::ScreenOrientation FacebookAds::Orientation() const {
    const auto* presenter = engine().Services().Get<ads::AdPresenter>();
    return presenter != nullptr ? presenter->Orientation() : ads::ScreenOrientation::Portrait;
}

// --- Banner ---------------------------------------------------------------------------------

void FacebookAds::LoadBanner() {
    ads::FacebookSdk* sdk = Sdk();
    if (sdk == nullptr) {
        return;
    }
    // The old banner goes before the new one is created. Its late callbacks then find another
    // handle in adView_ and leave the flag alone.
    if (adView_) {
        sdk->Dispose(adView_);
    }
    adView_ = sdk->CreateBannerView(FB_BannerID, ads::FacebookSdk::kBannerHeight);
    const ads::AdHandle ad = adView_.Unheld();  // the wrapper holds it, not its callbacks
    sdk->Register(ad, gameObject());
    // The position OnLayoutSizeChanged applies again after a turn. SetAdViewPosition updates it;
    // ShowBanner does not.
    currentAdViewPosition_ = ads::FacebookBannerPosition::Custom;
    ads::FacebookBannerCallbacks callbacks;
    callbacks.didLoad = [this, ad] {
        if (ad != adView_) {
            return;
        }
        // The orientation this banner was shown for, which OnLayoutSizeChanged compares with the
        // present one.
        currentScreenOrientation_ = Orientation();
        isBannerloaded = true;
        (void)Sdk()->IsValid(ad);
        // isBannerloaded must already be true here: otherwise ShowBanner would call LoadBanner,
        // which disposes of this banner and starts over.
        ShowBanner();
    };
    callbacks.didFail = [this, ad](const std::string& error) {
        Log("Banner failed to load with error: " + error);
        if (ad == adView_) {
            isBannerloaded = false;
        }
    };
    callbacks.impression = [] {};
    callbacks.clicked = [] {};
    sdk->SetBannerCallbacks(ad, std::move(callbacks));
    sdk->Load(ad);
}

void FacebookAds::ShowBanner() {
    // Without a loaded banner the call only starts a load; didLoad calls this method again and the
    // banner appears then.
    if (!isBannerloaded) {
        LoadBanner();
        return;
    }
    if (ads::FacebookSdk* sdk = Sdk()) {
        sdk->ShowBanner(adView_, ads::FacebookBannerPosition::Top, 0.0f);
    }
}

void FacebookAds::OnLayoutSizeChanged() {
    if (adView_ && Orientation() != currentScreenOrientation_) {
        SetAdViewPosition(currentAdViewPosition_);
        currentScreenOrientation_ = Orientation();
    }
}

void FacebookAds::SetAdViewPosition(ads::FacebookBannerPosition position) {
    ads::FacebookSdk* sdk = Sdk();
    if (sdk == nullptr) {
        return;
    }
    switch (position) {
        case ads::FacebookBannerPosition::Custom:
            sdk->ShowBanner(adView_, position, kCustomBannerY);
            break;
        case ads::FacebookBannerPosition::Top:
        case ads::FacebookBannerPosition::Bottom:
            sdk->ShowBanner(adView_, position, 0.0f);
            break;
        // Returns before the position is recorded, so a later turn applies the last position that
        // was handled.
        default:
            return;
    }
    currentAdViewPosition_ = position;
}

void FacebookAds::HideBanner() {
    if (ads::FacebookSdk* sdk = Sdk(); sdk != nullptr && adView_) {
        // The handle is cleared along with the ad, so that LoadBanner below does not dispose of it
        // a second time.
        sdk->Dispose(adView_);
        adView_ = {};
    }
    Log("AdViewTest was destroyed!");
    isBannerloaded = false;
    LoadBanner();
}

// --- Interstitial ---------------------------------------------------------------------------

void FacebookAds::RequestIntrestitial() {
    ads::FacebookSdk* sdk = Sdk();
    if (sdk == nullptr) {
        return;
    }
    interstitialAd_ = sdk->CreateInterstitial(FB_IntrestitialID);
    const ads::AdHandle ad = interstitialAd_.Unheld();  // the wrapper holds it, not its callbacks
    sdk->Register(ad, gameObject());
    ads::FacebookInterstitialCallbacks callbacks;
    callbacks.didLoad = [this, ad] {
        Log("Interstitial ad loaded.");
        if (ad != interstitialAd_) {
            return;  // a newer interstitial has been requested since
        }
        isLoadedIntrestitial = true;
        didClose_ = false;
        (void)Sdk()->IsValid(ad);
    };
    callbacks.didFail = [this](const std::string& error) {
        Log("Interstitial ad failed to load with error: " + error);
    };
    callbacks.impression = [this] { Log("Interstitial ad logged impression."); };
    callbacks.clicked = [this] { Log("Interstitial ad clicked."); };
    callbacks.didClose = [this, ad] {
        Log("Interstitial ad did close.");
        if (ad != interstitialAd_) {
            return;
        }
        // Set before Dispose, so that a screenDestroyed raised during it is not taken for a screen
        // lost without a close.
        didClose_ = true;
        if (interstitialAd_) {
            Sdk()->Dispose(interstitialAd_);
            interstitialAd_ = {};
        }
        // The replacement is requested before the game hears of the close, so it is already on its
        // way when play goes on.
        RequestIntrestitial();
        ads::InterstitialClosed();
    };
    callbacks.screenDestroyed = [this, ad] {
        if (ad == interstitialAd_ && !didClose_) {
            Log("Interstitial activity destroyed without being closed first.");
            Log("Game should resume.");
        }
    };
    sdk->SetInterstitialCallbacks(ad, std::move(callbacks));
    sdk->Load(ad);
}

bool FacebookAds::ShowInterstitial() {
    if (!isLoadedIntrestitial) {
        RequestIntrestitial();
        return false;
    }
    ads::FacebookSdk* sdk = Sdk();
    const bool shown = sdk != nullptr && sdk->Show(interstitialAd_);
    // Cleared even when Show refuses: the next call then takes the branch above and requests a
    // fresh interstitial.
    isLoadedIntrestitial = false;
    return shown;
}

// --- Rewarded video -------------------------------------------------------------------------

void FacebookAds::LoadRewardedVideo() {
    ads::FacebookSdk* sdk = Sdk();
    if (sdk == nullptr) {
        return;
    }
    auto record = std::make_shared<RewardRecord>();
    // Replaces the current video even if that one is still playing; shownVideo_ goes on naming the
    // one on screen.
    rewardedVideoAd_ = sdk->CreateRewardedVideo(FB_rewardedId);
    const ads::AdHandle ad = rewardedVideoAd_.Unheld();  // the wrapper holds it, not its callbacks
    sdk->Register(ad, gameObject());
    ads::FacebookRewardedCallbacks callbacks;
    callbacks.didLoad = [this, ad] {
        Log("RewardedVideo ad loaded.");
        if (ad != rewardedVideoAd_) {
            return;  // a newer rewarded video has been asked for since
        }
        isLoaded_ = true;
        rewardedAd_didClose_ = false;
        (void)Sdk()->IsValid(ad);
    };
    callbacks.didFail = [this](const std::string& error) {
        Log("RewardedVideo ad failed to load with error: " + error);
    };
    callbacks.impression = [this] { Log("RewardedVideo ad logged impression."); };
    callbacks.clicked = [this] { Log("RewardedVideo ad clicked."); };
    callbacks.complete = [this, record] {
        Log("Player is rewarded");
        // Only noted here. The run is decided at didClose, so it does not continue underneath a
        // video that is still open.
        record->earnedreward = true;
    };
    callbacks.validated = [this] { Log("Rewarded video ad validated by server"); };
    callbacks.notValidated = [this] {
        Log("Rewarded video ad not validated, or no response from server");
    };
    callbacks.didClose = [this, ad, record] {
        Log("Rewarded video ad did close.");
        // Example: video A is on screen when B is loaded, so rewardedVideoAd_ is B and shownVideo_
        // is A. A's close comes through here and decides the run with A's own record, and B is
        // left untouched.
        if (ad != rewardedVideoAd_) {
            if (ad == shownVideo_) {
                // Replaced while it played: it still decides the run it was shown for, and its
                // replacement is already loading.
                shownVideo_ = {};
                ads::EndRewardedVideo(record->earnedreward);
                record->earnedreward = false;
            }
            return;
        }
        shownVideo_ = {};
        // This and the cleared shownVideo_ must come before Dispose: a screenDestroyed raised by
        // it would otherwise end the run without reward before the line below could grant it.
        rewardedAd_didClose_ = true;
        if (rewardedVideoAd_) {
            Sdk()->Dispose(rewardedVideoAd_);
            rewardedVideoAd_ = {};
        }
        ads::EndRewardedVideo(record->earnedreward);
        record->earnedreward = false;
        LoadRewardedVideo();
    };
    callbacks.screenDestroyed = [this, ad] {
        // Worked out before shownVideo_ is cleared, since it depends on it. The run ends for a
        // replaced video that was still on screen and for the current one if it has not closed; a
        // video already closed, or replaced while off screen, returns below.
        const bool replacedOnScreen = ad == shownVideo_ && ad != rewardedVideoAd_;
        if (ad == shownVideo_) {
            shownVideo_ = {};
        }
        if (!replacedOnScreen && (ad != rewardedVideoAd_ || rewardedAd_didClose_)) {
            return;
        }
        Log("Rewarded video activity destroyed without being closed first.");
        Log("Game should resume. User should not get a reward.");
        // A run waiting in Revive for this video would stay there with nothing on screen.
        ads::EndRewardedVideo(false);
    };
    sdk->SetRewardedCallbacks(ad, std::move(callbacks));
    sdk->Load(ad);
}

bool FacebookAds::ShowRewardedVideo() {
    if (!isLoaded_) {
        return false;
    }
    ads::FacebookSdk* sdk = Sdk();
    const bool shown = sdk != nullptr && sdk->Show(rewardedVideoAd_);
    // Cleared whatever Show answers, so IsLoadedRewardedAd stays false until another video has
    // loaded.
    isLoaded_ = false;
    if (shown) {
        // Recorded only after a successful show, so that callbacks of a video that never appeared
        // cannot match it.
        shownVideo_ = rewardedVideoAd_.Unheld();
    }
    return shown;
}
