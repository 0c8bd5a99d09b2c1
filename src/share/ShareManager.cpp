#include "src/share/ShareManager.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/android/AndroidBridge.h"
#include "engine/core/Engine.h"
#include "engine/render/IRenderer.h"
#include "src/share/PersistentDataFolder.h"
#include "src/share/UrlEscape.h"
#include "src/ui/UrlOpener.h"

namespace Tessaro {
namespace {

using eng::AndroidBridge;
using eng::JavaRef;
using eng::JavaResult;
using eng::JavaValue;

constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kString = "Ljava/lang/String;";
constexpr const char* kActivity = "Landroid/app/Activity;";
constexpr const char* kIntentOfString = "(Ljava/lang/String;)Landroid/content/Intent;";

// One run of bridge calls: keeps every reference it is given and lets them all go at the end;
// after the first failure it makes no further call, so the share is abandoned where it failed.
class BridgeCalls {
public:
    explicit BridgeCalls(AndroidBridge& bridge) : bridge_(bridge) {}
    ~BridgeCalls() {
        for (const JavaRef ref : held_) {
            bridge_.Release(ref);
        }
    }
    BridgeCalls(const BridgeCalls&) = delete;
    BridgeCalls& operator=(const BridgeCalls&) = delete;

    JavaRef Class(std::string_view name) {
        return Ref(failed() ? JavaResult{} : bridge_.FindClass(name));
    }
    JavaRef New(JavaRef javaClass, std::string_view signature, std::vector<JavaValue> args = {}) {
        return Ref(failed() ? JavaResult{} : bridge_.NewObject(javaClass, signature, args));
    }
    JavaValue Static(JavaRef javaClass, std::string_view name, std::string_view type) {
        return Keep(failed() ? JavaResult{} : bridge_.GetStaticField(javaClass, name, type));
    }
    JavaRef StaticRef(JavaRef javaClass, std::string_view name, std::string_view type) {
        return Ref(failed() ? JavaResult{} : bridge_.GetStaticField(javaClass, name, type));
    }
    JavaRef CallStatic(JavaRef javaClass, std::string_view name, std::string_view signature,
                       std::vector<JavaValue> args) {
        return Ref(failed() ? JavaResult{} : bridge_.CallStatic(javaClass, name, signature, args));
    }
    JavaRef Call(JavaRef object, std::string_view name, std::string_view signature,
                 std::vector<JavaValue> args) {
        return Ref(failed() ? JavaResult{} : bridge_.Call(object, name, signature, args));
    }

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    JavaValue Keep(JavaResult result) {
        if (!result.ok()) {
            error_ = std::move(result.error);
        } else if (const JavaRef ref = result.ref()) {
            held_.push_back(ref);
        }
        return std::move(result.value);
    }
    JavaRef Ref(JavaResult result) {
        const JavaValue value = Keep(std::move(result));
        const JavaRef* ref = std::get_if<JavaRef>(&value);
        return ref != nullptr ? *ref : JavaRef{};
    }

    AndroidBridge& bridge_;
    std::vector<JavaRef> held_;
    std::string error_;
};

// A picture another app can be given: a file that is there and can be read.
bool Readable(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    return std::ifstream(path, std::ios::binary).good();
}

}  // namespace

eng::StaticInstance<ShareManager> ShareManager::instance_;

void ShareManager::Awake() {
    if (instance_ && instance_.get() != this && !instance_->isDestroying()) {
        DestroyImmediate(gameObject());
    } else {
        instance_ = this;
        DontDestroyOnLoad(gameObject());
    }
    appUrlProperty_ = appUrl;
}

void ShareManager::OnDestroy() {
    if (instance_.get() == this) {
        instance_ = nullptr;
    }
}

void ShareManager::CreateScreenshot() {
    const auto* folder = engine().Services().Get<PersistentDataFolder>();
    auto* renderer = engine().Services().Get<eng::IRenderer>();
    screenshotPath_ = folder != nullptr ? (folder->path / screenshotName).string() : screenshotName;
    if (folder == nullptr || renderer == nullptr) {
        return;  // no folder of the player's to write into, or nothing that draws
    }
    // The frame being drawn now, at the screen's own size; each capture replaces the last.
    renderer->RequestCapture(screenshotPath_, 1.0f);
}

void ShareManager::NativeShare() {
    Share(shareText, screenshotPath_, appUrlProperty_, shareSubject);
}

// The system share sheet, by the Android calls below. The picture goes as a content address
// of the app's file provider with a read grant, as Android hands files to other apps only so;
// without a readable picture (no capture yet, a failed one) the text goes alone.
void ShareManager::Share(const std::string& text, const std::string& imagePath,
                         const std::string& url, const std::string& subject) {
    auto* bridge = engine().Services().Get<AndroidBridge>();
    if (bridge == nullptr) {
        return;  // nowhere to share to
    }
    const bool withPicture = Readable(imagePath);
    BridgeCalls java(*bridge);
    // 1. A new intent, 2. to send.
    const JavaRef intentClass = java.Class(kIntent);
    const JavaRef intent = java.New(intentClass, "()V");
    java.Call(intent, "setAction", kIntentOfString,
              {java.Static(intentClass, "ACTION_SEND", kString)});
    JavaRef activity;
    if (withPicture) {
        // 3. The picture's content address from the app's file provider (which needs the
        // running activity, read here rather than in step 7), 4. as the stream, with a read
        // grant for the app the player picks.
        const JavaRef file =
            java.New(java.Class("java.io.File"), "(Ljava/lang/String;)V", {imagePath});
        activity = java.StaticRef(java.Class(playerClass), "currentActivity", kActivity);
        const JavaRef uri = java.CallStatic(
            java.Class("androidx.core.content.FileProvider"), "getUriForFile",
            "(Landroid/content/Context;Ljava/lang/String;Ljava/io/File;)Landroid/net/Uri;",
            {activity, fileProviderAuthority, file});
        java.Call(intent, "putExtra",
                  "(Ljava/lang/String;Landroid/os/Parcelable;)Landroid/content/Intent;",
                  {java.Static(intentClass, "EXTRA_STREAM", kString), uri});
        java.Call(intent, "addFlags", "(I)Landroid/content/Intent;",
                  {java.Static(intentClass, "FLAG_GRANT_READ_URI_PERMISSION", "I")});
    }
    // 5. The kind of content, 6. the text with the store page.
    java.Call(intent, "setType", kIntentOfString,
              {std::string(withPicture ? "image/png" : "text/plain")});
    java.Call(intent, "putExtra", "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;",
              {java.Static(intentClass, "EXTRA_TEXT", kString), text + "  " + url});
    // 7. The running activity, 8. the chooser titled `subject`, 9. shown by the activity.
    if (!withPicture) {
        activity = java.StaticRef(java.Class(playerClass), "currentActivity", kActivity);
    }
    const JavaRef chooser = java.CallStatic(
        intentClass, "createChooser",
        "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;",
        {intent, subject});
    java.Call(activity, "startActivity", "(Landroid/content/Intent;)V", {chooser});
    if (java.failed()) {
        engine().log().Log("The share was abandoned: " + java.error());
    }
}

void ShareManager::TwitterShare() {
    OpenUrl(TwitterLink());
}

void ShareManager::FacebookShare() {
    OpenUrl(FacebookLink());
}

std::string ShareManager::TwitterLink() const {
    // The separator is "&amp;" itself, as the message network has always been sent it.
    return titterAddress + "?text=" + EscapeUrl(textToDisplay) +
           "&amp;lang=" + EscapeUrl(tweetLanguage);
}

std::string ShareManager::FacebookLink() const {
    // Plain concatenation: caption and description go in as they are.
    std::string link = feedDialogAddress + "?app_id=" + fbAppID + "&link=" + appUrl;
    if (!pictureUrl.empty()) {
        link += "&picture=" + pictureUrl;
    }
    return link + "&caption=" + caption + "&description=" + description;
}

void ShareManager::OpenUrl(const std::string& url) {
    if (UrlOpener* browser = engine().Services().Get<UrlOpener>()) {
        browser->OpenURL(url);
    }
}

}  // namespace Tessaro
