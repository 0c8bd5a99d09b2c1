/*
 * Makes and drives banner, interstitial and rewarded ads through JniCalls, with ads_ mapping an id
 * to the ad's Java object, listener and callbacks. Create makes the object and a listener that
 * carries this sink's number and the id, and gives back a handle. Events come in on a Java thread,
 * where OnJavaAdEvent only adds them to inbox_ under inboxMutex_; DeliverEvents takes them out on
 * the main thread, finds each ad again and lets Run pick the callback table of its format. ads_
 * has no lock, so everything except OnJavaAdEvent belongs on the main thread.
 */
#include "src/ads/android/JniFacebookSdk.h"

#include <array>
#include <cmath>
#include <utility>

namespace ads::jni {
namespace {

using eng::JavaResult;
using eng::JavaValue;

// Our understanding of the first network's Java API: every class, method and signature the
// calls use, in one place to correct against the SDK the app ships with.
namespace api {
constexpr const char* kNetworkAds = "com.facebook.ads.AudienceNetworkAds";
constexpr const char* kIsInitialized = "isInitialized";  // static
constexpr const char* kIsInitializedSig = "(Landroid/content/Context;)Z";
constexpr const char* kInitialize = "initialize";  // static
constexpr const char* kInitializeSig = "(Landroid/content/Context;)V";
constexpr const char* kSettings = "com.facebook.ads.AdSettings";
constexpr const char* kSetUrlPrefix = "setUrlPrefix";  // static
constexpr const char* kSetUrlPrefixSig = "(Ljava/lang/String;)V";
constexpr const char* kAdSize = "com.facebook.ads.AdSize";
constexpr const char* kAdSizeType = "Lcom/facebook/ads/AdSize;";
// The banner sizes by height: static fields of kAdSize.
constexpr std::array<std::pair<int, const char*>, 3> kBannerSizes{{
    {50, "BANNER_HEIGHT_50"},
    {90, "BANNER_HEIGHT_90"},
    {250, "RECTANGLE_HEIGHT_250"},
}};
constexpr const char* kListener = "org.rimblade.ads.FacebookAdListener";  // ours
constexpr const char* kListenerSig = "(II)V";                             // sink, ad
struct Format {
    AdFormat format;
    const char* className;
    const char* constructorSig;
    const char* setListenerSig;  // setAdListener
};
// Create looks its row up by format. constructorSig has to match the argument list built there:
// the activity first, then the placement id, then for banners the size object.
constexpr std::array<Format, 3> kFormats{{
    {AdFormat::Banner, "com.facebook.ads.AdView",
     "(Landroid/content/Context;Ljava/lang/String;Lcom/facebook/ads/AdSize;)V",
     "(Lcom/facebook/ads/AdListener;)V"},
    {AdFormat::Interstitial, "com.facebook.ads.InterstitialAd",
     "(Landroid/content/Context;Ljava/lang/String;)V",
     "(Lcom/facebook/ads/InterstitialAdListener;)V"},
    {AdFormat::Rewarded, "com.facebook.ads.RewardedVideoAd",
     "(Landroid/content/Context;Ljava/lang/String;)V",
     "(Lcom/facebook/ads/RewardedVideoAdListener;)V"},
}};
constexpr const char* kSetListener = "setAdListener";
constexpr const char* kLoad = "loadAd";                    // "()V"
constexpr const char* kShow = "show";                      // full-screen ads, "()Z"
constexpr const char* kIsLoaded = "isAdLoaded";            // full-screen ads, "()Z"
constexpr const char* kIsInvalidated = "isAdInvalidated";  // "()Z"
constexpr const char* kDestroy = "destroy";                // "()V"
// On the game's activity class (static): lays a banner view out over the game.
constexpr const char* kPlaceBanner = "placeBanner";
constexpr const char* kPlaceBannerSig = "(Landroid/view/View;II)V";
}  // namespace api

// Android's gravity flags.
constexpr std::int32_t kGravityTop = 48;
constexpr std::int32_t kGravityBottom = 80;
constexpr std::int32_t kGravityCentreHorizontal = 1;

const api::Format* FormatOf(AdFormat format) {
    for (const api::Format& f : api::kFormats) {
        if (f.format == format) {
            return &f;
        }
    }
    return nullptr;
}

template <class Callbacks>
using Plain = std::function<void()> Callbacks::*;

// Runs the callback of `event` from a copy of `callbacks`: a callback may dispose its own ad.
template <class Callbacks, std::size_t N>
void RunIn(Callbacks callbacks, std::string_view event, const std::string& text,
           const std::array<std::pair<std::string_view, Plain<Callbacks>>, N>& table) {
    // Tested ahead of the table because didFail takes the text, while the table can only point to
    // members without arguments.
    if (event == "failed") {
        if (callbacks.didFail) {
            callbacks.didFail(text);
        }
        return;
    }
    for (const auto& [name, member] : table) {
        if (name == event && callbacks.*member) {
            (callbacks.*member)();
            return;
        }
    }
}

// The listener's event names and the callback each runs ("failed" runs didFail).
constexpr std::array<std::pair<std::string_view, Plain<FacebookBannerCallbacks>>, 3> kBanner{{
    {"loaded", &FacebookBannerCallbacks::didLoad},
    {"impression", &FacebookBannerCallbacks::impression},
    {"clicked", &FacebookBannerCallbacks::clicked},
}};
constexpr std::array<std::pair<std::string_view, Plain<FacebookInterstitialCallbacks>>, 5>
    kInterstitial{{
        {"loaded", &FacebookInterstitialCallbacks::didLoad},
        {"impression", &FacebookInterstitialCallbacks::impression},
        {"clicked", &FacebookInterstitialCallbacks::clicked},
        {"closed", &FacebookInterstitialCallbacks::didClose},
        {"destroyed", &FacebookInterstitialCallbacks::screenDestroyed},
    }};
constexpr std::array<std::pair<std::string_view, Plain<FacebookRewardedCallbacks>>, 8> kRewarded{{
    {"loaded", &FacebookRewardedCallbacks::didLoad},
    {"impression", &FacebookRewardedCallbacks::impression},
    {"clicked", &FacebookRewardedCallbacks::clicked},
    {"complete", &FacebookRewardedCallbacks::complete},
    {"validated", &FacebookRewardedCallbacks::validated},
    {"not_validated", &FacebookRewardedCallbacks::notValidated},
    {"closed", &FacebookRewardedCallbacks::didClose},
    {"destroyed", &FacebookRewardedCallbacks::screenDestroyed},
}};

}  // namespace

JniFacebookSdk::JniFacebookSdk(eng::AndroidBridge& bridge, eng::DebugLog& log,
                               std::string activityClass)
    : java_(bridge, log, "facebook", std::move(activityClass)), sink_(JniAdEvents::Add(*this)) {}

JniFacebookSdk::~JniFacebookSdk() {
    // Taken off first, so that no Java thread adds to inbox_ while the members are being
    // destroyed.
    JniAdEvents::Remove(sink_);
    for (auto& [id, ad] : ads_) {
        java_.Release(ad.object);
        java_.Release(ad.listener);
    }
}

void JniFacebookSdk::OnJavaAdEvent(std::int32_t ad, std::string_view event,
                                   const std::string& text) {
    // Runs on a Java thread, so it copies the event and touches neither ads_ nor a callback.
    const std::lock_guard lock(inboxMutex_);
    inbox_.push_back({ad, std::string(event), text});
}

void JniFacebookSdk::DeliverEvents() {
    std::vector<Event> events;
    {
        const std::lock_guard lock(inboxMutex_);
        // The swap keeps the lock short and leaves inbox_ empty. Callbacks then run without the
        // lock, so the SDK can queue more events meanwhile; those wait for the next delivery.
        events.swap(inbox_);
    }
    Collect();
    for (const Event& event : events) {
        // Made from the bare id, this handle keeps nothing alive; Find decides whether the ad
        // still counts. Ids start at 1, so zero and negative numbers match no ad.
        const AdHandle handle{static_cast<std::uint32_t>(event.ad)};
        const Ad* ad = event.ad > 0 ? Find(handle) : nullptr;
        // Callbacks go to ads that still exist, registered with an object that still exists.
        if (ad != nullptr && (!ad->registered || ad->owner)) {
            // The callback may dispose this ad and erase its entry, which leaves `ad` dangling.
            // That is why the end-of-show step below looks the ad up again.
            Run(*ad, event);
        }
        // The show is over: from now on the ad lives only while the game holds it.
        if (Ad* shown = Find(handle);
            shown != nullptr && (event.name == "closed" || event.name == "destroyed")) {
            // If the game has already dropped its handles, this was the last hold: `held` expires,
            // a "destroyed" that follows "closed" finds no ad, and the next Collect lets go of the
            // Java side.
            shown->onScreen.reset();
        }
    }
}

void JniFacebookSdk::Collect() {
    for (auto it = ads_.begin(); it != ads_.end();) {
        // onScreen shares the handles' hold, so this one test covers both: expired means no handle
        // is left and the ad is not showing.
        if (it->second.held.expired()) {
            java_.Release(it->second.object);
            java_.Release(it->second.listener);
            it = ads_.erase(it);
        } else {
            ++it;
        }
    }
}

void JniFacebookSdk::Run(const Ad& ad, const Event& event) {
    switch (ad.format) {
        case AdFormat::Banner:
            RunIn(ad.banner, event.name, event.text, kBanner);
            break;
        case AdFormat::Interstitial:
            RunIn(ad.interstitial, event.name, event.text, kInterstitial);
            break;
        default:
            RunIn(ad.rewarded, event.name, event.text, kRewarded);
            break;
    }
}

bool JniFacebookSdk::IsInitialized() const {
    HeldRefs held(java_);
    const JavaResult activity = java_.Activity();
    if (!activity.ok()) {
        return false;
    }
    held(activity);
    return JniCalls::True(java_.Static(api::kNetworkAds, api::kIsInitialized,
                                       api::kIsInitializedSig, {activity.ref()}));
}

void JniFacebookSdk::Initialize() {
    HeldRefs held(java_);
    const JavaResult activity = java_.Activity();
    if (activity.ok()) {
        held(activity);
        java_.Static(api::kNetworkAds, api::kInitialize, api::kInitializeSig, {activity.ref()});
    }
}

void JniFacebookSdk::SetUrlPrefix(std::string_view prefix) {
    java_.Static(api::kSettings, api::kSetUrlPrefix, api::kSetUrlPrefixSig, {std::string(prefix)});
}

AdHandle JniFacebookSdk::CreateBannerView(std::string_view placementId, int height) {
    for (const auto& [sizeHeight, field] : api::kBannerSizes) {
        if (sizeHeight == height) {
            HeldRefs held(java_);
            const JavaResult size = java_.Field(api::kAdSize, field, api::kAdSizeType);
            if (!size.ok()) {
                return {};
            }
            // `held` must outlive Create, which passes the size to the ad's constructor; the size
            // is let go only after the return value has been made.
            return Create(AdFormat::Banner, {std::string(placementId), held(size)});
        }
    }
    // Only the exact heights in kBannerSizes count: 60 logs "facebook: new banner failed: no
    // banner size of height 60" and gives an empty handle.
    java_.Fail("new banner", "no banner size of height " + std::to_string(height));
    return {};
}

AdHandle JniFacebookSdk::CreateInterstitial(std::string_view placementId) {
    return Create(AdFormat::Interstitial, {std::string(placementId)});
}

AdHandle JniFacebookSdk::CreateRewardedVideo(std::string_view placementId) {
    return Create(AdFormat::Rewarded, {std::string(placementId)});
}

// The ad object (made with the activity and `args`) and our listener of it, set at once.
AdHandle JniFacebookSdk::Create(AdFormat format, std::vector<JavaValue> args) {
    Collect();
    const api::Format* f = FormatOf(format);
    HeldRefs held(java_);
    const JavaResult activity = java_.Activity();
    if (f == nullptr || !activity.ok()) {
        return {};
    }
    args.insert(args.begin(), held(activity));
    const JavaResult object = java_.New(f->className, f->constructorSig, args);
    if (!object.ok()) {
        return {};
    }
    // next_ moves on only once the ad is complete, so a failed attempt uses up no id: with next_
    // at 4, a failure leaves 4 for the next try.
    const std::uint32_t id = next_;
    const JavaResult listener =
        java_.New(api::kListener, api::kListenerSig, {sink_, static_cast<std::int32_t>(id)});
    const bool set =
        listener.ok() &&
        java_.Call(object.ref(), api::kSetListener, f->setListenerSig, {listener.ref()}).ok();
    // Neither reference went into `held`, as both must outlive this method on success; on failure
    // they are released by hand.
    if (!set) {
        java_.Release(object);
        java_.Release(listener);
        return {};
    }
    ++next_;
    Ad& ad = ads_[id];
    ad.format = format;
    ad.object = object.ref();
    ad.listener = listener.ref();
    // The ownership count of this object matters, not its value. The entry keeps a weak pointer
    // and the handle the shared one, so an entry does not keep its ad alive until Show sets
    // onScreen.
    auto hold = std::make_shared<const AdFormat>(format);
    ad.held = hold;
    return AdHandle{id, hold};
}

// An ad nobody holds any more is gone, though Collect has not yet let go of it.
JniFacebookSdk::Ad* JniFacebookSdk::Find(AdHandle ad) {
    const auto it = ads_.find(ad.id);
    return it != ads_.end() && !it->second.held.expired() ? &it->second : nullptr;
}

const JniFacebookSdk::Ad* JniFacebookSdk::Find(AdHandle ad) const {
    const auto it = ads_.find(ad.id);
    return it != ads_.end() && !it->second.held.expired() ? &it->second : nullptr;
}

void JniFacebookSdk::Register(AdHandle ad, eng::GameObject& owner) {
    if (Ad* a = Find(ad)) {
        a->owner = &owner;
        // Tells an ad that was never registered, whose callbacks may run, from one whose owner has
        // been destroyed, whose callbacks are dropped; `owner` is empty in both cases.
        a->registered = true;
    }
}

void JniFacebookSdk::SetBannerCallbacks(AdHandle ad, FacebookBannerCallbacks callbacks) {
    if (Ad* a = Find(ad)) {
        // The ad's format is not compared. Run reads only the set that belongs to the format, so
        // banner callbacks stored on an interstitial stay unused; the two setters below work
        // alike.
        a->banner = std::move(callbacks);
    }
}

void JniFacebookSdk::SetInterstitialCallbacks(AdHandle ad,
                                              FacebookInterstitialCallbacks callbacks) {
    if (Ad* a = Find(ad)) {
        a->interstitial = std::move(callbacks);
    }
}

void JniFacebookSdk::SetRewardedCallbacks(AdHandle ad, FacebookRewardedCallbacks callbacks) {
    if (Ad* a = Find(ad)) {
        a->rewarded = std::move(callbacks);
    }
}

void JniFacebookSdk::Load(AdHandle ad) {
    if (const Ad* a = Find(ad)) {
        java_.Call(a->object, api::kLoad, "()V", {});
    }
}

void JniFacebookSdk::ShowBanner(AdHandle banner, FacebookBannerPosition position, float customY) {
    const Ad* a = Find(banner);
    if (a == nullptr || a->format != AdFormat::Banner) {
        return;
    }
    // Bottom gives 80 | 1 = 81; the other positions give 48 | 1 = 49, so a custom y is measured
    // from the top.
    const std::int32_t gravity =
        (position == FacebookBannerPosition::Bottom ? kGravityBottom : kGravityTop) |
        kGravityCentreHorizontal;
    // customY counts only for Custom and is rounded to the nearest whole number, halves away from
    // zero: 12.5 becomes 13.
    const std::int32_t y = position == FacebookBannerPosition::Custom
                               ? static_cast<std::int32_t>(std::lround(customY))
                               : 0;
    java_.Static(java_.activityClass(), api::kPlaceBanner, api::kPlaceBannerSig,
                 {a->object, gravity, y});
}

bool JniFacebookSdk::Show(AdHandle ad) {
    Ad* a = Find(ad);
    if (a == nullptr || a->format == AdFormat::Banner) {
        return false;
    }
    const bool shown = JniCalls::True(java_.Call(a->object, api::kShow, "()Z", {}));
    if (shown) {
        // Taking the hold after the call is early enough: a close raised during it is only queued
        // and reaches onScreen in a later DeliverEvents. A refused show takes none, since a hold
        // without a close event would keep the ad until Dispose.
        a->onScreen = a->held.lock();  // on screen it stays, whoever lets go of it
    }
    return shown;
}

bool JniFacebookSdk::IsValid(AdHandle ad) const {
    const Ad* a = Find(ad);
    if (a == nullptr) {
        return false;
    }
    // Banner views are not asked isAdLoaded, which is a call of the full-screen ads; for them the
    // invalidated test below decides alone.
    const bool loaded = a->format == AdFormat::Banner ||
                        JniCalls::True(java_.Call(a->object, api::kIsLoaded, "()Z", {}));
    if (!loaded) {
        return false;
    }
    const JavaResult invalidated = java_.Call(a->object, api::kIsInvalidated, "()Z", {});
    // ok() is needed besides True: True is false for a failed call as well, and the negation would
    // then report the ad as valid.
    return invalidated.ok() && !JniCalls::True(invalidated);
}

void JniFacebookSdk::Dispose(AdHandle ad) {
    Ad* a = Find(ad);
    if (a == nullptr) {
        return;
    }
    // destroy needs the object's reference, so it comes before the releases.
    java_.Call(a->object, api::kDestroy, "()V", {});
    java_.Release(a->object);
    java_.Release(a->listener);
    ads_.erase(ad.id);  // its queued callbacks find nothing now
}

}  // namespace ads::jni
