/*
 * Turns calls on the Veltra interface into static Java calls and brings the Java callbacks back to
 * the registered C++ listeners. One Java listener serves them all: it is made when a listener is
 * added and dropped when the last one is removed. Callbacks enter through OnJavaAdEvent, wait in a
 * queue guarded by a mutex, and reach the listeners when DeliverEvents passes each one to Run. The
 * listener list has no lock, so adding, removing and delivering belong on one thread.
 */
#include "src/ads/android/JniVeltraSdk.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ads::jni {
namespace {

using eng::JavaResult;

// Our understanding of the third network's Java API: every class, method and signature the
// calls use, in one place to correct against the SDK the app ships with. All are static.
namespace api {
constexpr const char* kAds = "com.veltra.ads.VeltraAds";
constexpr const char* kAddListener = "addListener";
constexpr const char* kRemoveListener = "removeListener";
constexpr const char* kListenerSig = "(Lcom/veltra/ads/IVeltraAdsListener;)V";
constexpr const char* kInitialize = "initialize";
constexpr const char* kInitializeSig = "(Landroid/app/Activity;Ljava/lang/String;Z)V";
constexpr const char* kIsReady = "isReady";
constexpr const char* kIsReadySig = "(Ljava/lang/String;)Z";
constexpr const char* kShow = "show";
constexpr const char* kShowSig = "(Landroid/app/Activity;Ljava/lang/String;)V";
// Ours, made with the sink's number.
constexpr const char* kListener = "org.rimblade.ads.VeltraAdListener";
constexpr const char* kListenerMadeSig = "(I)V";
}  // namespace api

// The listener's names of a shown placement's outcomes.
constexpr std::array<std::pair<std::string_view, VeltraShowResult>, 3> kOutcomes{{
    {"finished", VeltraShowResult::Finished},
    {"skipped", VeltraShowResult::Skipped},
    {"failed", VeltraShowResult::Failed},
}};

}  // namespace

JniVeltraSdk::JniVeltraSdk(eng::AndroidBridge& bridge, eng::DebugLog& log,
                           std::string activityClass)
    : java_(bridge, log, "veltra", std::move(activityClass)), sink_(JniAdEvents::Add(*this)) {}

JniVeltraSdk::~JniVeltraSdk() {
    // The sink goes first, so that it is already unregistered while the Java listener is being
    // taken down.
    JniAdEvents::Remove(sink_);
    StopListening();
}

void JniVeltraSdk::StopListening() {
    if (javaListener_) {
        java_.Static(api::kAds, api::kRemoveListener, api::kListenerSig, {javaListener_});
        java_.Release(javaListener_);
        // Emptying the field makes a second call do nothing and lets a later AddListener make a
        // new Java listener.
        javaListener_ = {};
    }
}

void JniVeltraSdk::OnJavaAdEvent(std::int32_t, std::string_view event, const std::string& text) {
    const std::lock_guard lock(inboxMutex_);
    inbox_.push_back({std::string(event), text});
}

void JniVeltraSdk::DeliverEvents() {
    std::vector<Event> events;
    {
        const std::lock_guard lock(inboxMutex_);
        // Swapping empties the inbox under the lock, and the handlers run after it is released. An
        // event queued while they run waits for the next call.
        events.swap(inbox_);
    }
    for (const Event& event : events) {
        // A listener may remove itself (or another) while it is told.
        const std::vector<VeltraListener*> listeners = listeners_;
        for (VeltraListener* listener : listeners) {
            // The copy is taken anew for each event: if A removes B while told of event 1, B is
            // skipped at once, while a listener added then first hears event 2.
            if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) {
                Run(*listener, event);
            }
        }
    }
}

void JniVeltraSdk::Run(VeltraListener& listener, const Event& event) {
    if (event.name == "ready") {
        listener.OnVeltraAdsReady(event.text);
    } else if (event.name == "error") {
        listener.OnVeltraAdsDidError(event.text);
    } else if (event.name == "started") {
        listener.OnVeltraAdsDidStart(event.text);
    } else {
        // The remaining names are outcomes: "skipped" ends as OnVeltraAdsDidFinish with Skipped. A
        // name not in the table matches no row and is dropped.
        for (const auto& [name, result] : kOutcomes) {
            if (name == event.name) {
                listener.OnVeltraAdsDidFinish(event.text, result);
            }
        }
    }
}

void JniVeltraSdk::AddListener(VeltraListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) {
        listeners_.push_back(&listener);
    }
    // Tested even for a listener already in the list, so after a failed registration any later
    // AddListener tries again.
    if (javaListener_) {
        return;
    }
    const JavaResult made = java_.New(api::kListener, api::kListenerMadeSig, {sink_});
    if (made.ok() &&
        java_.Static(api::kAds, api::kAddListener, api::kListenerSig, {made.ref()}).ok()) {
        javaListener_ = made.ref();
    } else {
        java_.Release(made);
    }
}

void JniVeltraSdk::RemoveListener(VeltraListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener),
                     listeners_.end());
    if (listeners_.empty()) {
        StopListening();
    }
}

void JniVeltraSdk::Initialize(std::string_view gameId, bool testMode) {
    HeldRefs held(java_);
    const JavaResult activity = java_.Activity();
    if (activity.ok()) {
        // The Java boolean (Z) is passed as an integer, 1 for test mode and 0 otherwise.
        java_.Static(api::kAds, api::kInitialize, api::kInitializeSig,
                     {held(activity), std::string(gameId), std::int32_t{testMode ? 1 : 0}});
    }
}

bool JniVeltraSdk::IsReady(std::string_view placementId) const {
    return JniCalls::True(
        java_.Static(api::kAds, api::kIsReady, api::kIsReadySig, {std::string(placementId)}));
}

bool JniVeltraSdk::Show(std::string_view placementId) {
    if (!IsReady(placementId)) {
        return false;
    }
    HeldRefs held(java_);
    const JavaResult activity = java_.Activity();
    // True means only that the Java call went through; how the ad ended arrives later as an event.
    return activity.ok() && java_
                                .Static(api::kAds, api::kShow, api::kShowSig,
                                        {held(activity), std::string(placementId)})
                                .ok();
}

}  // namespace ads::jni
