#pragma once

// The screens the ad networks put up, as the game's engine service ads::AdPresenter: a
// full-screen advertisement over everything else, and a banner strip.
//
// A full-screen ad says it is an advertisement, names its network and format, and has a close
// button (AdCloseBtn); pressing the advert itself (AdBodyBtn) counts as a click. A rewarded
// video counts down first: the reward is earned only when the countdown completes, and closing
// before that closes without it. A screen asked for while another shows waits its turn and opens
// once the one before it has gone.
//
// The banner strip is kept thin so that at the top of a portrait screen it stays above the HUD's
// level and coin labels. A custom spot puts its top edge that many points below the screen's top.
//
// The screens live on an object that survives scene loads (the ad manager's) and register as
// the engine's presenter while they exist. Every report runs on the main thread, from the frame
// step or the button press that caused it, never inside Open().

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteAtlas.h"
#include "src/ads/sdk/AdPresenter.h"

namespace eng {
class GameObject;
class Scene;
class Text;
}  // namespace eng

class AdScreen : public eng::Cloneable<AdScreen>, public ads::AdPresenter {
public:
    // Drawn over every other canvas of the game.
    static constexpr int kSortingOrder = 1000;
    static constexpr float kBannerStrip = 60.0f;  // canvas pixels
    // Canvas pixels per density-independent point of the banner's custom spot.
    static constexpr float kPixelsPerPoint = 3.0f;

    // Builds the screens under `parent` (an object at the canvas origin), all hidden.
    static AdScreen& Build(eng::Scene& scene, eng::GameObject& parent,
                           const eng::SpriteAtlas* atlas = nullptr);
    // The screens presenting the engine's adverts, or nullptr when none do (no presenter, or
    // one of another kind).
    static AdScreen* Of(eng::Engine& engine);
    // Portrait while the window is at least as tall as it is wide.
    static ads::ScreenOrientation OrientationOf(int windowWidth, int windowHeight);

    AdScreen() = default;
    AdScreen(const AdScreen& other);

    // ads::AdPresenter
    ads::AdScreenId Open(const ads::AdScreenRequest& request,
                         ads::AdScreenReports reports) override;
    void Close(ads::AdScreenId screen) override;
    ads::ScreenOrientation Orientation() const override;

    // The runner's `orientation` command: the orientation reported from now on, whatever the
    // window's shape; nullopt goes back to the window's.
    void ForceOrientation(std::optional<ads::ScreenOrientation> orientation) {
        forcedOrientation_ = orientation;
    }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void CloseBtn();
    void AdBodyBtn();

    // The full-screen ad on screen, if any.
    struct Showing {
        ads::AdNetwork network;
        ads::AdFormat format;
        float countdownLeft;  // seconds before the reward; 0 once earned or without one
        bool rewardEarned;
    };
    std::optional<Showing> showing() const;
    std::size_t waiting() const { return waiting_.size(); }
    // The network whose banner strip shows, if one does.
    std::optional<ads::AdNetwork> bannerShowing() const;

    // The widgets, set by Build.
    eng::Ref<eng::GameObject> fullScreen;
    eng::Ref<eng::GameObject> banner;
    eng::Ref<eng::Text> networkTxt;
    eng::Ref<eng::Text> countdownTxt;
    eng::Ref<eng::Text> bannerTxt;

    void RemapRefs(const eng::CloneMap& map) override;

private:
    struct Screen {
        ads::AdScreenId id = 0;
        ads::AdScreenRequest request;
        ads::AdScreenReports reports;
    };

    void OpenNext();
    void ShowFullScreen();
    void ShowCountdown();
    void PlaceBanner(const ads::AdScreenRequest& request);
    void HideFullScreen();

    ads::AdScreenId lastId_ = 0;
    std::deque<Screen> waiting_;
    std::optional<Screen> current_;
    std::optional<Screen> banner_;
    // Screens opened in this frame report `opened` at the next frame step, not inside Open().
    bool openedPending_ = false;
    float countdownLeft_ = 0.0f;
    bool earned_ = false;
    std::optional<ads::ScreenOrientation> forcedOrientation_;
    bool registered_ = false;
};
