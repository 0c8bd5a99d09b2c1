/*
 * Answers Java calls from plain C++ state, so share code can run where there is no Java. A call is
 * first written out as a line, then checked for a live reference and an armed failure, then acted
 * out on simple objects. Those objects sit in objects_, which only grows, and live_ maps reference
 * numbers to positions in it, so several references can name one object. The usual path of a share
 * is an intent filled by setAction, setType and putExtra, wrapped by createChooser, and turned
 * into a RecordedShare when startActivity receives the chooser.
 */
#include "platform/android/RecordingAndroidBridge.h"

#include <array>
#include <utility>

namespace eng {

using eng::JavaRef;
using eng::JavaResult;
using eng::JavaValue;

namespace {

// The values Android gives the constants the share uses.
struct Constant {
    std::string_view name;
    std::string_view text;
    std::int32_t number;
};
// A string constant uses text and leaves number at 0; an int constant uses number and leaves text
// empty. GetStaticField picks the side by the type asked for, not by the name.
constexpr std::array<Constant, 4> kConstants{{
    {"ACTION_SEND", "android.intent.action.SEND", 0},
    {"EXTRA_STREAM", "android.intent.extra.STREAM", 0},
    {"EXTRA_TEXT", "android.intent.extra.TEXT", 0},
    {"FLAG_GRANT_READ_URI_PERMISSION", "", 1},
}};

// Matches the name alone, whatever class it was asked of. Null means the name is not in the table,
// which GetStaticField turns into 0 or an empty string.
const Constant* FindConstant(std::string_view name) {
    for (const Constant& c : kConstants) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

// The part after the last slash: "/data/a.png" gives "a.png", a path without a slash comes back
// whole, and one ending in a slash gives an empty name.
std::string FileName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

RecordingAndroidBridge::RecordingAndroidBridge(ShareListener onShare, LineListener onLine)
    : onShare_(std::move(onShare)), onLine_(std::move(onLine)) {}

// Arms a single failure: a second call before it strikes replaces the first, and an empty name
// disarms it. For FindClass the name to give is the class name, for a constructor it is "<init>".
void RecordingAndroidBridge::FailAt(std::string name, std::string error) {
    failName_ = std::move(name);
    failError_ = std::move(error);
}

JavaResult RecordingAndroidBridge::FindClass(std::string_view className) {
    const std::string line = "FindClass " + std::string(className);
    if (auto failed = Failing(className, line)) {
        return *failed;
    }
    // Asking twice for the same class makes two objects and two references, each to be released.
    return Give(Make(Of("class", std::string(className))), line);
}

JavaResult RecordingAndroidBridge::NewObject(JavaRef javaClass, std::string_view signature,
                                             const std::vector<JavaValue>& args) {
    const std::string line = "NewObject " + Describe({javaClass}) + " " + std::string(signature) +
                             (args.empty() ? "" : " " + Describe(args));
    const auto cls = Find(javaClass);
    // A null or released class fails before the armed failure is looked at, so that failure stays
    // armed for a later call.
    if (!cls) {
        calls_.push_back(line);
        return JavaResult::Failed("java.lang.NullPointerException: no class");
    }
    // "<init>" is the name JNI gives constructors; no method name is passed to NewObject, so this
    // is what FailAt has to match.
    if (auto failed = Failing("<init>", line)) {
        return *failed;
    }
    // The new object's kind is the name its class was found under. The name is copied out here,
    // before Make grows objects_ and may move its elements.
    Object object = Of(objects_[*cls].value);
    if (!args.empty()) {
        object.value = Text(args.front());  // a file's path
    }
    return Give(Make(std::move(object)), line);
}

// The type descriptor decides the answer: "I" gives a plain int and no reference, a string or any
// other object gives a new reference. The class reference is only written into the line, not
// checked.
JavaResult RecordingAndroidBridge::GetStaticField(JavaRef javaClass, std::string_view name,
                                                  std::string_view type) {
    const std::string line = "GetStaticField " + Describe({javaClass}) + " " + std::string(name) +
                             " " + std::string(type);
    if (auto failed = Failing(name, line)) {
        return *failed;
    }
    const Constant* constant = FindConstant(name);
    if (type == "I") {
        return Record(line, constant != nullptr ? constant->number : 0);
    }
    if (type == "Ljava/lang/String;") {
        const std::string text = constant != nullptr ? std::string(constant->text) : "";
        return Give(Make(Of("string", text)), line);
    }
    // Any other object: the running activity, for one.
    std::string kind(type.substr(1, type.empty() ? 0 : type.size() - 2));
    // The kind is the descriptor without its leading L and closing semicolon, slashes kept:
    // "Landroid/app/Activity;" gives "android/app/Activity".
    return Give(Make(Of(std::move(kind))), line);
}

JavaResult RecordingAndroidBridge::CallStatic(JavaRef javaClass, std::string_view name,
                                              std::string_view signature,
                                              const std::vector<JavaValue>& args) {
    std::string line = "CallStatic " + Describe({javaClass}) + " " + std::string(name) + " " +
                       std::string(signature) + (args.empty() ? "" : " " + Describe(args));
    if (!Find(javaClass)) {
        calls_.push_back(line);
        return JavaResult::Failed("java.lang.NullPointerException: no class");
    }
    if (auto failed = Failing(name, line)) {
        return *failed;
    }
    // StaticCall takes over the line because the result still has to be appended to it before it
    // is recorded.
    return StaticCall(name, args, std::move(line));
}

JavaResult RecordingAndroidBridge::Call(JavaRef object, std::string_view name,
                                        std::string_view signature,
                                        const std::vector<JavaValue>& args) {
    std::string line = "Call " + Describe({object}) + " " + std::string(name) + " " +
                       std::string(signature) + (args.empty() ? "" : " " + Describe(args));
    const auto self = Find(object);
    if (!self) {
        calls_.push_back(line);
        return JavaResult::Failed("java.lang.NullPointerException: call on null");
    }
    if (auto failed = Failing(name, line)) {
        return *failed;
    }
    // The object goes on as its index rather than its reference, so the reference need not be
    // looked up again.
    return InstanceCall(*self, name, args, std::move(line));
}

// Forgets the reference, not the object: other references to it and a chooser's target index keep
// working. A reference that is not live is ignored, and no line is recorded.
void RecordingAndroidBridge::Release(JavaRef ref) {
    live_.erase(ref.id);
}

JavaResult RecordingAndroidBridge::StaticCall(std::string_view name,
                                              const std::vector<JavaValue>& args,
                                              std::string line) {
    // An argument that was not passed reads as a null reference, which Text turns into an empty
    // string.
    const auto arg = [&](std::size_t i) -> JavaValue {
        return i < args.size() ? args[i] : JavaValue{JavaRef{}};
    };
    if (name == "getUriForFile") {
        // (context, authority, file)
        const auto file = Find(std::get<JavaRef>(arg(2)));
        Object uri = Of("uri");
        uri.file = file ? objects_[*file].value : "";
        uri.value = "content://" + Text(arg(1)) + "/" + FileName(uri.file);
        return Give(Make(std::move(uri)), std::move(line));
    }
    if (name == "parse") {
        Object uri = Of("uri", Text(arg(0)));
        if (uri.value.starts_with("file://")) {
            uri.file = uri.value.substr(7);
        }
        return Give(Make(std::move(uri)), std::move(line));
    }
    // The chooser stores the intent's index, not a copy, so changes made to the intent before
    // startActivity still show in the share.
    if (name == "createChooser") {
        const JavaRef* intent = std::get_if<JavaRef>(&args.front());
        const auto target = intent != nullptr ? Find(*intent) : std::nullopt;
        Object chooser = Of("chooser");
        chooser.title = Text(arg(1));
        chooser.target = target.value_or(objects_.size());
        return Give(Make(std::move(chooser)), std::move(line));
    }
    // Other static methods are written down and answered with a null reference, the same as a void
    // call.
    return Record(std::move(line));
}

JavaResult RecordingAndroidBridge::InstanceCall(std::size_t self, std::string_view name,
                                                const std::vector<JavaValue>& args,
                                                std::string line) {
    // This reference into objects_ holds only while nothing here calls Make, since growing the
    // vector may move its elements. Give adds a reference, not an object.
    Object& object = objects_[self];
    // Text resolves string references too, so a key passed literally and one obtained through
    // GetStaticField compare equal below.
    const std::string first = args.empty() ? "" : Text(args[0]);
    if (name == "startActivity") {
        const JavaRef* chooser = args.empty() ? nullptr : std::get_if<JavaRef>(&args[0]);
        constexpr std::size_t kNone = static_cast<std::size_t>(-1);
        const std::size_t found = chooser != nullptr ? Find(*chooser).value_or(kNone) : kNone;
        // The line is recorded first, so the line listener hears of the call before the share
        // listener hears of the share. An intent started without a chooser is recorded but reports
        // no share.
        JavaResult result = Record(std::move(line));
        if (found != kNone && objects_[found].kind == "chooser") {
            Started(objects_[found]);
        }
        return result;
    }
    if (name == "setAction") {
        object.action = first;
    } else if (name == "setType") {
        object.type = first;
    } else if (name == "addFlags") {
        // Flags add up over calls: 1 and then 2 leaves 3. The argument has to be an int, or
        // std::get throws.
        object.flags |= args.empty() ? 0 : std::get<std::int32_t>(args[0]);
    } else if (name == "putExtra" && args.size() == 2) {
        // Only the text and stream keys are kept; other extras change nothing but still return the
        // intent.
        if (first == "android.intent.extra.TEXT") {
            object.text = Text(args[1]);
        } else if (first == "android.intent.extra.STREAM") {
            const JavaRef* uri = std::get_if<JavaRef>(&args[1]);
            const auto found = uri != nullptr ? Find(*uri) : std::nullopt;
            // The uri's value and file are copied now, so the uri may be released before the share
            // starts. A null or released reference clears both.
            object.streamUri = found ? objects_[*found].value : "";
            object.streamFile = found ? objects_[*found].file : "";
        }
    } else {
        return Record(std::move(line));
    }
    // The intent's builders give back the intent itself.
    return Give(self, std::move(line));
}

void RecordingAndroidBridge::Started(const Object& chooser) {
    if (chooser.target >= objects_.size()) {
        return;
    }
    const Object& intent = objects_[chooser.target];
    // Bit 1 is the number kConstants gives FLAG_GRANT_READ_URI_PERMISSION; the two must stay equal
    // for readGranted to be right.
    RecordedShare share{.title = chooser.title,
                        .type = intent.type,
                        .text = intent.text,
                        .action = intent.action,
                        .streamFile = intent.streamFile,
                        .streamUri = intent.streamUri,
                        .readGranted = (intent.flags & 1) != 0};
    // Stored before the listener runs, so a listener that reads shares() already finds this one.
    shares_.push_back(share);
    if (onShare_) {
        onShare_(share);
    }
}

// Makes a new reference even for an object that has one: if setAction on #2 returns #4, both lead
// to the same object and each counts in liveRefs() until released.
JavaResult RecordingAndroidBridge::Give(std::size_t object, std::string line) {
    const JavaRef ref{nextRef_++};
    live_[ref.id] = object;
    return Record(std::move(line), ref);
}

// A null reference adds nothing to the line, a live one adds " -> #4" and an int adds " -> 1". The
// listener runs before the line joins calls_, so it does not yet see it there.
JavaResult RecordingAndroidBridge::Record(std::string line, JavaValue value) {
    if (const JavaRef* ref = std::get_if<JavaRef>(&value); ref != nullptr && *ref) {
        line += " -> #" + std::to_string(ref->id);
    } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
        line += " -> " + std::to_string(*number);
    }
    if (onLine_) {
        onLine_(line);
    }
    calls_.push_back(std::move(line));
    return {std::move(value), {}};
}

// An empty result tells the caller to go on. On a match the name is cleared, so the failure
// strikes once, and the line ends in " !! " and the error. Callers ask before they make or change
// an object, so a failed call leaves none behind.
std::optional<JavaResult> RecordingAndroidBridge::Failing(std::string_view name,
                                                          const std::string& line) {
    if (failName_.empty() || name != failName_) {
        return std::nullopt;
    }
    failName_.clear();
    std::string failed = line + " !! " + failError_;
    if (onLine_) {
        onLine_(failed);
    }
    calls_.push_back(std::move(failed));
    return JavaResult::Failed(failError_);
}

// Empty for a reference that was released or not given out here. An index found stays valid,
// because objects_ does not shrink.
std::optional<std::size_t> RecordingAndroidBridge::Find(JavaRef ref) const {
    const auto found = live_.find(ref.id);
    if (found == live_.end()) {
        return std::nullopt;
    }
    return found->second;
}

// A reference stands for its object's value, such as a string's text, a file's path or a uri; a
// dead one gives an empty string.
std::string RecordingAndroidBridge::Text(const JavaValue& value) const {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return std::to_string(*number);
    }
    const auto found = Find(std::get<JavaRef>(value));
    return found ? objects_[*found].value : "";
}

std::string RecordingAndroidBridge::Describe(const std::vector<JavaValue>& args) {
    std::string out;
    for (const JavaValue& arg : args) {
        // Works as a "not the first" test because each argument writes at least one character,
        // even an empty string with its two quotes.
        if (!out.empty()) {
            out += ", ";
        }
        if (const auto* text = std::get_if<std::string>(&arg)) {
            out += '"' + *text + '"';
        } else if (const auto* number = std::get_if<std::int32_t>(&arg)) {
            out += std::to_string(*number);
        } else {
            const JavaRef ref = std::get<JavaRef>(arg);
            out += ref ? "#" + std::to_string(ref.id) : "null";
        }
    }
    return out;
}

RecordingAndroidBridge::Object RecordingAndroidBridge::Of(std::string kind, std::string value) {
    Object object;
    object.kind = std::move(kind);
    object.value = std::move(value);
    return object;
}

// Returns the index rather than a pointer, since a later push_back may move the objects.
std::size_t RecordingAndroidBridge::Make(Object object) {
    objects_.push_back(std::move(object));
    return objects_.size() - 1;
}

}  // namespace eng
