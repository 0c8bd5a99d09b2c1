/*
 * Answers game events and requests by choosing an ad network. Start begins a repeating banner
 * check that runs until a banner has loaded. Each game over reaches GameManager_GameStateChanged,
 * which tries an interstitial while showAd_ is true, then sets it to false until a delayed ShowAd
 * opens it again. RewardedVideo and RequestMissingRewardedVideos work apart from that gate and go
 * by what each network has loaded.
 */
#include "src/ads/AdManager.h"

#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "src/ads/FacebookAds.h"
#include "src/ads/GoogleAds.h"
#include "src/ads/InternetReachability.h"
#include "src/ads/VeltraAds.h"
#include "src/game/GameManager.h"

eng::StaticInstance<AdManager> AdManager::instance_;

namespace {

constexpr std::string_view kCheckBanner = "CheckBanner";
constexpr std::string_view kShowAd = "ShowAd";

std::string_view TrueFalse(bool value) {
    return value ? "True" : "False";
}

bool GoogleBannerLoaded() {
    const GoogleAds* google = GoogleAds::Instance();
    return google != nullptr && google->isBannerLoaded;
}

bool FacebookBannerLoaded() {
    const FacebookAds* facebook = FacebookAds::Instance();
    return facebook != nullptr && facebook->isBannerloaded;
}

// The second network's interstitial: a missing ad object counts as not loaded.
bool GoogleInterstitialLoaded() {
    const GoogleAds* google = GoogleAds::Instance();
    return google != nullptr && google->interstitial && google->interstitial->IsLoaded();
}

}  // namespace

void AdManager::Awake() {
    // An instance that is being destroyed does not block its successor, which takes its place
    // below.
    if (instance_ && instance_.get() != this && !instance_->isDestroying()) {
        Destroy(gameObject());
        return;
    }
    instance_ = this;
    DontDestroyOnLoad(gameObject());
}

void AdManager::OnEnable() {
    // The subscription is keyed by this object, which is how OnDisable finds it again. While
    // disabled, the manager counts no game overs.
    GameManager::GameStateChanged.Subscribe(
        *this, [this](GameState state) { GameManager_GameStateChanged(state); });
}

void AdManager::OnDisable() {
    GameManager::GameStateChanged.Unsubscribe(*this);
}

void AdManager::OnDestroy() {
    // A destroyed duplicate gets here too and must not clear the first manager's entry.
    if (instance_.get() == this) {
        instance_ = nullptr;
    }
}

void AdManager::Start() {
    if (FacebookAds* facebook = FacebookAds::Instance();
        facebook != nullptr && !facebook->isBannerloaded) {
        facebook->ShowBanner();
    }
    // The first check comes after 60 seconds, not at once. The name is what CheckBanner uses to
    // cancel the repetition.
    InvokeRepeating(kCheckBanner, kBannerCheckSeconds, kBannerCheckSeconds,
                    [this] { CheckBanner(); });
    const auto* reachability = engine().Services().Get<InternetReachability>();
    // Asked once at the start; a missing service leaves the flag false.
    if (reachability != nullptr && !reachability->IsInternetReachable()) {
        internetNotAvilable_ = true;
        Log("internet not avilable");
    }
    // Until this point a game over is counted but shows no interstitial.
    showAd_ = true;
}

void AdManager::CheckBanner() {
    // One loaded banner from either network ends the check for good; until then only FacebookAds
    // is asked again.
    if (GoogleBannerLoaded() || FacebookBannerLoaded()) {
        CancelInvoke(kCheckBanner);
    } else if (FacebookAds* facebook = FacebookAds::Instance()) {
        facebook->ShowBanner();
    }
    Log("Check for banner ad");
    Log(std::string("Admob :") + std::string(TrueFalse(GoogleBannerLoaded())));
    Log(std::string("Facebook :") + std::string(TrueFalse(FacebookBannerLoaded())));
}

void AdManager::ShowAd() {
    showAd_ = true;
}

void AdManager::GameManager_GameStateChanged(GameState state) {
    Log(std::string("StateChanged") + std::string(GameStateName(state)));
    if (state != GameState::GameOver) {
        return;
    }
    // Counted even while the gate is shut, so the number also covers game overs without an
    // attempt.
    ++Intrestitialcounter;
    Log(std::string("ShowAd ") + std::string(TrueFalse(showAd_)));
    if (showAd_) {
        Intrestitial_Facebook_First();
        // Shut whether or not an ad appeared. After an attempt at 0 seconds, a game over at 20
        // seconds is only counted and one at 31 seconds tries again.
        showAd_ = false;
        Invoke(kShowAd, kInterstitialGapSeconds, [this] { ShowAd(); });
    }
}

void AdManager::Intrestitial_Facebook_First() {
    FacebookAds* facebook = FacebookAds::Instance();
    if (facebook != nullptr && facebook->isLoadedIntrestitial) {
        facebook->ShowInterstitial();
        return;
    }
    // VeltraAds gets its turn only when GoogleAds has nothing loaded either.
    if (!GoogleInterstitialLoaded()) {
        if (VeltraAds* veltra = VeltraAds::Instance()) {
            veltra->ShowVideoAd();
        }
    }
    if (GoogleAds* google = GoogleAds::Instance()) {
        google->ShowInterstitial();
    }
    // FacebookAds had none ready, so it is asked to load one for a later game over.
    if (facebook != nullptr) {
        facebook->RequestIntrestitial();
    }
}

bool AdManager::RewardedVideo() {
    FacebookAds* facebook = FacebookAds::Instance();
    GoogleAds* google = GoogleAds::Instance();
    VeltraAds* veltra = VeltraAds::Instance();
    if (facebook != nullptr && facebook->IsLoadedRewardedAd()) {
        // The network's own answer is passed on; false from it does not lead to the next network.
        return facebook->ShowRewardedVideo();
    }
    if (google != nullptr && google->IsloadedRewardedAd()) {
        const bool shown = google->ShowRewardedAd();
        // A network that was passed over is asked to load, so that it may have a video ready next
        // time.
        if (facebook != nullptr) {
            facebook->LoadRewardedVideo();
        }
        return shown;
    }
    if (veltra != nullptr && veltra->isloadedRewardedVideoAd) {
        const bool shown = veltra->ShowRewardedAd();
        if (google != nullptr) {
            google->RequestRewardedVideoAds();
        }
        if (facebook != nullptr) {
            facebook->LoadRewardedVideo();
        }
        return shown;
    }
    return false;
}

// Each network is tested on its own, so one that already holds a video is not asked again.
void AdManager::RequestMissingRewardedVideos() {
    if (FacebookAds* facebook = FacebookAds::Instance();
        facebook != nullptr && !facebook->IsLoadedRewardedAd()) {
        facebook->LoadRewardedVideo();
    }
    if (GoogleAds* google = GoogleAds::Instance();
        google != nullptr && !google->IsloadedRewardedAd()) {
        google->RequestRewardedVideoAds();
    }
}
