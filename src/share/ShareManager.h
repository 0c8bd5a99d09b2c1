#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticInstance.h"

namespace Tessaro {

// Sharing of a failed run: captures the screen into "screenshot.png" in the app's persistent
// data folder at the failed throw (the game-over form shows it), sends it with a text through
// the Android share sheet, and opens the prepared post and message links in the browser. It
// also keeps the store page the rate button opens. The first manager wins and survives scene
// loads. Texts and addresses are the content's (share.json); the defaults here are the game's.
class ShareManager : public eng::Cloneable<ShareManager> {
public:
    static ShareManager* Instance() { return instance_.get(); }

    // Native sharing
    std::string screenshotName = "screenshot.png";
    std::string shareText = "Can you beat my score!!!";
    std::string shareSubject = "Share Via";
    std::string appUrl = "https://play.google.com/store/apps/details?id=com.tessaro.rimblade";
    // Message link
    std::string titterAddress = "https://twitter.com/intent/tweet";
    std::string textToDisplay = "Hey Guys! Check out my score: ";
    std::string tweetLanguage = "en";
    // Post link
    std::string fbAppID = "145634995501895";
    std::string caption = "Check out My New Score: ";
    // At least 200 by 200 pixels; empty shares the post without a picture.
    std::string pictureUrl = "https://tessaro.games/rimblade/share.png";
    std::string description =
        "Enjoy Fun, free games! Challenge yourself or share with friends. Fun and easy to use "
        "games.";
    // The social network's feed dialog, whose path is /dialog/feed.
    std::string feedDialogAddress = "https://www.facebook.com/dialog/feed";
    // On Android: the activity class whose static "currentActivity" is the running activity,
    // and the authority of the app's file provider that hands the picture to other apps.
    std::string playerClass = "com.tessaro.rimblade.RimbladeActivity";
    std::string fileProviderAuthority = "com.tessaro.rimblade.fileprovider";

    int StartOrder() const override { return eng::StartOrder::AppManager; }
    void Awake() override;
    void OnDestroy() override;

    // Captures the frame being drawn into screenshotName in the persistent data folder and
    // keeps its path; without a data folder (the path is then the bare name) or a renderer
    // nothing is captured.
    void CreateScreenshot();
    // The path of the last capture; empty until the first.
    const std::string& ScreenshotPath() const { return screenshotPath_; }

    // The share sheet with the last capture and shareText followed by the store page; the text
    // alone when no readable picture is at ScreenshotPath.
    void NativeShare();
    // Opens the message link, and the post link, in the browser.
    void TwitterShare();
    void FacebookShare();
    const std::string& AppUrl() const { return appUrlProperty_; }

    // The links the two buttons open.
    std::string TwitterLink() const;
    std::string FacebookLink() const;

private:
    void Share(const std::string& text, const std::string& imagePath, const std::string& url,
               const std::string& subject);
    void OpenUrl(const std::string& url);

    static eng::StaticInstance<ShareManager> instance_;
    std::string screenshotPath_;
    std::string appUrlProperty_;
};

}  // namespace Tessaro
