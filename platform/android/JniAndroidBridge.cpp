/*
 * Carries calls from engine code to Java: a call first resolves its JavaRef in the table of global
 * references, then has its signature and arguments checked, then looks the method up and runs it.
 * Objects coming back pass through Adopt, which gives them a slot in refs_ and hands out the
 * slot's number, while Release empties the slot and queues the number in free_ for reuse. Failures
 * travel as text in the JavaResult, and TakeException must run after a JNI call that may throw,
 * before further work with Java. The two text converters at the end replace malformed input with
 * U+FFFD instead of failing.
 */
#include "platform/android/JniAndroidBridge.h"

#include <algorithm>

namespace eng {

using eng::JavaRef;
using eng::JavaResult;
using eng::JavaValue;

namespace {

// The kinds of a method signature: one letter per argument (L for objects and arrays) and the
// result's; false when the signature is not one.
bool Kinds(std::string_view signature, std::string& arguments, char& result) {
    // The shortest signature is three characters, as in "()V". From here "(I[Ljava/lang/String;)V"
    // gives arguments "IL" and result 'V'.
    if (signature.size() < 3 || signature.front() != '(') {
        return false;
    }
    std::size_t i = 1;
    // Reads one type at i, appends its letter and leaves i just past it. The same reader serves
    // the arguments and the result, so both follow one grammar.
    const auto type = [&](std::string& into) {
        std::size_t start = i;
        while (i < signature.size() && signature[i] == '[') {
            ++i;
        }
        if (i >= signature.size()) {
            return false;
        }
        if (signature[i] == 'L') {
            // Jumps over the class name to its ';', so letters inside the name are not taken for
            // types. The step after the append then passes the ';' itself.
            i = signature.find(';', i);
            if (i == std::string_view::npos) {
                return false;
            }
        } else if (std::string_view("ZBCSIJFDV").find(signature[i]) == std::string_view::npos) {
            return false;
        }
        // i has moved past start for an array or a class, and both count as L. A plain primitive
        // leaves i at start and keeps its own letter.
        into += i > start ? 'L' : signature[i];
        ++i;
        return true;
    };
    while (i < signature.size() && signature[i] != ')') {
        if (!type(arguments)) {
            return false;
        }
    }
    if (i >= signature.size()) {
        return false;
    }
    ++i;
    std::string out;
    // The result type has to end exactly where the signature ends, so trailing characters such as
    // in "()VI" are refused.
    if (!type(out) || i != signature.size()) {
        return false;
    }
    result = out.front();
    // The type reader accepts V because a result may be void. An argument may not, so a V among
    // the arguments is turned down here.
    return std::count(arguments.begin(), arguments.end(), 'V') == 0;
}

// JNI looks classes up by slashed names: "java.lang.String" becomes "java/lang/String", and a name
// already slashed passes unchanged.
std::string Dotted(std::string_view name) {
    std::string slashed(name);
    std::replace(slashed.begin(), slashed.end(), '.', '/');
    return slashed;
}

}  // namespace

// Global references keep their Java objects alive until deleted, so those still held go with the
// bridge. Released slots are null and are skipped.
JniAndroidBridge::~JniAndroidBridge() {
    for (jobject ref : refs_) {
        if (ref != nullptr) {
            env_.DeleteGlobalRef(ref);
        }
    }
}

std::size_t JniAndroidBridge::liveRefs() const {
    return static_cast<std::size_t>(
        std::count_if(refs_.begin(), refs_.end(), [](jobject r) { return r != nullptr; }));
}

// Ids start at 1. Id 0 and ids beyond the table give null, just as a released slot does, so
// callers have one case to test.
jobject JniAndroidBridge::Get(JavaRef ref) const {
    return ref.id >= 1 && ref.id <= refs_.size() ? refs_[ref.id - 1] : nullptr;
}

// Takes over the local reference: the caller must not use it afterwards. A null object takes no
// slot and gives a default JavaRef.
JavaRef JniAndroidBridge::Adopt(jobject local) {
    if (local == nullptr) {
        return {};
    }
    jobject global = env_.NewGlobalRef(local);
    env_.DeleteLocalRef(local);
    // Freed numbers are used again before the table grows, so a JavaRef copied before its Release
    // may later name another object and must not be kept.
    if (!free_.empty()) {
        const std::uint32_t id = free_.back();
        free_.pop_back();
        refs_[id - 1] = global;
        return {id};
    }
    refs_.push_back(global);
    // The size after the push is the new slot's number: the first object gets 1, stored at index
    // 0.
    return {static_cast<std::uint32_t>(refs_.size())};
}

// A second release of the same number finds null and does nothing, which keeps the number from
// entering free_ twice and being given to two objects.
void JniAndroidBridge::Release(JavaRef ref) {
    if (jobject held = Get(ref)) {
        env_.DeleteGlobalRef(held);
        refs_[ref.id - 1] = nullptr;
        free_.push_back(ref.id);
    }
}

std::string JniAndroidBridge::TakeException() {
    if (!env_.ExceptionCheck()) {
        return {};
    }
    // The throwable is fetched before clearing, since clearing forgets it, and cleared before the
    // lookups below, since JNI does not allow them while an exception is pending.
    jthrowable thrown = env_.ExceptionOccurred();
    env_.ExceptionClear();
    // This text stands when toString cannot be looked up, throws or returns null.
    std::string text = "a Java exception";
    jclass cls = env_.GetObjectClass(thrown);
    jmethodID toString = env_.GetMethodID(cls, "toString", "()Ljava/lang/String;");
    if (toString != nullptr) {
        auto described = static_cast<jstring>(env_.CallObjectMethod(thrown, toString));
        if (!env_.ExceptionCheck() && described != nullptr) {
            // The length counts UTF-16 units, and the region call copies them into our own buffer,
            // so no string characters have to be released afterwards.
            const jsize length = env_.GetStringLength(described);
            std::u16string utf16(static_cast<std::size_t>(length), u'\0');
            env_.GetStringRegion(described, 0, length, reinterpret_cast<jchar*>(utf16.data()));
            text = Utf8(utf16);
        }
        if (described != nullptr) {
            env_.DeleteLocalRef(described);
        }
    }
    env_.ExceptionClear();  // whatever describing it threw
    env_.DeleteLocalRef(cls);
    env_.DeleteLocalRef(thrown);
    return text;
}

// Null together with a filled error means failure. The cast is not checked, so the reference has
// to hold a Java class, such as one from FindClass.
jclass JniAndroidBridge::ClassOf(JavaRef ref, std::string& error) const {
    jobject cls = Get(ref);
    if (cls == nullptr) {
        error = "no such class reference #" + std::to_string(ref.id);
    }
    return static_cast<jclass>(cls);
}

JavaResult JniAndroidBridge::FindClass(std::string_view className) {
    jclass cls = env_.FindClass(Dotted(className).c_str());
    // The exception is taken before Adopt, because a new global reference may not be made while
    // one is pending.
    if (std::string error = TakeException(); !error.empty()) {
        return JavaResult::Failed(error);
    }
    return {Adopt(cls), {}};
}

JavaResult JniAndroidBridge::NewObject(JavaRef javaClass, std::string_view signature,
                                       const std::vector<JavaValue>& args) {
    std::string error;
    jclass cls = ClassOf(javaClass, error);
    std::vector<jvalue> values;
    std::vector<jobject> locals;
    // The order matters: with no class the arguments are not converted, and the error from ClassOf
    // is the one reported.
    if (cls == nullptr || !Arguments(signature, args, values, locals, error)) {
        return JavaResult::Failed(error);
    }
    JavaResult result;
    // JNI names constructors "<init>", and their signature ends in V although the call yields an
    // object.
    jmethodID constructor = env_.GetMethodID(cls, "<init>", std::string(signature).c_str());
    if (constructor != nullptr) {
        jobject made = env_.NewObjectA(cls, constructor, values.data());
        if (error = TakeException(); error.empty()) {
            result.value = Adopt(made);
        }
    } else {
        error = TakeException();
    }
    // Local references otherwise last until native code returns to Java, so strings made for the
    // arguments are let go after each call, whether or not it succeeded.
    for (jobject local : locals) {
        env_.DeleteLocalRef(local);
    }
    return error.empty() ? result : JavaResult::Failed(error);
}

JavaResult JniAndroidBridge::GetStaticField(JavaRef javaClass, std::string_view name,
                                            std::string_view type) {
    std::string error;
    jclass cls = ClassOf(javaClass, error);
    // A type of one character cannot be an object, so a lone "L" or "[" falls to the refusal
    // below.
    const bool isObject = type.size() > 1 && (type.front() == 'L' || type.front() == '[');
    if (cls != nullptr && !isObject && type != "I") {
        error = "field type " + std::string(type) + " is not offered";
    }
    if (!error.empty()) {
        return JavaResult::Failed(error);
    }
    jfieldID field =
        env_.GetStaticFieldID(cls, std::string(name).c_str(), std::string(type).c_str());
    if (field == nullptr) {
        // A failed lookup leaves its exception pending; taking it supplies the error text and
        // leaves the environment ready for the next call.
        return JavaResult::Failed(TakeException());
    }
    if (isObject) {
        jobject value = env_.GetStaticObjectField(cls, field);
        // A static field holding null succeeds with a default JavaRef, not an error.
        return {Adopt(value), {}};
    }
    return {static_cast<std::int32_t>(env_.GetStaticIntField(cls, field)), {}};
}

JavaResult JniAndroidBridge::CallStatic(JavaRef javaClass, std::string_view name,
                                        std::string_view signature,
                                        const std::vector<JavaValue>& args) {
    std::string error;
    jclass cls = ClassOf(javaClass, error);
    std::vector<jvalue> values;
    std::vector<jobject> locals;
    if (cls == nullptr || !Arguments(signature, args, values, locals, error)) {
        return JavaResult::Failed(error);
    }
    jmethodID method =
        env_.GetStaticMethodID(cls, std::string(name).c_str(), std::string(signature).c_str());
    // The method may be null here with its exception still pending; InvokeFound turns that into
    // the error. The class itself is the target of a static call.
    return InvokeFound(cls, method, true, signature, values, locals);
}

JavaResult JniAndroidBridge::Call(JavaRef object, std::string_view name, std::string_view signature,
                                  const std::vector<JavaValue>& args) {
    jobject target = Get(object);
    std::string error;
    std::vector<jvalue> values;
    std::vector<jobject> locals;
    if (target == nullptr) {
        return JavaResult::Failed("call of " + std::string(name) + " on a null object");
    }
    if (!Arguments(signature, args, values, locals, error)) {
        return JavaResult::Failed(error);
    }
    // The lookup starts from the object's own class, so the caller needs no class reference and
    // inherited methods are found too.
    jclass cls = env_.GetObjectClass(target);
    jmethodID method =
        env_.GetMethodID(cls, std::string(name).c_str(), std::string(signature).c_str());
    // Deleting a local reference is among the few JNI calls allowed with an exception pending, so
    // a failed lookup's exception lasts until InvokeFound. The method id stays usable because the
    // target keeps its class loaded.
    env_.DeleteLocalRef(cls);
    return InvokeFound(target, method, false, signature, values, locals);
}

// Calls a method looked up just before (a failed lookup's exception becomes the error) and
// lets the call's argument objects go.
JavaResult JniAndroidBridge::InvokeFound(jobject target, jmethodID method, bool isStatic,
                                         std::string_view signature,
                                         const std::vector<jvalue>& values,
                                         const std::vector<jobject>& locals) {
    const JavaResult result =
        method != nullptr ? Invoke(target, method, isStatic,
                                   signature.back() == ';' ? 'L' : signature.back(), values.data())
                          : JavaResult::Failed(TakeException());
    // The argument strings have to outlive the call that receives them, so they are deleted only
    // now.
    for (jobject local : locals) {
        env_.DeleteLocalRef(local);
    }
    return result;
}

JavaResult JniAndroidBridge::Invoke(jobject target, jmethodID method, bool isStatic, char result,
                                    const jvalue* values) {
    // For a static call the target is the class; for other calls this pointer is not used.
    auto* cls = static_cast<jclass>(target);
    // A void call succeeds with this default reference as its value.
    JavaValue value = JavaRef{};
    switch (result) {
        case 'V':
            isStatic ? env_.CallStaticVoidMethodA(cls, method, values)
                     : env_.CallVoidMethodA(target, method, values);
            break;
        case 'I':
            value =
                static_cast<std::int32_t>(isStatic ? env_.CallStaticIntMethodA(cls, method, values)
                                                   : env_.CallIntMethodA(target, method, values));
            break;
        case 'Z':
            // Booleans come back as integers 0 or 1, matching how they are passed in.
            value = static_cast<std::int32_t>(
                isStatic ? env_.CallStaticBooleanMethodA(cls, method, values)
                         : env_.CallBooleanMethodA(target, method, values));
            break;
        default: {
            jobject got = isStatic ? env_.CallStaticObjectMethodA(cls, method, values)
                                   : env_.CallObjectMethodA(target, method, values);
            // After a throw the returned object means nothing, and Adopt could not make a global
            // reference with the exception pending.
            if (!env_.ExceptionCheck()) {
                value = Adopt(got);
            }
        }
    }
    // One check covers all the result kinds: a number stored above by a call that threw is dropped
    // in favour of the error.
    if (std::string error = TakeException(); !error.empty()) {
        return JavaResult::Failed(error);
    }
    return {std::move(value), {}};
}

bool JniAndroidBridge::Arguments(std::string_view signature, const std::vector<JavaValue>& args,
                                 std::vector<jvalue>& values, std::vector<jobject>& locals,
                                 std::string& error) {
    std::string kinds;
    char result = 0;
    // Results are limited to void, objects, int and boolean, the kinds Invoke handles. A
    // well-formed "()J" is therefore refused before Java is touched.
    if (!Kinds(signature, kinds, result) ||
        std::string_view("VLIZ").find(result) == std::string_view::npos) {
        error = "signature " + std::string(signature) + " is not offered";
        return false;
    }
    // The counts must agree before the loop, which indexes kinds and args together.
    if (kinds.size() != args.size()) {
        error = std::string(signature) + " takes " + std::to_string(kinds.size()) +
                " arguments, not " + std::to_string(args.size());
        return false;
    }
    values.resize(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        const JavaValue& arg = args[i];
        jvalue& v = values[i];
        if (kinds[i] == 'I' && std::holds_alternative<std::int32_t>(arg)) {
            v.i = std::get<std::int32_t>(arg);
        } else if (kinds[i] == 'Z' && std::holds_alternative<std::int32_t>(arg)) {
            v.z = std::get<std::int32_t>(arg) != 0 ? JNI_TRUE : JNI_FALSE;
        } else if (kinds[i] == 'L' && std::holds_alternative<JavaRef>(arg)) {
            // The global reference is lent to the call and stays out of locals, since the bridge
            // still owns it. An unknown or released reference goes over as a Java null.
            v.l = Get(std::get<JavaRef>(arg));
        } else if (kinds[i] == 'L' && std::holds_alternative<std::string>(arg)) {
            // NewString takes UTF-16, whereas JNI's own UTF-8 calls expect a modified form that
            // encodes characters above U+FFFF differently.
            const std::u16string text = Utf16(std::get<std::string>(arg));
            v.l = env_.NewString(reinterpret_cast<const jchar*>(text.data()),
                                 static_cast<jsize>(text.size()));
            if (v.l == nullptr) {
                error = TakeException();
                return false;
            }
            locals.push_back(v.l);
        } else {
            error =
                "argument " + std::to_string(i + 1) + " does not match " + std::string(signature);
            return false;
        }
    }
    return true;
}

std::u16string JniAndroidBridge::Utf16(std::string_view utf8) {
    // The length of the sequence a lead byte starts (0 for a byte that cannot lead one), the
    // bits it carries, and the least code point of that length (shorter forms are not text).
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    std::u16string out;
    // Enough for any input: a sequence never yields more UTF-16 units than it has bytes, even when
    // each bad byte becomes one U+FFFD.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = byte < 0x80             ? 1
                                   : (byte & 0xe0) == 0xc0 ? 2
                                   : (byte & 0xf0) == 0xe0 ? 3
                                   : (byte & 0xf8) == 0xf0 ? 4
                                                           : 0;
        // The whole sequence must fit in the text before its later bytes are read, so one cut off
        // at the end is refused without reading past it.
        bool valid = length > 0 && i + length <= utf8.size();
        // The shift strips the length marker from the lead byte: for C3 A9 the mask is 1f, leaving
        // 3, and the next byte's 29 makes it E9.
        char32_t code = length == 1 ? byte : byte & (0x7fu >> length);
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xc0) == 0x80;
            code = (code << 6) | (next & 0x3fu);
        }
        // Refuses overlong forms, values beyond Unicode and encoded surrogates. C0 80 decodes to
        // 0, below the least 0x80 for two bytes, and so ends up as two U+FFFD.
        valid =
            valid && code >= kLeast[length] && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
        if (!valid) {
            out += u'\ufffd';
            // Only one byte is skipped, so a good character right after a broken lead byte is
            // still read.
            ++i;
            continue;
        }
        // Characters beyond 16 bits become a surrogate pair: U+1F600 less 0x10000 is F600, whose
        // upper ten bits 3D give D83D and lower ten bits 200 give DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<char16_t>(0xd800 + (code >> 10));
            out += static_cast<char16_t>(0xdc00 + (code & 0x3ff));
        } else {
            out += static_cast<char16_t>(code);
        }
        i += length;
    }
    return out;
}

std::string JniAndroidBridge::Utf8(std::u16string_view utf16) {
    std::string out;
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t code = utf16[i];
        // A high surrogate counts only with a low one right behind it: D83D DE00 joins to 1F600,
        // and the extra step keeps the low half from being read again.
        if (code >= 0xd800 && code <= 0xdbff && i + 1 < utf16.size() && utf16[i + 1] >= 0xdc00 &&
            utf16[i + 1] <= 0xdfff) {
            code = 0x10000 + ((code - 0xd800) << 10) + (utf16[i + 1] - 0xdc00);
            ++i;
        } else if (code >= 0xd800 && code <= 0xdfff) {
            // Half a pair on its own has no UTF-8 form, so it becomes the replacement character.
            code = 0xfffd;
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xc0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3f));
        } else if (code < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: FFFD is written as EF BF BD.
            out += static_cast<char>(0xe0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        } else {
            // Reached only by joined pairs: 1F600 splits into 0, 1F, 18 and 0, written as F0 9F 98
            // 80.
            out += static_cast<char>(0xf0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        }
    }
    return out;
}

}  // namespace eng
