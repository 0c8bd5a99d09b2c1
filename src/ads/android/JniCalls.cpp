/*
 * Gives bridge work one way of reporting failure: lookups, constructions, calls and field reads
 * pass through Checked, which logs an error and stores its text. New, Static and Field first ask
 * Class for the class reference and stop when it is null, while Call works on an object the caller
 * already has. Activity is built on Field.
 */
#include "src/ads/android/JniCalls.h"

#include <utility>

#include "engine/core/DebugLog.h"

namespace ads::jni {

JniCalls::JniCalls(eng::AndroidBridge& bridge, eng::DebugLog& log, std::string network,
                   std::string activityClass)
    : bridge_(bridge),
      log_(log),
      network_(std::move(network)),
      activityClass_(std::move(activityClass)) {}

JniCalls::~JniCalls() {
    // Class hands out these same references, so its callers must not release them; they are let go
    // here, once.
    for (const auto& [name, ref] : classes_) {
        bridge_.Release(ref);
    }
}

eng::JavaResult JniCalls::Checked(std::string_view what, eng::JavaResult result) {
    if (!result.ok()) {
        lastError_ = std::string(what) + " failed: " + result.error;
        log_.Log(network_ + ": " + lastError_);
    }
    return result;
}

eng::JavaRef JniCalls::Class(std::string_view name) {
    if (const auto it = classes_.find(name); it != classes_.end()) {
        return it->second;
    }
    const eng::JavaResult found = Checked(name, bridge_.FindClass(name));
    if (found.ok() && found.ref()) {
        // Only a class that was found is kept, so after a failure the next use searches again.
        classes_.emplace(std::string(name), found.ref());
    }
    return found.ref();
}

eng::JavaResult JniCalls::New(std::string_view className, std::string_view signature,
                              const std::vector<eng::JavaValue>& args) {
    const eng::JavaRef cls = Class(className);
    if (!cls) {
        return eng::JavaResult::Failed(lastError_);
    }
    return Checked("new " + std::string(className), bridge_.NewObject(cls, signature, args));
}

eng::JavaResult JniCalls::Static(std::string_view className, std::string_view name,
                                 std::string_view signature,
                                 const std::vector<eng::JavaValue>& args) {
    const eng::JavaRef cls = Class(className);
    if (!cls) {
        return eng::JavaResult::Failed(lastError_);
    }
    return Checked(name, bridge_.CallStatic(cls, name, signature, args));
}

eng::JavaResult JniCalls::Field(std::string_view className, std::string_view name,
                                std::string_view type) {
    const eng::JavaRef cls = Class(className);
    if (!cls) {
        return eng::JavaResult::Failed(lastError_);
    }
    return Checked(name, bridge_.GetStaticField(cls, name, type));
}

eng::JavaResult JniCalls::Call(eng::JavaRef object, std::string_view name,
                               std::string_view signature,
                               const std::vector<eng::JavaValue>& args) {
    return Checked(name, bridge_.Call(object, name, signature, args));
}

eng::JavaResult JniCalls::Activity() {
    eng::JavaResult activity = Field(activityClass_, "currentActivity", "Landroid/app/Activity;");
    // The field can be read without error and still hold null. That becomes a failure here, so
    // callers need to test only ok() before they use ref().
    if (activity.ok() && !activity.ref()) {
        return Checked("currentActivity", eng::JavaResult::Failed("no running activity"));
    }
    return activity;
}

bool JniCalls::True(const eng::JavaResult& result) {
    // Booleans arrive as std::int32_t; get_if gives null for a result of another kind, which
    // therefore counts as false.
    const auto* value = std::get_if<std::int32_t>(&result.value);
    return result.ok() && value != nullptr && *value != 0;
}

}  // namespace ads::jni
