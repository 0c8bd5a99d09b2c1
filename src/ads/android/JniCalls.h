#pragma once

// The bridge calls of one ad SDK of ours, on the main thread.
//
// The SDK's classes are found once and held for its life; the running activity (the static
// "currentActivity" of the game's activity class) is looked up at each use, as it may be
// recreated. Every failure, a Java exception included, comes back as the call's error, is
// written to the log as "NETWORK: WHAT failed: REASON" and kept as lastError(); nothing is left
// pending in Java.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/android/AndroidBridge.h"

namespace eng {
class DebugLog;
}

namespace ads::jni {

class JniCalls {
public:
    JniCalls(eng::AndroidBridge& bridge, eng::DebugLog& log, std::string network,
             std::string activityClass);
    ~JniCalls();
    JniCalls(const JniCalls&) = delete;
    JniCalls& operator=(const JniCalls&) = delete;

    // Held until the end; null (and logged) when it cannot be found.
    eng::JavaRef Class(std::string_view name);

    // Each gives a new reference (the caller releases it) or the error.
    eng::JavaResult New(std::string_view className, std::string_view signature,
                        const std::vector<eng::JavaValue>& args);
    eng::JavaResult Static(std::string_view className, std::string_view name,
                           std::string_view signature, const std::vector<eng::JavaValue>& args);
    eng::JavaResult Field(std::string_view className, std::string_view name, std::string_view type);
    eng::JavaResult Call(eng::JavaRef object, std::string_view name, std::string_view signature,
                         const std::vector<eng::JavaValue>& args);
    eng::JavaResult Activity();
    // A failure found before any call: logged and kept like the others.
    void Fail(std::string_view what, const std::string& reason) {
        Checked(what, eng::JavaResult::Failed(reason));
    }

    // A boolean result: true only when the call worked and Java said true.
    static bool True(const eng::JavaResult& result);
    void Release(eng::JavaRef ref) { bridge_.Release(ref); }
    void Release(const eng::JavaResult& result) { bridge_.Release(result.ref()); }

    const std::string& lastError() const { return lastError_; }
    const std::string& activityClass() const { return activityClass_; }

private:
    eng::JavaResult Checked(std::string_view what, eng::JavaResult result);

    eng::AndroidBridge& bridge_;
    eng::DebugLog& log_;
    std::string network_;
    std::string activityClass_;
    std::map<std::string, eng::JavaRef, std::less<>> classes_;
    std::string lastError_;
};

// References let go at the end of a scope.
class HeldRefs {
public:
    explicit HeldRefs(JniCalls& java) : java_(java) {}
    ~HeldRefs() {
        for (const eng::JavaRef ref : refs_) {
            java_.Release(ref);
        }
    }
    HeldRefs(const HeldRefs&) = delete;
    HeldRefs& operator=(const HeldRefs&) = delete;

    eng::JavaRef operator()(const eng::JavaResult& result) {
        if (const eng::JavaRef ref = result.ref()) {
            refs_.push_back(ref);
        }
        return result.ref();
    }

private:
    JniCalls& java_;
    std::vector<eng::JavaRef> refs_;
};

}  // namespace ads::jni
