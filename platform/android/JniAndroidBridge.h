#pragma once

#include <jni.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/android/AndroidBridge.h"

namespace eng {

// The Android bridge through JNI, on the thread that owns `env` (the game's thread, which the
// activity's Java thread runs, so FindClass sees the app's own classes). Every object a call
// gives is held as a global reference until Release (or until the bridge goes). Strings go over
// as UTF-16, so any UTF-8 text arrives whole. After each call a pending Java exception is
// cleared and its text ("java.lang.IllegalArgumentException: ...") becomes the call's error.
// Arguments are checked against the signature's kinds (objects and strings for L and [, ints
// for I, ints for Z with 0 as false) before anything is called; other argument kinds are not
// offered.
class JniAndroidBridge final : public eng::AndroidBridge {
public:
    explicit JniAndroidBridge(JNIEnv& env) : env_(env) {}
    ~JniAndroidBridge() override;
    JniAndroidBridge(const JniAndroidBridge&) = delete;
    JniAndroidBridge& operator=(const JniAndroidBridge&) = delete;

    eng::JavaResult FindClass(std::string_view className) override;
    eng::JavaResult NewObject(eng::JavaRef javaClass, std::string_view signature,
                              const std::vector<eng::JavaValue>& args) override;
    eng::JavaResult GetStaticField(eng::JavaRef javaClass, std::string_view name,
                                   std::string_view type) override;
    eng::JavaResult CallStatic(eng::JavaRef javaClass, std::string_view name,
                               std::string_view signature,
                               const std::vector<eng::JavaValue>& args) override;
    eng::JavaResult Call(eng::JavaRef object, std::string_view name, std::string_view signature,
                         const std::vector<eng::JavaValue>& args) override;
    void Release(eng::JavaRef ref) override;

    // References held now.
    std::size_t liveRefs() const;
    // The Java object behind `ref` (null for a released or unknown one), for the host.
    jobject Get(eng::JavaRef ref) const;
    // Holds `local` as a reference of the bridge and lets the local one go.
    eng::JavaRef Adopt(jobject local);

    static std::u16string Utf16(std::string_view utf8);
    static std::string Utf8(std::u16string_view utf16);

private:
    // The arguments as JNI values; strings become new local strings listed in `locals`.
    bool Arguments(std::string_view signature, const std::vector<eng::JavaValue>& args,
                   std::vector<jvalue>& values, std::vector<jobject>& locals, std::string& error);
    // The exception pending now, cleared, as text; empty when none is.
    std::string TakeException();
    eng::JavaResult InvokeFound(jobject target, jmethodID method, bool isStatic,
                                std::string_view signature, const std::vector<jvalue>& values,
                                const std::vector<jobject>& locals);
    eng::JavaResult Invoke(jobject target, jmethodID method, bool isStatic, char result,
                           const jvalue* values);
    jclass ClassOf(eng::JavaRef ref, std::string& error) const;

    JNIEnv& env_;
    std::vector<jobject> refs_;  // reference N is refs_[N - 1]; null once released
    std::vector<std::uint32_t> free_;
};

}  // namespace eng
