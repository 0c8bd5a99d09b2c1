/*
 * Makes, loads and shows banner, interstitial and rewarded ads through JniCalls and hands SDK
 * events straight to the game's handlers. Each Create method makes the Java object and its
 * listeners with the next id, and Keep stores them in ads_ under that id. Once the SDK has
 * started, Load builds its request and sends it at once; earlier loads wait in waiting_ until Pump
 * sends them. OnJavaAdEvent runs the handlers on the calling thread under mutex_, so Subscribe,
 * Keep, Collect and Destroy on another thread wait for a running handler. Collect and Destroy
 * release Java references outside that lock.
 */
#include "src/ads/android/JniGoogleSdk.h"

#include <array>
#include <utility>

namespace ads::jni {
namespace {

using eng::JavaRef;
using eng::JavaResult;
using eng::JavaValue;

// Our understanding of the second network's Java API: every class, method and signature the
// calls use, in one place to correct against the SDK the app ships with.
namespace api {
constexpr const char* kMobileAds = "com.google.android.gms.ads.MobileAds";
constexpr const char* kInitialize = "initialize";  // static
constexpr const char* kInitializeSig =
    "(Landroid/content/Context;"
    "Lcom/google/android/gms/ads/initialization/OnInitializationCompleteListener;)V";
// The request builder and what it is given.
constexpr const char* kBuilder = "com.google.android.gms.ads.AdRequest$Builder";
// JNI finds a method by its full signature, return type included. The builder's setters return the
// builder, so Request ends their signatures with this type.
constexpr const char* kBuilderType = "Lcom/google/android/gms/ads/AdRequest$Builder;";
constexpr const char* kAddTestDevice = "addTestDevice";                 // (String) -> Builder
constexpr const char* kAddKeyword = "addKeyword";                       // (String) -> Builder
constexpr const char* kChildDirected = "tagForChildDirectedTreatment";  // (boolean) -> Builder
constexpr const char* kAddExtras = "addNetworkExtrasBundle";  // (Class, Bundle) -> Builder
// The parameter part alone; Request appends kBuilderType as the return type.
constexpr const char* kAddExtrasSig = "(Ljava/lang/Class;Landroid/os/Bundle;)";
constexpr const char* kExtrasAdapter = "com.google.ads.mediation.admob.AdMobAdapter";
constexpr const char* kBundle = "android.os.Bundle";
constexpr const char* kPutString = "putString";
constexpr const char* kPutStringSig = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kBuild = "build";
constexpr const char* kBuildSig = "()Lcom/google/android/gms/ads/AdRequest;";
constexpr const char* kRequestType = "Lcom/google/android/gms/ads/AdRequest;";
// Banner views and interstitials.
constexpr const char* kAdView = "com.google.android.gms.ads.AdView";
constexpr const char* kInterstitial = "com.google.android.gms.ads.InterstitialAd";
constexpr const char* kContextSig = "(Landroid/content/Context;)V";  // both constructors
constexpr const char* kAdSize = "com.google.android.gms.ads.AdSize";
constexpr const char* kBannerSize = "BANNER";  // static field
constexpr const char* kAdSizeType = "Lcom/google/android/gms/ads/AdSize;";
constexpr const char* kSetAdSize = "setAdSize";
constexpr const char* kSetAdUnitId = "setAdUnitId";  // (String) V
constexpr const char* kSetListener = "setAdListener";
constexpr const char* kSetListenerSig = "(Lcom/google/android/gms/ads/AdListener;)V";
constexpr const char* kLoadSig = "(Lcom/google/android/gms/ads/AdRequest;)V";  // loadAd
constexpr const char* kShowSig = "()V";                                        // show
constexpr const char* kDestroy = "destroy";  // banner views, "()V"
// Rewarded ads.
constexpr const char* kRewarded = "com.google.android.gms.ads.rewarded.RewardedAd";
constexpr const char* kRewardedSig = "(Landroid/content/Context;Ljava/lang/String;)V";
constexpr const char* kRewardedLoadSig =
    "(Lcom/google/android/gms/ads/AdRequest;"
    "Lcom/google/android/gms/ads/rewarded/RewardedAdLoadCallback;)V";
constexpr const char* kRewardedShowSig =
    "(Landroid/app/Activity;Lcom/google/android/gms/ads/rewarded/RewardedAdCallback;)V";
// On every ad object.
constexpr const char* kLoad = "loadAd";
constexpr const char* kIsLoaded = "isLoaded";  // "()Z"
constexpr const char* kShow = "show";
// Ours: the listeners, made with (sink, ad).
constexpr const char* kListener = "org.rimblade.ads.GoogleAdListener";
constexpr const char* kRewardedLoadListener = "org.rimblade.ads.GoogleRewardedLoadListener";
constexpr const char* kRewardedShowListener = "org.rimblade.ads.GoogleRewardedShowListener";
constexpr const char* kListenerSig = "(II)V";
// On the game's activity class (static): lays a banner view out over the game.
constexpr const char* kPlaceBanner = "placeBanner";
constexpr const char* kPlaceBannerSig = "(Landroid/view/View;II)V";
}  // namespace api

// Android's gravity flags for each position.
constexpr std::int32_t kTop = 48;
constexpr std::int32_t kBottom = 80;
constexpr std::int32_t kLeft = 3;
constexpr std::int32_t kRight = 5;
constexpr std::int32_t kCentreHorizontal = 1;
constexpr std::int32_t kCentre = 17;

// Combines a vertical and a horizontal flag: Top is 48 | 1 = 49, BottomRight 80 | 5 = 85. Center
// needs no second flag, as 17 centres on both axes.
std::int32_t Gravity(GoogleAdPosition position) {
    switch (position) {
        case GoogleAdPosition::Top:
            return kTop | kCentreHorizontal;
        case GoogleAdPosition::Bottom:
            return kBottom | kCentreHorizontal;
        case GoogleAdPosition::TopLeft:
            return kTop | kLeft;
        case GoogleAdPosition::TopRight:
            return kTop | kRight;
        case GoogleAdPosition::BottomLeft:
            return kBottom | kLeft;
        case GoogleAdPosition::BottomRight:
            return kBottom | kRight;
        case GoogleAdPosition::Center:
            return kCentre;
    }
    return kTop | kCentreHorizontal;
}

template <class Events>
using Plain = std::function<void()> Events::*;
template <class Events>
using WithText = std::function<void(const std::string&)> Events::*;

// Searches the handlers without arguments first, then those that take the text. In the tables
// below an event name stands in only one of the two, so the order does not change which handler
// runs. An unknown name, or one whose handler is unset, does nothing.
template <class Events, std::size_t N, std::size_t M>
void RunIn(const Events& events, std::string_view event, const std::string& text,
           const std::array<std::pair<std::string_view, Plain<Events>>, N>& plain,
           const std::array<std::pair<std::string_view, WithText<Events>>, M>& withText) {
    for (const auto& [name, member] : plain) {
        if (name == event && events.*member) {
            (events.*member)();
            return;
        }
    }
    for (const auto& [name, member] : withText) {
        if (name == event && events.*member) {
            (events.*member)(text);
            return;
        }
    }
}

// The listeners' event names and the handler each runs.
template <class Events>
constexpr std::array<std::pair<std::string_view, Plain<Events>>, 4> kViewEvents{{
    {"loaded", &Events::loaded},
    {"opening", &Events::opening},
    {"closed", &Events::closed},
    {"left_application", &Events::leftApplication},
}};
template <class Events>
constexpr std::array<std::pair<std::string_view, WithText<Events>>, 1> kViewFailures{{
    {"failed", &Events::failedToLoad},
}};
constexpr std::array<std::pair<std::string_view, Plain<GoogleRewardedEvents>>, 4> kRewardedEvents{{
    {"loaded", &GoogleRewardedEvents::loaded},
    {"opening", &GoogleRewardedEvents::opening},
    {"earned", &GoogleRewardedEvents::earnedReward},
    {"closed", &GoogleRewardedEvents::closed},
}};
constexpr std::array<std::pair<std::string_view, WithText<GoogleRewardedEvents>>, 2>
    kRewardedFailures{{
        {"failed", &GoogleRewardedEvents::failedToLoad},
        {"failed_to_show", &GoogleRewardedEvents::failedToShow},
    }};

}  // namespace

JniGoogleSdk::JniGoogleSdk(eng::AndroidBridge& bridge, eng::DebugLog& log,
                           std::string activityClass)
    : java_(bridge, log, "google", std::move(activityClass)), sink_(JniAdEvents::Add(*this)) {}

JniGoogleSdk::~JniGoogleSdk() {
    JniAdEvents::Remove(sink_);  // waits for a handler running now; none runs after
    // No lock is needed here: with the sink removed, no event can touch ads_ any more.
    for (auto& [id, ad] : ads_) {
        ReleaseJava(ad);
    }
    java_.Release(initListener_);
}

void JniGoogleSdk::OnJavaAdEvent(std::int32_t ad, std::string_view event, const std::string& text) {
    const std::lock_guard lock(mutex_);
    // 0 is the number Initialize gives its listener, so these events concern the SDK's start and
    // not an ad; any other than "init" is ignored.
    if (ad == 0) {
        // exchange lets only the first "init" through, so a repeated one runs nothing. The
        // callback is moved out before it runs, and the member is cleared because a moved-from
        // std::function may still hold something.
        if (event == "init" && !started_.exchange(true)) {
            const std::function<void()> done = std::move(onComplete_);
            onComplete_ = nullptr;
            if (done) {
                done();
            }
        }
        return;
    }
    const auto it = ads_.find(static_cast<std::uint32_t>(ad));
    if (it == ads_.end() || it->second.held.expired()) {
        return;
    }
    Ad& a = it->second;
    // The show is over once this has run: from then on the ad lives only while the game holds it.
    const bool over = event == "closed" || event == "failed_to_show";
    // For a final event the hold moves out of the entry into this local, which lives until the
    // handler has returned. An ad the game no longer holds thus still counts as held during its
    // own last handler and expires right after. For other events `shown` is empty and onScreen
    // stays as it was.
    const std::shared_ptr<const void> shown = over ? std::move(a.onScreen) : nullptr;
    switch (a.format) {
        case AdFormat::Banner:
            RunIn(a.banner, event, text, kViewEvents<GoogleBannerEvents>,
                  kViewFailures<GoogleBannerEvents>);
            break;
        case AdFormat::Interstitial:
            RunIn(a.interstitial, event, text, kViewEvents<GoogleInterstitialEvents>,
                  kViewFailures<GoogleInterstitialEvents>);
            break;
        default:
            RunIn(a.rewarded, event, text, kRewardedEvents, kRewardedFailures);
            break;
    }
}

void JniGoogleSdk::Initialize(std::function<void()> onComplete) {
    // Set only once both the activity and the listener were there, so a try that failed on either
    // can be repeated. After that, a further call returns without storing its onComplete.
    if (initListener_) {
        return;  // started once
    }
    {
        const std::lock_guard lock(mutex_);
        // Stored before Java is called, since "init" may arrive on another thread before that call
        // returns; the lock is there because OnJavaAdEvent uses the same member.
        onComplete_ = std::move(onComplete);
    }
    HeldRefs held(java_);
    const JavaResult activity = java_.Activity();
    const JavaRef listener = NewListener(api::kListener, 0);
    if (!activity.ok() || !listener) {
        java_.Release(listener);
        return;
    }
    held(activity);
    initListener_ = listener;
    java_.Static(api::kMobileAds, api::kInitialize, api::kInitializeSig,
                 {activity.ref(), listener});
}

JavaRef JniGoogleSdk::NewListener(const char* className, std::uint32_t ad) {
    return java_.New(className, api::kListenerSig, {sink_, static_cast<std::int32_t>(ad)}).ref();
}

AdHandle JniGoogleSdk::Keep(AdFormat format, JavaRef object, JavaRef listener,
                            JavaRef showListener) {
    Collect();
    auto hold = std::make_shared<const AdFormat>(format);
    const std::lock_guard lock(mutex_);
    // Must be the number the listeners were already made with: the Create methods read next_
    // without advancing it, and it moves on here. With next_ at 5, listeners made with 5 find
    // their entry under 5 and next_ becomes 6; a creation that fails does not get here and leaves
    // 5 for the next. No other ad may be made between the two steps.
    const std::uint32_t id = next_++;
    Ad& ad = ads_[id];
    ad.format = format;
    ad.object = object;
    ad.listener = listener;
    ad.showListener = showListener;
    ad.held = hold;
    return AdHandle{id, hold};
}

void JniGoogleSdk::Collect() {
    // Expired entries are moved here under the lock and released after it, so the SDK's thread is
    // not kept waiting during the bridge calls.
    std::vector<Ad> gone;
    {
        const std::lock_guard lock(mutex_);  // waits for a handler of theirs running now
        for (auto it = ads_.begin(); it != ads_.end();) {
            if (it->second.held.expired()) {
                gone.push_back(std::move(it->second));
                it = ads_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (Ad& ad : gone) {
        ReleaseJava(ad);
    }
}

AdHandle JniGoogleSdk::CreateBannerView(std::string_view adUnitId, GoogleAdPosition position) {
    HeldRefs held(java_);
    const JavaResult activity = java_.Activity();
    if (!activity.ok()) {
        return {};
    }
    const JavaResult view = java_.New(api::kAdView, api::kContextSig, {held(activity)});
    const JavaResult size = java_.Field(api::kAdSize, api::kBannerSize, api::kAdSizeType);
    held(size);
    const std::uint32_t id = next_;
    const JavaRef listener = view.ok() ? NewListener(api::kListener, id) : JavaRef{};
    // The chain stops at the first step that fails. Placing the view comes last, so only a banner
    // with its size, unit id and listener is laid out, and only a placed one becomes an ad.
    const bool made =
        listener && size.ok() &&
        java_
            .Call(view.ref(), api::kSetAdSize, std::string("(") + api::kAdSizeType + ")V",
                  {size.ref()})
            .ok() &&
        java_.Call(view.ref(), api::kSetAdUnitId, "(Ljava/lang/String;)V", {std::string(adUnitId)})
            .ok() &&
        java_.Call(view.ref(), api::kSetListener, api::kSetListenerSig, {listener}).ok() &&
        java_
            .Static(java_.activityClass(), api::kPlaceBanner, api::kPlaceBannerSig,
                    {view.ref(), Gravity(position), 0})
            .ok();
    if (!made) {
        java_.Release(view);
        java_.Release(listener);
        return {};
    }
    return Keep(AdFormat::Banner, view.ref(), listener, {});
}

AdHandle JniGoogleSdk::CreateInterstitial(std::string_view adUnitId) {
    HeldRefs held(java_);
    const JavaResult activity = java_.Activity();
    if (!activity.ok()) {
        return {};
    }
    const JavaResult ad = java_.New(api::kInterstitial, api::kContextSig, {held(activity)});
    const JavaRef listener = ad.ok() ? NewListener(api::kListener, next_) : JavaRef{};
    const bool made =
        listener &&
        java_.Call(ad.ref(), api::kSetAdUnitId, "(Ljava/lang/String;)V", {std::string(adUnitId)})
            .ok() &&
        java_.Call(ad.ref(), api::kSetListener, api::kSetListenerSig, {listener}).ok();
    if (!made) {
        java_.Release(ad);
        java_.Release(listener);
        return {};
    }
    return Keep(AdFormat::Interstitial, ad.ref(), listener, {});
}

AdHandle JniGoogleSdk::CreateRewardedAd(std::string_view adUnitId) {
    HeldRefs held(java_);
    const JavaResult activity = java_.Activity();
    if (!activity.ok()) {
        return {};
    }
    const JavaResult ad =
        java_.New(api::kRewarded, api::kRewardedSig, {held(activity), std::string(adUnitId)});
    // A rewarded ad gets one listener with loadAd and another with show. Both carry the same id,
    // so their events reach the same entry. Each is made only if the step before worked, so a null
    // `show` below stands for a failure of any of the three.
    const JavaRef load = ad.ok() ? NewListener(api::kRewardedLoadListener, next_) : JavaRef{};
    const JavaRef show = load ? NewListener(api::kRewardedShowListener, next_) : JavaRef{};
    if (!show) {
        java_.Release(ad);
        java_.Release(load);
        return {};
    }
    return Keep(AdFormat::Rewarded, ad.ref(), load, show);
}

void JniGoogleSdk::Subscribe(AdHandle ad, GoogleBannerEvents events) {
    const std::lock_guard lock(mutex_);
    // The lock keeps a set from being replaced while OnJavaAdEvent runs one of its handlers on the
    // SDK's thread. A later call replaces the whole set. A set meant for another format is stored
    // but not used, as events look only at the one of the ad's own format.
    if (const auto it = ads_.find(ad.id); it != ads_.end()) {
        it->second.banner = std::move(events);
    }
}

void JniGoogleSdk::Subscribe(AdHandle ad, GoogleInterstitialEvents events) {
    const std::lock_guard lock(mutex_);
    if (const auto it = ads_.find(ad.id); it != ads_.end()) {
        it->second.interstitial = std::move(events);
    }
}

void JniGoogleSdk::Subscribe(AdHandle ad, GoogleRewardedEvents events) {
    const std::lock_guard lock(mutex_);
    if (const auto it = ads_.find(ad.id); it != ads_.end()) {
        it->second.rewarded = std::move(events);
    }
}

// Takes no lock, so no other thread may add or erase entries meanwhile; OnJavaAdEvent itself does
// neither. The pointer stays good until Collect or Destroy erases the entry.
const JniGoogleSdk::Ad* JniGoogleSdk::Find(AdHandle ad) const {
    const auto it = ads_.find(ad.id);
    // An ad nobody holds any more is gone, though Collect has not yet let go of it.
    return it != ads_.end() && it->second.object && !it->second.held.expired() ? &it->second
                                                                               : nullptr;
}

void JniGoogleSdk::Load(AdHandle ad, const GoogleAdRequest& request) {
    if (Find(ad) == nullptr) {
        return;
    }
    // Until the "init" event has set started_, the request is copied into waiting_. Only Pump
    // sends it from there, so Pump has to be called again after the start.
    if (!started_) {
        waiting_.emplace_back(ad.Unheld(), request);  // made once the start has completed
        return;
    }
    StartLoad(ad, request);
}

void JniGoogleSdk::Pump() {
    Collect();
    if (!started_ || waiting_.empty()) {
        return;
    }
    std::vector<std::pair<AdHandle, GoogleAdRequest>> waiting;
    // Emptying waiting_ first means each queued load is tried once, whether or not it works, in
    // the order the loads were asked for.
    waiting.swap(waiting_);
    for (const auto& [ad, request] : waiting) {
        StartLoad(ad, request);
    }
}

// The request as the builder makes it: test devices, keywords, the child-directed tag, then
// the extras as one bundle of the network's adapter.
JavaResult JniGoogleSdk::Request(const GoogleAdRequest& request) {
    HeldRefs held(java_);
    JavaResult builder = java_.New(api::kBuilder, "()V", {});
    if (!builder.ok()) {
        return builder;
    }
    held(builder);
    // With "Ljava/lang/String;" as the argument, `step` makes
    // "(Ljava/lang/String;)Lcom/google/android/gms/ads/AdRequest$Builder;" of this.
    const std::string toBuilder = std::string(")") + api::kBuilderType;
    bool ok = true;
    // Each builder method returns the builder as a further reference, which goes into `held` while
    // the calls go on with the first one. After a failure `ok` stays false and the remaining steps
    // do nothing, which keeps lastError() at the step that failed.
    const auto step = [&](const char* name, const std::string& argument, JavaValue value) {
        if (ok) {
            const JavaResult r =
                java_.Call(builder.ref(), name, "(" + argument + toBuilder, {std::move(value)});
            ok = r.ok();
            held(r);
        }
    };
    for (const std::string& device : request.testDevices) {
        step(api::kAddTestDevice, "Ljava/lang/String;", device);
    }
    for (const std::string& keyword : request.keywords) {
        step(api::kAddKeyword, "Ljava/lang/String;", keyword);
    }
    // There are three cases: unset leaves the tag out altogether, and set sends 1 or 0, as Java
    // booleans travel as std::int32_t here.
    if (request.childDirectedSet) {
        step(api::kChildDirected, "Z", std::int32_t{request.childDirected ? 1 : 0});
    }
    if (ok && !request.extras.empty()) {
        const JavaResult bundle = java_.New(api::kBundle, "()V", {});
        ok = bundle.ok();
        held(bundle);
        for (const auto& [key, value] : request.extras) {
            ok = ok &&
                 java_.Call(bundle.ref(), api::kPutString, api::kPutStringSig, {key, value}).ok();
        }
        // Not added to `held`: JniCalls keeps this class reference for its own lifetime, and
        // releasing it here would break later uses.
        const JavaRef adapter = ok ? java_.Class(api::kExtrasAdapter) : JavaRef{};
        if (ok && adapter) {
            const JavaResult r = java_.Call(builder.ref(), api::kAddExtras,
                                            std::string(api::kAddExtrasSig) + api::kBuilderType,
                                            {adapter, bundle.ref()});
            ok = r.ok();
            held(r);
        } else {
            ok = false;
        }
    }
    if (!ok) {
        return JavaResult::Failed(java_.lastError());
    }
    // The request is a new reference that the caller releases; the builder's references go when
    // `held` ends.
    return java_.Call(builder.ref(), api::kBuild, api::kBuildSig, {});
}

void JniGoogleSdk::StartLoad(AdHandle ad, const GoogleAdRequest& request) {
    // Looked up again, since Pump may come long after Load and the ad may be gone by then.
    const Ad* a = Find(ad);
    if (a == nullptr) {
        return;
    }
    HeldRefs held(java_);
    const JavaResult built = Request(request);
    if (!built.ok()) {
        return;
    }
    held(built);
    // The rewarded load takes its listener as an argument; banner and interstitial listeners were
    // set when the ad was made.
    if (a->format == AdFormat::Rewarded) {
        java_.Call(a->object, api::kLoad, api::kRewardedLoadSig, {built.ref(), a->listener});
    } else {
        java_.Call(a->object, api::kLoad, api::kLoadSig, {built.ref()});
    }
}

bool JniGoogleSdk::IsLoaded(AdHandle ad) const {
    const Ad* a = Find(ad);
    // Banners give false without a Java call, and Show, which asks here first, thereby refuses
    // them.
    return a != nullptr && a->format != AdFormat::Banner &&
           JniCalls::True(java_.Call(a->object, api::kIsLoaded, "()Z", {}));
}

bool JniGoogleSdk::Show(AdHandle ad) {
    const Ad* a = Find(ad);
    if (a == nullptr || !IsLoaded(ad)) {
        return false;
    }
    // On screen it stays, whoever lets go of it; held before the call, which may already
    // raise its close on the SDK's thread.
    OnScreen(ad, a->held.lock());
    bool shown = false;
    // The interstitial's show returns nothing, so success means just that the call raised no
    // error. The rewarded one also needs the running activity and the listener made for its show.
    if (a->format == AdFormat::Interstitial) {
        shown = java_.Call(a->object, api::kShow, api::kShowSig, {}).ok();
    } else {
        HeldRefs held(java_);
        const JavaResult activity = java_.Activity();
        shown = activity.ok() && java_
                                     .Call(a->object, api::kShow, api::kRewardedShowSig,
                                           {held(activity), a->showListener})
                                     .ok();
    }
    if (!shown) {
        // The hold is taken back after a failed show; left in place it would keep the ad after the
        // game has dropped its handles.
        OnScreen(ad, nullptr);
    }
    return shown;
}

void JniGoogleSdk::OnScreen(AdHandle ad, std::shared_ptr<const void> hold) {
    // OnJavaAdEvent empties onScreen on the SDK's thread, hence the lock.
    const std::lock_guard lock(mutex_);
    if (const auto it = ads_.find(ad.id); it != ads_.end()) {
        it->second.onScreen = std::move(hold);
    }
}

void JniGoogleSdk::Destroy(AdHandle ad) {
    const auto it = ads_.find(ad.id);
    // Rewarded ads are left to Collect, once nothing holds them. An interstitial gets no Java
    // destroy call below, but its entry and references go all the same.
    if (it == ads_.end() || it->second.format == AdFormat::Rewarded) {
        return;
    }
    if (it->second.format == AdFormat::Banner && it->second.object) {
        java_.Call(it->second.object, api::kDestroy, "()V", {});
    }
    Ad gone;
    {
        const std::lock_guard lock(mutex_);  // waits for a handler of it running now
        // Moved out under the lock and released after it, as in Collect; a later event for this id
        // finds no entry.
        gone = std::move(it->second);
        ads_.erase(it);
    }
    ReleaseJava(gone);
}

void JniGoogleSdk::ReleaseJava(Ad& ad) {
    // Works through pointers so that each field can be emptied once released and the entry no
    // longer names a reference that was let go.
    for (JavaRef* ref : {&ad.object, &ad.listener, &ad.showListener}) {
        java_.Release(*ref);
        *ref = {};
    }
}

}  // namespace ads::jni
