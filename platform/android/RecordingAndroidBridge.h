#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/android/AndroidBridge.h"

namespace eng {

// What a share sheet was opened with, as the recording bridge saw the intent built.
struct RecordedShare {
    std::string title;
    std::string type;
    std::string text;
    std::string action;
    std::string streamFile;  // the picture's file; empty when the text went alone
    std::string streamUri;   // the address it went as
    bool readGranted = false;
};

// The desktop's Android bridge: no Java anywhere. Every call is written down as one line, with
// references as #N in the order they were given, strings quoted and ints plain:
//   FindClass android.content.Intent -> #1
//   NewObject #1 ()V -> #2
//   GetStaticField #1 ACTION_SEND Ljava/lang/String; -> #3
//   Call #2 setAction (Ljava/lang/String;)Landroid/content/Intent; #3 -> #4
// and it keeps just enough of the objects (intents, files, file-provider addresses, choosers)
// to tell, when an activity is started with a chooser, what the share sheet would show.
class RecordingAndroidBridge final : public eng::AndroidBridge {
public:
    using ShareListener = std::function<void(const RecordedShare&)>;
    using LineListener = std::function<void(const std::string&)>;

    explicit RecordingAndroidBridge(ShareListener onShare = {}, LineListener onLine = {});

    eng::JavaResult FindClass(std::string_view className) override;
    eng::JavaResult NewObject(eng::JavaRef javaClass, std::string_view signature,
                                  const std::vector<eng::JavaValue>& args) override;
    eng::JavaResult GetStaticField(eng::JavaRef javaClass, std::string_view name,
                                       std::string_view type) override;
    eng::JavaResult CallStatic(eng::JavaRef javaClass, std::string_view name,
                                   std::string_view signature,
                                   const std::vector<eng::JavaValue>& args) override;
    eng::JavaResult Call(eng::JavaRef object, std::string_view name,
                             std::string_view signature,
                             const std::vector<eng::JavaValue>& args) override;
    void Release(eng::JavaRef ref) override;

    // The first call of the method or field named `name` from now on fails with `error`, as a
    // Java exception would make it; nothing is recorded as done for it.
    void FailAt(std::string name, std::string error);

    const std::vector<std::string>& calls() const { return calls_; }
    const std::vector<RecordedShare>& shares() const { return shares_; }
    // References given and not yet released.
    std::size_t liveRefs() const { return live_.size(); }

private:
    struct Object {
        std::string kind;   // "class", "string", "uri", "chooser", or the class of an object
        std::string value;  // a class's name, a string's text, a file's path, a uri
        std::string file;   // a uri's file
        // An intent's content.
        std::string action, type, text, streamUri, streamFile;
        std::int32_t flags = 0;
        // A chooser's intent (an index into objects_) and title.
        std::size_t target = 0;
        std::string title;
    };

    // Records `line` ending in the reference given for `object`.
    eng::JavaResult Give(std::size_t object, std::string line);
    // Records `line` with the call's value (nothing for void).
    eng::JavaResult Record(std::string line, eng::JavaValue value = eng::JavaRef{});
    std::optional<eng::JavaResult> Failing(std::string_view name, const std::string& line);
    std::optional<std::size_t> Find(eng::JavaRef ref) const;
    std::string Text(const eng::JavaValue& value) const;
    static std::string Describe(const std::vector<eng::JavaValue>& args);
    static Object Of(std::string kind, std::string value = {});
    std::size_t Make(Object object);
    eng::JavaResult StaticCall(std::string_view name,
                                   const std::vector<eng::JavaValue>& args, std::string line);
    eng::JavaResult InstanceCall(std::size_t self, std::string_view name,
                                     const std::vector<eng::JavaValue>& args, std::string line);
    void Started(const Object& chooser);

    ShareListener onShare_;
    LineListener onLine_;
    std::vector<Object> objects_;
    std::map<std::uint32_t, std::size_t> live_;  // reference -> object
    std::uint32_t nextRef_ = 1;
    std::string failName_, failError_;
    std::vector<std::string> calls_;
    std::vector<RecordedShare> shares_;
};

}  // namespace eng
