#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

// An object on the Java side, held by the bridge until released; the zero reference is null.
struct JavaRef {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(JavaRef, JavaRef) = default;
};

// What goes into a call or comes out of one: an object, a string (made into a Java string
// for the call) or an int (also a boolean, 0 being false).
using JavaValue = std::variant<JavaRef, std::string, std::int32_t>;

// The outcome of one bridge call: its value (the null reference for void and null) or, when
// the call failed or Java threw, the reason.
struct JavaResult {
    JavaValue value;
    std::string error;

    bool ok() const { return error.empty(); }
    // The object the call gave, or null when it gave none.
    JavaRef ref() const {
        const JavaRef* r = std::get_if<JavaRef>(&value);
        return r != nullptr ? *r : JavaRef{};
    }
    static JavaResult Failed(std::string reason) { return {JavaRef{}, std::move(reason)}; }
};

// The way to the Android platform's classes: classes by name ("android.content.Intent"), new
// objects, static fields and static and instance calls, each named with its JNI type signature
// ("(Ljava/lang/String;)Landroid/content/Intent;"). A pending Java exception is cleared and
// comes back as the call's error. Every reference a call gives stays valid until Release.
// The app registers one on the engine's services: JNI on Android, a recorder on the desktop.
class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    virtual JavaResult FindClass(std::string_view className) = 0;
    virtual JavaResult NewObject(JavaRef javaClass, std::string_view signature,
                                 const std::vector<JavaValue>& args) = 0;
    // `type` is the field's JNI type: "Ljava/lang/String;", "I", ...
    virtual JavaResult GetStaticField(JavaRef javaClass, std::string_view name,
                                      std::string_view type) = 0;
    virtual JavaResult CallStatic(JavaRef javaClass, std::string_view name,
                                  std::string_view signature,
                                  const std::vector<JavaValue>& args) = 0;
    virtual JavaResult Call(JavaRef object, std::string_view name, std::string_view signature,
                            const std::vector<JavaValue>& args) = 0;
    virtual void Release(JavaRef ref) = 0;
};

}  // namespace eng
