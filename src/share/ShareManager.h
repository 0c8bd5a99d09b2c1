#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tessaro {

// Sharing of a failed run: captures the screen into "screenshot.png" in the app's persistent
// data folder at the failed throw, for the game-over form to show. The share sheet and the
// social links are only counted for now. The first manager wins and survives scene loads.
class ShareManager : public eng::Cloneable<ShareManager> {
public:
    static ShareManager* Instance() { return instance_.get(); }

    std::string screenshotName = "screenshot.png";
    // The game's store page: rated from the menu screen and sent along with every share.
    std::string appUrl = "https://play.google.com/store/apps/details?id=com.tessaro.rimblade";

    int StartOrder() const override { return eng::StartOrder::AppManager; }
    void Awake() override;
    void OnDestroy() override;

    // Captures the frame being drawn into screenshotName in the persistent data folder and
    // keeps its path; without a data folder (the path is then the bare name) or a renderer
    // nothing is captured.
    void CreateScreenshot();
    const std::string& ScreenshotPath() const { return screenshotPath_; }
    int screenshotRequests() const { return screenshotRequests_; }

    // The share sheet with the last screenshot, and the social post link; for now only
    // counted.
    void NativeShare() { ++nativeShareRequests_; }
    void FacebookShare() { ++facebookShareRequests_; }
    const std::string& AppUrl() const { return appUrl; }
    int nativeShareRequests() const { return nativeShareRequests_; }
    int facebookShareRequests() const { return facebookShareRequests_; }

private:
    static eng::Ref<ShareManager> instance_;
    std::string screenshotPath_;
    int screenshotRequests_ = 0;
    int nativeShareRequests_ = 0;
    int facebookShareRequests_ = 0;
};

}  // namespace Tessaro
