/*
 * Runs one banner, one interstitial and one rewarded ad through ads::GoogleSdk, whose events may
 * arrive on the SDK's own thread. Queued and QueuedWithMessage wrap each handler so that an event
 * only posts it to the Inbox; Update drains the inbox, and the handlers then change flags and ad
 * objects on the main thread without locks. Because a handler runs later than its event, those
 * that change state first check whether their ad is still the current one. A close requests the
 * next ad and reports the outcome through AdOutcome.h.
 */
#include "src/ads/GoogleAds.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "src/ads/AdOutcome.h"

eng::StaticInstance<GoogleAds> GoogleAds::instance_;

// Filled on the SDK's thread, emptied on the main thread. Closed when the wrapper goes: what
// arrives then is dropped, so nothing queued ever runs against a wrapper that is gone.
class GoogleAds::Inbox {
public:
    // The check of open_ and the push share one lock with Close, so a handler is either queued
    // before Close and cleared by it, or dropped here.
    void Post(std::function<void()> handler) {
        const std::lock_guard lock(mutex_);
        if (open_) {
            queue_.push_back(std::move(handler));
            waiting_.store(true, std::memory_order_release);
        }
    }
    std::vector<std::function<void()>> TakeAll() {
        std::vector<std::function<void()>> taken;
        // Most frames find nothing: they take no lock. A handler posted before what the frame
        // waited for (the SDK's thread flushed) is seen here.
        if (!waiting_.load(std::memory_order_acquire)) {
            return taken;
        }
        const std::lock_guard lock(mutex_);
        // Takes the whole batch and leaves the queue empty, so the lock is held only for the swap
        // and not while handlers run.
        taken.swap(queue_);
        // Reset while the lock is still held. Outside it, a Post slipping in after the swap could
        // have its true overwritten, and its handler would sit unseen until another one arrived.
        // The mutex already gives the ordering, so relaxed is enough.
        waiting_.store(false, std::memory_order_relaxed);
        return taken;
    }
    // May run twice, from OnDestroy and again from the destructor; the second call changes
    // nothing. waiting_ may stay true, in which case TakeAll just returns an empty batch.
    void Close() {
        const std::lock_guard lock(mutex_);
        open_ = false;
        queue_.clear();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    std::atomic<bool> waiting_{false};  // the queue holds a handler
    bool open_ = true;
};

GoogleAds::GoogleAds() : inbox_(std::make_shared<Inbox>()) {}

// The copy gets an inbox of its own. With a shared one, closing either wrapper would silence the
// other, and each would run handlers bound to the other. The ad objects are not copied.
GoogleAds::GoogleAds(const GoogleAds& other)
    : eng::Cloneable<GoogleAds>(other),
      appId(other.appId),
      bannerId(other.bannerId),
      intrestitialId(other.intrestitialId),
      rewardedId(other.rewardedId),
      testMode(other.testMode),
      testAppId(other.testAppId),
      testBannerId(other.testBannerId),
      testIntrestitialId(other.testIntrestitialId),
      testRewardedId(other.testRewardedId),
      testDevice(other.testDevice),
      inbox_(std::make_shared<Inbox>()) {}

GoogleAds::~GoogleAds() {
    inbox_->Close();
}

void GoogleAds::Awake() {
    if (!instance_) {
        instance_ = this;
    }
    // Done in Awake so that the test ids are in place before Start's handler decides what to
    // request.
    if (testMode) {
        appId = testAppId;
        bannerId = testBannerId;
        intrestitialId = testIntrestitialId;
        rewardedId = testRewardedId;
    }
}

void GoogleAds::Start() {
    ads::GoogleSdk* sdk = Sdk();
    if (sdk == nullptr) {
        return;
    }
    // The completion is queued like any other event, so the first requests are made from Update.
    // An empty id leaves its format unrequested; a banner is requested only through RequestBanner.
    sdk->Initialize(Queued([this] {
        if (!intrestitialId.empty()) {
            RequestInterstitial();
        }
        if (!rewardedId.empty()) {
            RequestRewardedVideoAds();
        }
        Log("google ads Intilization occurd");
    }));
}

void GoogleAds::Update() {
    DrainEvents();
}

void GoogleAds::OnDestroy() {
    // Closed before the ads are destroyed, so that events raised by Destroy below are dropped.
    inbox_->Close();
    if (ads::GoogleSdk* sdk = Sdk()) {
        for (std::optional<AdObject>* ad : {&bannerView_, &interstitial}) {
            if (*ad) {
                sdk->Destroy((*ad)->handle());
            }
        }
    }
}

void GoogleAds::DrainEvents() {
    // Handlers run without the lock: they may ask the SDK for more, which may raise more.
    for (std::function<void()>& handler : inbox_->TakeAll()) {
        // The batch is already separate from the queue, so a handler posted while this loop runs
        // waits for the next drain.
        handler();
    }
}

// The returned function shares ownership of the inbox, so an event arriving after the wrapper has
// gone still finds a live, closed inbox. The handler is copied on each call because the same event
// may be raised more than once.
std::function<void()> GoogleAds::Queued(std::function<void()> handler) {
    return [inbox = inbox_, handler = std::move(handler)] { inbox->Post(handler); };
}

std::function<void(const std::string&)> GoogleAds::QueuedWithMessage(
    std::function<void(const std::string&)> handler) {
    // The message is copied into the posted closure, since the reference need not outlast the
    // SDK's call.
    return [inbox = inbox_, handler = std::move(handler)](const std::string& message) {
        inbox->Post([handler, message] { handler(message); });
    };
}

ads::GoogleSdk* GoogleAds::Sdk() const {
    return engine().Services().Get<ads::GoogleSdk>();
}

ads::GoogleAdRequest GoogleAds::CreateAdRequest() const {
    return ads::GoogleAdRequestBuilder()
        .AddTestDevice(testDevice)
        .AddKeyword("game")
        .TagForChildDirectedTreatment(false)
        .AddExtra("color_bg", "9B30FF")
        .Build();
}

// --- Banner ---------------------------------------------------------------------------------

void GoogleAds::RequestBanner(ads::GoogleAdPosition position) {
    ads::GoogleSdk* sdk = Sdk();
    if (sdk == nullptr) {
        return;
    }
    if (bannerView_) {
        sdk->Destroy(bannerView_->handle());
    }
    const ads::AdHandle ad = sdk->CreateBannerView(bannerId, position);
    bannerView_.emplace(ad);
    // Evaluated when the handler runs, not when the event is raised. If banner A's loaded event is
    // still queued when RequestBanner creates B, the handler finds B in bannerView_ and leaves
    // isBannerLoaded alone. The captured handle is unheld so that the stored events do not keep
    // the ad alive.
    const auto current = [this, ad = ad.Unheld()] {
        return bannerView_ && bannerView_->handle() == ad;
    };
    ads::GoogleBannerEvents events;
    events.loaded = Queued([this, current] {
        if (current()) {
            isBannerLoaded = true;
        }
        Log("HandleAdLoaded event received");
    });
    events.failedToLoad = QueuedWithMessage([this, current](const std::string& message) {
        if (current()) {
            isBannerLoaded = false;
        }
        Log("HandleFailedToReceiveAd event received with message: " + message);
    });
    events.opening = Queued([this] { Log("HandleAdOpened event received"); });
    events.closed = Queued([this, current] {
        if (current()) {
            isBannerLoaded = false;
        }
        Log("HandleAdClosed event received");
    });
    events.leftApplication = Queued([this] { Log("HandleAdLeftApplication event received"); });
    // Subscribed before Load, so that an event raised during the load already has its handler.
    sdk->Subscribe(ad, std::move(events));
    sdk->Load(ad, CreateAdRequest());
}

void GoogleAds::HideBanner() {
    ads::GoogleSdk* sdk = Sdk();
    if (sdk != nullptr && bannerView_) {
        sdk->Destroy(bannerView_->handle());
    }
}

bool GoogleAds::isloadedBanner() {
    if (bannerView_) {
        Log("banner view is loaded");
        return true;
    }
    Log("banner view is not loaded");
    return false;
}

// --- Interstitial ---------------------------------------------------------------------------

void GoogleAds::RequestInterstitial() {
    ads::GoogleSdk* sdk = Sdk();
    if (sdk == nullptr) {
        return;
    }
    if (interstitial) {
        sdk->Destroy(interstitial->handle());
    }
    const ads::AdHandle ad = sdk->CreateInterstitial(intrestitialId);
    interstitial.emplace(ad);
    const auto current = [this, ad = ad.Unheld()] {
        return interstitial && interstitial->handle() == ad;
    };
    ads::GoogleInterstitialEvents events;
    events.loaded = Queued([this, current] {
        Log("HandleInterstitialLoaded event received");
        if (current()) {
            interstitial->loaded_ = true;
        }
    });
    events.failedToLoad = QueuedWithMessage([this](const std::string& message) {
        Log("HandleInterstitialFailedToLoad event received with message: " + message);
    });
    events.opening = Queued([this] { Log("HandleInterstitialOpened event received"); });
    events.closed = Queued([this, current] {
        Log("HandleInterstitialClosed event received");
        if (!current()) {
            return;  // a newer interstitial has been requested since
        }
        // The closed ad is still the current one, so RequestInterstitial destroys it before
        // creating the next. This comes before the report, so the replacement is on its way when
        // play goes on.
        RequestInterstitial();
        ads::InterstitialClosed();
    });
    events.leftApplication =
        Queued([this] { Log("HandleInterstitialLeftApplication event received"); });
    sdk->Subscribe(ad, std::move(events));
    sdk->Load(ad, CreateAdRequest());
}

bool GoogleAds::ShowInterstitial() {
    if (!interstitial || !interstitial->IsLoaded()) {
        Log("Interstitial is not ready yet");
        RequestInterstitial();
        return false;
    }
    ads::GoogleSdk* sdk = Sdk();
    const bool shown = sdk != nullptr && sdk->Show(interstitial->handle());
    // Cleared whatever Show answers, so one loaded ad is offered once and the next call requests
    // another if none has loaded since.
    interstitial->loaded_ = false;
    return shown;
}

// --- Rewarded ad ----------------------------------------------------------------------------

void GoogleAds::RequestRewardedVideoAds() {
    ads::GoogleSdk* sdk = Sdk();
    if (sdk == nullptr) {
        return;
    }
    // The previous rewarded ad is not destroyed; it is only no longer the current one.
    const ads::AdHandle ad = sdk->CreateRewardedAd(rewardedId);
    rewardedAd_.emplace(ad);
    const auto current = [this, ad = ad.Unheld()] {
        return rewardedAd_ && rewardedAd_->handle() == ad;
    };
    // Replaced while it played, the ad on screen still decides the run it was shown for.
    const auto replacedOnScreen = [this, ad = ad.Unheld()] {
        // Example: A is shown and B is then requested, so shownRewarded_ is A and rewardedAd_ is
        // B. This is true for A's handlers and false for B's. shownRewarded_ is not cleared
        // afterwards; it is showingRewarded_ turning false that ends the match.
        return showingRewarded_ && shownRewarded_ == ad &&
               !(rewardedAd_ && rewardedAd_->handle() == ad);
    };
    ads::GoogleRewardedEvents events;
    events.loaded = Queued([this, current] {
        Log("HandleRewardedAdLoaded event received");
        if (current()) {
            rewardedAd_->loaded_ = true;
        }
    });
    events.failedToLoad = QueuedWithMessage([this](const std::string& message) {
        Log("HandleRewardedAdFailedToLoad event received with message: " + message);
    });
    events.opening = Queued([this] { Log("HandleRewardedAdOpening event received"); });
    events.failedToShow =
        QueuedWithMessage([this, current, replacedOnScreen](const std::string& message) {
            Log("HandleRewardedAdFailedToShow event received with message: " + message);
            // The handler is queued, so even a failure raised inside Show runs after
            // ShowRewardedAd has set showingRewarded_. A failure of an ad that was not being shown
            // ends no run.
            if ((current() && showingRewarded_) || replacedOnScreen()) {
                // No close will follow: a run waiting in Revive for this video ends here.
                showingRewarded_ = false;
                earnedReward_ = false;
                ads::EndRewardedVideo(false);
            }
        });
    events.earnedReward = Queued([this, current, replacedOnScreen] {
        // The flag belongs to the wrapper and not to one ad, so only the current ad or the one on
        // screen may set it. The reward itself waits for the close.
        if (current() || replacedOnScreen()) {
            earnedReward_ = true;
        }
    });
    events.closed = Queued([this, current, replacedOnScreen] {
        Log("HandleRewardedAdClosed event received");
        // Tested before current(): a replaced ad would fail that test and return, leaving the run
        // it was shown for undecided.
        if (replacedOnScreen()) {
            showingRewarded_ = false;  // its replacement is already loading
            ads::EndRewardedVideo(earnedReward_);
            earnedReward_ = false;
            return;
        }
        if (!current()) {
            return;  // a newer rewarded ad has been requested since
        }
        showingRewarded_ = false;
        ads::EndRewardedVideo(earnedReward_);
        earnedReward_ = false;
        // Comes after the run is decided and the flag reset, so the next ad starts without a
        // reward.
        RequestRewardedVideoAds();
    });
    sdk->Subscribe(ad, std::move(events));
    sdk->Load(ad, CreateAdRequest());
}

bool GoogleAds::ShowRewardedAd() {
    if (!IsloadedRewardedAd()) {
        Log("Rewarded ad is not ready yet");
        RequestRewardedVideoAds();
        return false;
    }
    ads::GoogleSdk* sdk = Sdk();
    const bool shown = sdk != nullptr && sdk->Show(rewardedAd_->handle());
    rewardedAd_->loaded_ = false;
    // A refused show leaves this false, so later events of that ad cannot end a run through
    // failedToShow.
    showingRewarded_ = shown;
    // Read only together with showingRewarded_, so after a refused show its value has no effect.
    shownRewarded_ = rewardedAd_->handle().Unheld();
    return shown;
}

// Becomes true when the queued loaded event is drained, which can be a frame later than the SDK
// raised it.
bool GoogleAds::IsloadedRewardedAd() const {
    return rewardedAd_ && rewardedAd_->IsLoaded();
}
