/*
 * Runs the dependency check and switches analytics collection through Java calls. The check stores
 * its callback, starts a Java task and attaches a listener; the answer comes back on a Java thread
 * through OnJavaAdEvent. A switch asked for off the main thread waits in pendingSwitch_ until
 * Pump. mutex_ guards that field and done_, the two that threads share.
 */
#include "src/ads/android/JniAnalyticsSdk.h"

#include <utility>

namespace ads::jni {
namespace {

using eng::JavaResult;

// Our understanding of the analytics SDK's Java API: every class, method and signature the
// calls use, in one place to correct against the SDK the app ships with.
namespace api {
constexpr const char* kAvailability = "com.google.android.gms.common.GoogleApiAvailability";
constexpr const char* kGetAvailability = "getInstance";  // static
constexpr const char* kGetAvailabilitySig =
    "()Lcom/google/android/gms/common/GoogleApiAvailability;";
constexpr const char* kMakeAvailable = "makeGooglePlayServicesAvailable";
constexpr const char* kMakeAvailableSig =
    "(Landroid/app/Activity;)Lcom/google/android/gms/tasks/Task;";
constexpr const char* kAddOnComplete = "addOnCompleteListener";
constexpr const char* kAddOnCompleteSig =
    "(Lcom/google/android/gms/tasks/OnCompleteListener;)Lcom/google/android/gms/tasks/Task;";
constexpr const char* kAnalytics = "com.google.firebase.analytics.FirebaseAnalytics";
constexpr const char* kGetAnalytics = "getInstance";  // static
constexpr const char* kGetAnalyticsSig =
    "(Landroid/content/Context;)Lcom/google/firebase/analytics/FirebaseAnalytics;";
constexpr const char* kSetCollection = "setAnalyticsCollectionEnabled";
constexpr const char* kSetCollectionSig = "(Z)V";
// Ours, made with the sink's number; its event "dependencies" carries "available" or not.
constexpr const char* kListener = "org.rimblade.ads.AnalyticsCheckListener";
constexpr const char* kListenerSig = "(I)V";
}  // namespace api

}  // namespace

JniAnalyticsSdk::JniAnalyticsSdk(eng::AndroidBridge& bridge, eng::DebugLog& log,
                                 std::string activityClass)
    : java_(bridge, log, "analytics", std::move(activityClass)), sink_(JniAdEvents::Add(*this)) {}

JniAnalyticsSdk::~JniAnalyticsSdk() {
    // Waits for a delivery in progress, and runs in the destructor's body while done_ and mutex_
    // still exist.
    JniAdEvents::Remove(sink_);
}

void JniAnalyticsSdk::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    if (checking_) {
        return;  // one check per run of the SDK
    }
    // Stays true from here on, so a later call returns at once and its callback is dropped.
    checking_ = true;
    {
        const std::lock_guard lock(mutex_);
        // Stored before the listener is attached, because the Java thread may report the end of
        // the check immediately afterwards.
        done_ = std::move(done);
    }
    HeldRefs held(java_);
    const JavaResult activity = java_.Activity();
    const JavaResult availability =
        java_.Static(api::kAvailability, api::kGetAvailability, api::kGetAvailabilitySig, {});
    if (!activity.ok() || !availability.ok()) {
        // One of the two may have succeeded, so both results are passed to held before leaving.
        held(activity);
        held(availability);
        return;
    }
    const JavaResult task = java_.Call(held(availability), api::kMakeAvailable,
                                       api::kMakeAvailableSig, {held(activity)});
    // The listener gets this object's receiver number, which is how JniAdEvents finds the way back
    // here.
    const JavaResult listener = java_.New(api::kListener, api::kListenerSig, {sink_});
    if (task.ok() && listener.ok()) {
        held(java_.Call(held(task), api::kAddOnComplete, api::kAddOnCompleteSig, {held(listener)}));
    } else {
        held(task);
        held(listener);
    }
}

void JniAnalyticsSdk::OnJavaAdEvent(std::int32_t, std::string_view event, const std::string& text) {
    if (event != "dependencies") {
        return;
    }
    std::function<void(DependencyStatus)> done;
    {
        const std::lock_guard lock(mutex_);
        // The swap leaves done_ empty, so a second event finds nothing to call.
        done.swap(done_);  // once
    }
    if (done) {
        // Called with mutex_ released, so the callback may itself call
        // SetAnalyticsCollectionEnabled, which takes that lock on this thread. JniAdEvents still
        // holds its own lock, so the callback must not destroy this object. Any text but
        // "available", even an empty one, gives UnavailableOther.
        done(text == "available" ? DependencyStatus::Available
                                 : DependencyStatus::UnavailableOther);
    }
}

void JniAnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    // mainThread_ is the thread that constructed this object, so it must be built on the main
    // thread.
    if (std::this_thread::get_id() == mainThread_) {
        Switch(enabled);
        return;
    }
    const std::lock_guard lock(mutex_);
    // The last request wins: true followed by false before the next Pump makes one call, with
    // false.
    pendingSwitch_ = enabled;
}

void JniAnalyticsSdk::Pump() {
    std::optional<bool> wanted;
    {
        const std::lock_guard lock(mutex_);
        // Taken out under the lock, but the Java calls run after it is released, so other threads
        // are not held up.
        wanted.swap(pendingSwitch_);
    }
    if (wanted) {
        Switch(*wanted);
    }
}

void JniAnalyticsSdk::Switch(bool enabled) {
    HeldRefs held(java_);
    const JavaResult activity = java_.Activity();
    if (!activity.ok()) {
        return;
    }
    const JavaResult analytics =
        java_.Static(api::kAnalytics, api::kGetAnalytics, api::kGetAnalyticsSig, {held(activity)});
    if (analytics.ok()) {
        // The Java boolean is passed as the integer 1 or 0.
        java_.Call(held(analytics), api::kSetCollection, api::kSetCollectionSig,
                   {std::int32_t{enabled ? 1 : 0}});
    }
}

}  // namespace ads::jni
