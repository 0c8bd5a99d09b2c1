/*
 * Presents ads on a canvas of its own: one banner strip and one full-screen ad at a time, with
 * further full-screen requests waiting in a queue. Build makes the widgets and Awake registers the
 * screen as the presenter. Open stores a request with its reports, OpenNext makes the oldest
 * waiting one current, and Update reports the opening and runs the reward countdown. Reports may
 * call back into Open or Close, so each is taken out of the stored state before it is called.
 */
#include "src/ads/AdScreen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/IRenderer.h"
#include "engine/render/Letterbox.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "src/ui/ScreenColors.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

using screen_colors::kGold;
using screen_colors::kInk;

constexpr Vec2 kCanvasSize{eng::Letterbox::kCanvasWidth, eng::Letterbox::kCanvasHeight};
constexpr Vec2 kCentre{kCanvasSize.x * 0.5f, kCanvasSize.y * 0.5f};
constexpr Color kShade{0.02f, 0.02f, 0.06f, 1.0f};
constexpr Color kPosterFallback{0.24f, 0.2f, 0.56f, 1.0f};
constexpr Color kStrip{0.07f, 0.08f, 0.16f, 0.96f};
constexpr Color kBadge{1.0f, 0.78f, 0.18f, 1.0f};
// Shared by the badge, its label and the close button, which keeps them in one row.
constexpr float kTagY = 1790.0f;

// The names the player reads on the screens.
const char* NetworkTitle(ads::AdNetwork network) {
    // With no default case a compiler can warn when a network is added without a title. The return
    // after the switch serves a value outside the enumerators.
    switch (network) {
        case ads::AdNetwork::Facebook:
            return "FACEBOOK";
        case ads::AdNetwork::Google:
            return "GOOGLE";
        case ads::AdNetwork::Veltra:
            return "VELTRA";
    }
    return "";
}

const char* FormatTitle(ads::AdFormat format) {
    switch (format) {
        case ads::AdFormat::Banner:
            return "BANNER";
        case ads::AdFormat::Interstitial:
            return "INTERSTITIAL";
        case ads::AdFormat::Rewarded:
            return "REWARDED VIDEO";
        case ads::AdFormat::Video:
            return "VIDEO";
    }
    return "";
}

// Holds the scene by reference and the atlas by plain pointer, so it is meant for use during a
// build only, as a local of Build.
class Widgets {
public:
    Widgets(eng::Scene& scene, const eng::SpriteAtlas* atlas) : scene_(scene), atlas_(atlas) {}

    // The centre is a place on the canvas, not an offset from the parent: the close button and the
    // icon inside it are given the same one.
    GameObject& Node(std::string name, GameObject& parent, Vec2 centre, Vec2 size) {
        GameObject& object = scene_.CreateObject(std::move(name), &parent);
        object.transform().SetPosition(eng::Vec3(centre, 0.0f));
        object.AddComponent<eng::UiRect>(size);
        return object;
    }
    eng::Image& Picture(GameObject& object, const char* sprite, Color color) {
        auto& image = object.AddComponent<eng::Image>();
        // Without an atlas, or when the name is not in it, the image keeps an empty sprite and
        // only the colour is set. BuildFullScreen tests for this to recolour the poster.
        if (atlas_ != nullptr) {
            if (const eng::Sprite* found = atlas_->Find(sprite)) {
                image.sprite = *found;
            }
        }
        image.color = color;
        return image;
    }
    eng::Text& Label(std::string name, GameObject& parent, Vec2 centre, Vec2 size, std::string text,
                     int fontSize, Color color = Color::White()) {
        auto& label = Node(std::move(name), parent, centre, size).AddComponent<eng::Text>();
        label.text = std::move(text);
        label.fontSize = fontSize;
        label.color = color;
        // A size of 60 gets an outline of 6, one of 42 gets 3. The dark labels on the badges set
        // it back to 0 after this call.
        label.outline = fontSize >= 50 ? 6 : 3;
        label.outlineColor = kInk;
        return label;
    }

private:
    eng::Scene& scene_;
    const eng::SpriteAtlas* atlas_;
};

void BuildFullScreen(Widgets& w, GameObject& root, AdScreen& screen) {
    GameObject& full = w.Node("adScreenUI", root, kCentre, kCanvasSize);
    screen.fullScreen = &full;
    // Takes every press that misses its buttons, so nothing of the game under it is pressed.
    w.Picture(w.Node("AdShade", full, kCentre, kCanvasSize), "white", kShade).raycastTarget = true;
    w.Picture(w.Node("AdBadge", full, {470.0f, kTagY}, {560.0f, 100.0f}), "white", kBadge);
    w.Label("AdTag", full, {470.0f, kTagY}, {560.0f, 100.0f}, "ADVERTISEMENT", 60, kInk).outline =
        0;
    // Left empty here; ShowFullScreen writes the network and format for each request.
    screen.networkTxt = &w.Label("AdNetworkTxt", full, {540.0f, 1680.0f}, {960.0f, 70.0f}, "", 42);
    GameObject& body = w.Node("AdBodyBtn", full, {540.0f, 990.0f}, {840.0f, 1120.0f});
    eng::Image& poster = w.Picture(body, "ad_poster", Color::White());
    if (!poster.sprite.Valid()) {
        poster.color = kPosterFallback;  // without the art, a plain card
    }
    w.Label("AdTitle", body, {540.0f, 1450.0f}, {800.0f, 110.0f}, "ORBIT CHEF", 92, kGold);
    w.Label("AdPitch", body, {540.0f, 1360.0f}, {800.0f, 70.0f}, "COOK AMONG THE STARS", 44);
    body.AddComponent<eng::Button>().onClick.Add(screen, &AdScreen::AdBodyBtn);
    screen.countdownTxt =
        &w.Label("AdCountdownTxt", full, {540.0f, 330.0f}, {900.0f, 90.0f}, "", 60, kGold);
    GameObject& close = w.Node("AdCloseBtn", full, {960.0f, kTagY}, {130.0f, 130.0f});
    w.Picture(close, "button_round_grey", Color::White());
    w.Picture(w.Node("Icon", close, {960.0f, kTagY}, {70.0f, 70.0f}), "icon_close", Color::White())
        .preserveAspect = true;
    close.AddComponent<eng::Button>().onClick.Add(screen, &AdScreen::CloseBtn);
    // Hidden until ShowFullScreen turns it on for the first request.
    full.SetActive(false);
}

void BuildBanner(Widgets& w, GameObject& root, AdScreen& screen) {
    // Half a strip below the upper edge, so the strip touches the top of the canvas. PlaceBanner
    // moves it for each request.
    const float y = kCanvasSize.y - AdScreen::kBannerStrip * 0.5f;
    GameObject& strip =
        w.Node("adBannerUI", root, {kCentre.x, y}, {kCanvasSize.x, AdScreen::kBannerStrip});
    screen.banner = &strip;
    w.Picture(strip, "white", kStrip);
    w.Picture(w.Node("AdBannerBadge", strip, {58.0f, y}, {76.0f, 42.0f}), "white", kBadge);
    w.Label("AdBannerTag", strip, {58.0f, y}, {76.0f, 42.0f}, "AD", 30, kInk).outline = 0;
    screen.bannerTxt =
        &w.Label("AdBannerTxt", strip, {590.0f, y}, {880.0f, AdScreen::kBannerStrip}, "", 30);
    strip.SetActive(false);
}

}  // namespace

AdScreen& AdScreen::Build(eng::Scene& scene, GameObject& parent, const eng::SpriteAtlas* atlas) {
    Widgets w(scene, atlas);
    GameObject& root = scene.CreateObject("AdScreen", &parent);
    root.AddComponent<eng::UiRect>(kCanvasSize, Vec2{0.0f, 0.0f});
    root.AddComponent<eng::Canvas>().sortingOrder = kSortingOrder;
    // Needed before the two builders run: they store their widgets in it and bind the buttons to
    // it.
    auto& screen = root.AddComponent<AdScreen>();
    // The full-screen ad after the banner, so it is drawn over it.
    BuildBanner(w, root, screen);
    BuildFullScreen(w, root, screen);
    return screen;
}

// A square window counts as portrait.
ads::ScreenOrientation AdScreen::OrientationOf(int windowWidth, int windowHeight) {
    return windowHeight >= windowWidth ? ads::ScreenOrientation::Portrait
                                       : ads::ScreenOrientation::Landscape;
}

// Copies the widget references only. The open screens, the queue and registered_ start from their
// defaults, so a clone neither holds another screen's reports nor unregisters a presenter it never
// registered.
AdScreen::AdScreen(const AdScreen& other)
    : eng::Cloneable<AdScreen>(other),
      fullScreen(other.fullScreen),
      banner(other.banner),
      networkTxt(other.networkTxt),
      countdownTxt(other.countdownTxt),
      bannerTxt(other.bannerTxt) {}

// After the copy the references still name the source's widgets; this points them at the clone's
// own. A new widget reference has to be added both here and in the copy constructor.
void AdScreen::RemapRefs(const eng::CloneMap& map) {
    map.Remap(fullScreen);
    map.Remap(banner);
    map.Remap(networkTxt);
    map.Remap(countdownTxt);
    map.Remap(bannerTxt);
}

AdScreen* AdScreen::Of(eng::Engine& engine) {
    // The screens that present are registered under their own kind as well, which spares the
    // frame a cast across the presenter's class tree.
    AdScreen* screens = engine.Services().Get<AdScreen>();
    const ads::AdPresenter* presenter = engine.Services().Get<ads::AdPresenter>();
    // Both entries must be the same object: when a presenter of another kind is registered, the
    // result is null.
    return screens != nullptr && presenter == screens ? screens : nullptr;
}

void AdScreen::Awake() {
    // The first presenter stays. A later screen leaves both entries alone and keeps registered_
    // false.
    if (engine().Services().Get<ads::AdPresenter>() == nullptr) {
        engine().Services().Register<ads::AdPresenter>(this);
        engine().Services().Register<AdScreen>(this);
        registered_ = true;
    }
}

void AdScreen::OnDestroy() {
    // Unregister goes by kind and not by object, so the comparison keeps this screen from removing
    // an entry that has since passed to another.
    if (registered_ && engine().Services().Get<ads::AdPresenter>() == this) {
        engine().Services().Unregister<ads::AdPresenter>();
    }
    if (registered_ && engine().Services().Get<AdScreen>() == this) {
        engine().Services().Unregister<AdScreen>();
    }
    registered_ = false;
}

ads::AdScreenId AdScreen::Open(const ads::AdScreenRequest& request, ads::AdScreenReports reports) {
    // Banners and full-screen ads draw their ids from one counter, so an id names one screen
    // wherever Close finds it.
    Screen screen{++lastId_, request, std::move(reports)};
    if (request.format == ads::AdFormat::Banner) {
        // Takes the place of an earlier banner along with its reports; banners never wait in the
        // queue.
        banner_ = std::move(screen);
        PlaceBanner(banner_->request);
        openedPending_ = true;  // reported at the next frame step
        return banner_->id;
    }
    waiting_.push_back(std::move(screen));
    // While another ad is showing, the new one stays in the queue until Close or CloseBtn frees
    // the screen.
    if (!current_) {
        OpenNext();
    }
    // Still the id of this request, because OpenNext calls no reports and so nothing can have
    // opened another screen in between.
    return lastId_;
}

// Closing by id calls no report; `closed` is called only from CloseBtn. An id that matches nothing
// changes nothing.
void AdScreen::Close(ads::AdScreenId id) {
    if (banner_ && banner_->id == id) {
        banner_.reset();
        // `banner` is the strip's object on the canvas, while `banner_` is the request it shows.
        if (banner) {
            banner->SetActive(false);
        }
        return;
    }
    if (current_ && current_->id == id) {
        current_.reset();
        HideFullScreen();
        OpenNext();
        return;
    }
    std::erase_if(waiting_, [id](const Screen& s) { return s.id == id; });
}

ads::ScreenOrientation AdScreen::Orientation() const {
    // A forced orientation goes before the window's own shape.
    if (forcedOrientation_) {
        return *forcedOrientation_;
    }
    if (const auto* renderer = engine().Services().Get<eng::IRenderer>()) {
        const eng::Letterbox output = renderer->Output();
        // A window measuring zero in either direction says nothing about its shape, so the answer
        // falls through to Portrait.
        if (output.WindowWidth() > 0 && output.WindowHeight() > 0) {
            return OrientationOf(output.WindowWidth(), output.WindowHeight());
        }
    }
    return ads::ScreenOrientation::Portrait;
}

void AdScreen::OpenNext() {
    if (waiting_.empty()) {
        return;
    }
    current_ = std::move(waiting_.front());
    waiting_.pop_front();
    // A negative countdown becomes 0, which means an ad without a reward.
    countdownLeft_ = std::max(current_->request.countdownSeconds, 0.0f);
    earned_ = false;
    // Comes after the countdown and the flag are set, because the countdown text is made from
    // them.
    ShowFullScreen();
    openedPending_ = true;
}

void AdScreen::ShowFullScreen() {
    if (networkTxt) {
        networkTxt->SetText(std::string(NetworkTitle(current_->request.network)) + "  -  " +
                            FormatTitle(current_->request.format));
    }
    ShowCountdown();
    if (fullScreen) {
        fullScreen->SetActive(true);
    }
}

void AdScreen::HideFullScreen() {
    countdownLeft_ = 0.0f;
    earned_ = false;
    if (fullScreen) {
        fullScreen->SetActive(false);
    }
}

void AdScreen::ShowCountdown() {
    if (!countdownTxt || !current_) {
        return;
    }
    // Goes by the requested length and not by the time left, so an ad that never had a countdown
    // shows no reward text.
    if (current_->request.countdownSeconds <= 0.0f) {
        countdownTxt->SetText("");
    } else if (earned_) {
        countdownTxt->SetText("REWARD EARNED");
    } else {
        // Rounded up: 4.2 seconds left reads 5, and the text stays at 1 until the time has run
        // out.
        countdownTxt->SetText("REWARD IN " +
                              std::to_string(static_cast<int>(std::ceil(countdownLeft_))));
    }
}

void AdScreen::PlaceBanner(const ads::AdScreenRequest& request) {
    if (!banner) {
        return;
    }
    // Stays 0 when the spot is neither Bottom nor Custom, which puts the strip at the top.
    float top = 0.0f;  // canvas pixels below the screen's top edge
    if (request.spot == ads::BannerSpot::Bottom) {
        top = kCanvasSize.y - kBannerStrip;
    } else if (request.spot == ads::BannerSpot::Custom) {
        // The custom distance comes in points and is scaled to canvas pixels. The clamp keeps the
        // whole strip on the canvas, even for a negative or very large value.
        top = std::clamp(request.customY * kPixelsPerPoint, 0.0f, kCanvasSize.y - kBannerStrip);
    }
    // Turns a distance from the top into a centre measured from the bottom. For the Bottom spot
    // this comes to half the strip's height.
    const float y = kCanvasSize.y - top - kBannerStrip * 0.5f;
    const eng::Vec3 from = banner->transform().position();
    banner->transform().SetPosition(eng::Vec3(540.0f, y, from.z));
    if (bannerTxt) {
        bannerTxt->SetText(std::string(NetworkTitle(request.network)) +
                           "  -  ORBIT CHEF: COOK AMONG THE STARS");
    }
    banner->SetActive(true);
}

void AdScreen::Update() {
    if (openedPending_) {
        // Cleared before the reports run, so a screen opened by one of them sets it again and is
        // reported at the next Update.
        openedPending_ = false;
        // Reports may open or close screens: read what to report first.
        const auto bannerOpened = banner_ ? banner_->reports.opened : nullptr;
        const auto screenOpened = current_ ? current_->reports.opened : nullptr;
        // The flag is shared by the banner and the full-screen ad. Emptying both reports keeps a
        // later opening of one from reporting the other a second time.
        if (banner_) {
            banner_->reports.opened = nullptr;
        }
        if (current_) {
            current_->reports.opened = nullptr;
        }
        if (bannerOpened) {
            bannerOpened();
        }
        if (screenOpened) {
            screenOpened();
        }
    }
    // Tested after the reports, which may have closed the ad or put another in its place.
    if (!current_ || earned_ || current_->request.countdownSeconds <= 0.0f) {
        return;
    }
    // Game time: while the game is paused (the window hidden) the video is not being watched.
    countdownLeft_ -= engine().time().deltaTime();
    // Set to exactly 0, so that showing() does not give out a negative time.
    if (countdownLeft_ <= 0.0f) {
        countdownLeft_ = 0.0f;
        earned_ = true;
    }
    ShowCountdown();
}

void AdScreen::CloseBtn() {
    if (!current_) {
        return;
    }
    // Taken out first, because the reset below destroys the stored reports.
    const auto closed = std::move(current_->reports.closed);
    // Kept in a local because HideFullScreen clears earned_ before the report is called. It is
    // false for an ad closed early or one without a countdown.
    const bool earned = earned_;
    // Freed before the report, so an Open made inside it finds no current ad and brings up the
    // oldest waiting one itself.
    current_.reset();
    HideFullScreen();
    if (closed) {
        closed(earned);
    }
    if (!current_) {
        OpenNext();  // the next one waiting, unless the close itself opened one
    }
}

void AdScreen::AdBodyBtn() {
    if (current_ && current_->reports.clicked) {
        // Called through a copy, since the report may close the ad and destroy the stored function
        // while it runs. The original stays, so each press reports again.
        const auto clicked = current_->reports.clicked;
        clicked();
    }
}

// A snapshot of the full-screen ad only; a banner on its own gives nullopt.
std::optional<AdScreen::Showing> AdScreen::showing() const {
    if (!current_) {
        return std::nullopt;
    }
    return Showing{current_->request.network, current_->request.format, countdownLeft_, earned_};
}

// Goes by the open request, so it answers even when the strip's object is missing.
std::optional<ads::AdNetwork> AdScreen::bannerShowing() const {
    if (!banner_) {
        return std::nullopt;
    }
    return banner_->request.network;
}
