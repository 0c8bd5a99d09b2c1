#include "src/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "engine/ui/AnimationClip.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiRect.h"
#include "src/game/GameManager.h"
#include "src/ui/BackKey.h"
#include "src/ui/ScreenColors.h"
#include "src/ui/ServiceBtns.h"
#include "src/ui/SetActive.h"
#include "src/ui/UIManager.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

constexpr Vec2 kCentre{UiLayout::kCanvasSize.x * 0.5f, UiLayout::kCanvasSize.y * 0.5f};
using screen_colors::kInk;
constexpr Color kPanelColor{0.03f, 0.04f, 0.10f, 1.0f};
using screen_colors::kGold;
constexpr Color kBossRed{1.0f, 0.36f, 0.24f, 1.0f};
constexpr Color kCountdown{1.0f, 0.62f, 0.16f, 1.0f};

// Sizes and places, in canvas pixels.
constexpr float kSideButton = 160.0f;
constexpr float kMainButton = 280.0f;
constexpr float kColumnButton = 150.0f;
constexpr float kRowY = 500.0f;
// The row's captions. Side buttons stand 180 apart on the game-over form; the daily-reward
// countdown at its widest ("10:10:10", the digits all as wide) must stay clear of the other
// game's name beside it, which is written a word a line, no wider than its button.
constexpr int kCountdownCaptionSize = 34;
constexpr int kGameNameSize = 30;
constexpr float kGameNameWidth = 170.0f;
// The game-over form's coin count, under the highest level.
constexpr Vec2 kMenuCoinsCentre{540.0f, 1535.0f};
constexpr float kColumnTop = 1260.0f;
constexpr float kColumnStep = 175.0f;
// A services button sits this far left of the slot that slides it, so that while the slot waits
// just off the left edge the whole button is out of sight.
constexpr float kButtonLead = 40.0f;
constexpr float kSlotX = UiLayout::kColumnX + kButtonLead;
constexpr float kColumnSlide = kSlotX - ServiceBtns::kWaitingX;
constexpr float kGroupSlide = 300.0f;
// The knife-count column and the cell of one icon at full size.
constexpr Vec2 kKnifeColumnCentre{66.0f, 420.0f};
constexpr Vec2 kKnifeColumnSize{92.0f, 760.0f};
constexpr Vec2 kKnifeIconCell{48.0f, 96.0f};
constexpr float kKnifeIconLean = 6.0f;
// The wide buttons' pictures are 400 x 150; they are drawn at that shape.
constexpr Vec2 kWideButton{400.0f, 150.0f};
// The title form's picture: a target with knives in its rim.
constexpr Vec2 kEmblemCentre{540.0f, 1170.0f};
constexpr float kEmblemDisc = 440.0f;
// The last run's picture on the game-over form, 9:16 like the screen, in a white card.
constexpr Vec2 kShotCentre{540.0f, 1085.0f};
constexpr Vec2 kShotSize{378.0f, 672.0f};
constexpr float kShotBorder = 18.0f;
constexpr float kShotTilt = -3.0f;
constexpr float kPi = 3.14159265f;

using Handler = void (UIManager::*)();

eng::AnimationClip Slide(std::string name, Vec2 from, Vec2 to, float length) {
    eng::AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.curve = eng::KeyCurve::Smooth;
    clip.position = {{0.0f, from}, {length, to}};
    return clip;
}

// A slow swing that never stops: a bob of `offset` and back, or a swell to `scale` and back.
eng::AnimationClip Swing(std::string name, float length, Vec2 offset, float scale) {
    eng::AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.loop = true;
    clip.curve = eng::KeyCurve::Smooth;
    if (offset.x != 0.0f || offset.y != 0.0f) {
        clip.position = {{0.0f, {}}, {length * 0.5f, offset}, {length, {}}};
    }
    if (scale != 1.0f) {
        clip.scale = {
            {0.0f, {1.0f, 1.0f}}, {length * 0.5f, {scale, scale}}, {length, {1.0f, 1.0f}}};
    }
    return clip;
}

eng::AnimationClip Hold(std::string name, Vec2 offset) {
    eng::AnimationClip clip;
    clip.name = std::move(name);
    clip.length = 0.0f;
    clip.position = {{0.0f, offset}};
    return clip;
}

class Builder {
public:
    Builder(eng::Scene& scene, UIManager& ui, const eng::SpriteAtlas* atlas)
        : scene_(scene), ui_(ui), atlas_(atlas) {}

    GameObject& Canvas() {
        GameObject& canvas = scene_.CreateObject("Canvas");
        canvas.AddComponent<eng::UiRect>(UiLayout::kCanvasSize, Vec2{0.0f, 0.0f});
        canvas.AddComponent<eng::Canvas>();
        return canvas;
    }

    // An empty rectangle at a canvas point.
    GameObject& Node(std::string name, GameObject& parent, Vec2 centre, Vec2 size) {
        GameObject& object = scene_.CreateObject(std::move(name), &parent);
        object.transform().SetPosition(eng::Vec3(centre, 0.0f));
        object.AddComponent<eng::UiRect>(size);
        return object;
    }
    GameObject& Screen(std::string name, GameObject& parent) {
        return Node(std::move(name), parent, kCentre, UiLayout::kCanvasSize);
    }

    eng::Image& Picture(GameObject& object, std::string_view sprite, Color color) {
        auto& image = object.AddComponent<eng::Image>();
        if (atlas_ != nullptr) {
            if (const eng::Sprite* found = atlas_->Find(sprite)) {
                image.sprite = *found;
            }
        }
        image.color = color;
        return image;
    }
    eng::Image& Picture(std::string name, GameObject& parent, Vec2 centre, Vec2 size,
                        std::string_view sprite, Color color = Color::White()) {
        return Picture(Node(std::move(name), parent, centre, size), sprite, color);
    }

    eng::Text& Label(std::string name, GameObject& parent, Vec2 centre, Vec2 size, std::string text,
                     int fontSize, Color color = Color::White()) {
        auto& label = Node(std::move(name), parent, centre, size).AddComponent<eng::Text>();
        label.text = std::move(text);
        label.fontSize = fontSize;
        label.color = color;
        label.outline = fontSize >= 120 ? 9 : fontSize >= 60 ? 6 : 4;
        label.outlineColor = kInk;
        return label;
    }

    // A button: its picture, an icon over it (or nothing, for a caption) and the click sound.
    eng::Button& PlainButton(std::string name, GameObject& parent, Vec2 centre, Vec2 size,
                             std::string_view sprite, std::string_view icon) {
        GameObject& object = Node(std::move(name), parent, centre, size);
        Picture(object, sprite, Color::White());
        auto& button = object.AddComponent<eng::Button>();
        if (!icon.empty()) {
            const float side = std::min(size.x, size.y) * 0.55f;
            Picture("Icon", object, centre, {side, side}, icon).preserveAspect = true;
        }
        button.onClick.Add(ui_, &UIManager::PlayButtonSound);
        return button;
    }
    eng::Button& Button(std::string name, GameObject& parent, Vec2 centre, Vec2 size,
                        std::string_view sprite, std::string_view icon, Handler handler) {
        eng::Button& button = PlainButton(std::move(name), parent, centre, size, sprite, icon);
        button.onClick.Add(ui_, handler);
        return button;
    }
    eng::Button& CaptionButton(std::string name, GameObject& parent, Vec2 centre, Vec2 size,
                               std::string_view sprite, std::string caption, int fontSize,
                               Handler handler) {
        eng::Button& button = Button(std::move(name), parent, centre, size, sprite, {}, handler);
        Label("Caption", button.gameObject(), centre, size, std::move(caption), fontSize);
        return button;
    }

    void Gameplay(GameObject& canvas) {
        GameObject& screen = Screen("gameplayUI", canvas);
        ui_.gameplayUI = &screen;

        GameObject& stateUI = Node("stateUI", screen, {540.0f, 1790.0f}, {700.0f, 110.0f});
        ui_.stateUI = &stateUI;
        ui_.stateTxt =
            &Label("stateTxt", stateUI, {540.0f, 1790.0f}, {700.0f, 110.0f}, "LEVEL: 1", 72);

        GameObject& coinUI = Node("coinUI", screen, {905.0f, 1790.0f}, {300.0f, 90.0f});
        ui_.coinUI = &coinUI;
        Picture("CoinIcon", coinUI, {1010.0f, 1790.0f}, {72.0f, 72.0f}, "icon_coin");
        eng::Text& coins =
            Label("coinsTxt", coinUI, {865.0f, 1790.0f}, {200.0f, 90.0f}, "0", 60, kGold);
        coins.alignment = eng::Alignment::MiddleRight;
        ui_.coinsTxt = &coins;

        GameObject& bossUI = Node("bossFightUI", screen, {540.0f, 1805.0f}, {900.0f, 110.0f});
        ui_.bossFightUI = &bossUI;
        ui_.bossNameTxt =
            &Label("bossNameTxt", bossUI, {540.0f, 1805.0f}, {900.0f, 110.0f}, "", 76, kBossRed);
        eng::Text& fight =
            Label("bossFightUI1", screen, {540.0f, 1718.0f}, {600.0f, 80.0f}, "BOSS FIGHT!", 50);
        auto& pop = fight.gameObject().AddComponent<eng::Tween>();
        pop.Add(eng::TweenAnimation::Scale("show", {0.3f, 0.3f}, {1.0f, 1.0f}, 0.45f));
        pop.Add(eng::TweenAnimation::Fade("show", 0.0f, 1.0f, 0.25f));
        ui_.bossFightUI1 = &fight.gameObject();
        bossUI.SetActive(false);
        fight.gameObject().SetActive(false);

        // One column of knife icons at the lower left; the level builder fills it. It stays
        // below the reach of the knives stuck in the target's left side, and a level with more
        // knives than fit at full size gets smaller icons rather than a column that runs on.
        GameObject& knives = Node("knifeCountUI", screen, kKnifeColumnCentre, kKnifeColumnSize);
        auto& column = knives.AddComponent<eng::GridLayoutGroup>();
        column.columns = 1;
        column.cellSize = kKnifeIconCell;
        column.spacing = {0.0f, 8.0f};
        column.childAlignment = eng::Alignment::LowerCenter;
        column.shrinkToFit = true;
        // The icons lean by 20 degrees and so reach a little past their cells.
        column.padding.top = kKnifeIconLean;
        column.padding.bottom = kKnifeIconLean;
        ui_.knifeCountUI = &knives;
    }

    void Panel(GameObject& canvas) {
        // A reload after a finished level or a restart starts dark, as the fade-in left the
        // screen, until play begins and the panel fades out; the app's first scene shows its
        // title form over the level.
        const bool reload = GameManager::IsRestart();
        eng::Image& panel =
            Picture("gameplayPanel", canvas, kCentre, UiLayout::kCanvasSize, "white",
                    {kPanelColor.r, kPanelColor.g, kPanelColor.b, reload ? 1.0f : 0.0f});
        panel.gameObject().SetActive(reload);
        ui_.gameplayPanel = &panel;
    }

    void Revive(GameObject& canvas) {
        GameObject& screen = Screen("reviveUI", canvas);
        ui_.reviveUI = &screen;
        // Takes every press that misses the two buttons, so nothing under it is pressed.
        Picture("ReviveShade", screen, kCentre, UiLayout::kCanvasSize, "white",
                {0.0f, 0.0f, 0.0f, 0.72f})
            .raycastTarget = true;
        Picture("RevivePanel", screen, {540.0f, 1010.0f}, {840.0f, 1050.0f}, "panel");
        Label("ReviveTitle", screen, {540.0f, 1400.0f}, {800.0f, 130.0f}, "CONTINUE?", 96);
        constexpr Vec2 ring{540.0f, 1070.0f};
        Picture("ReviveRing", screen, ring, {440.0f, 440.0f}, "radial_ring",
                {1.0f, 1.0f, 1.0f, 0.22f});
        eng::Image& cover =
            Picture("reviveCoverImg", screen, ring, {440.0f, 440.0f}, "radial_ring", kCountdown);
        cover.type = eng::ImageType::Filled;
        cover.fillMethod = eng::FillMethod::Radial360;
        cover.fillOrigin = eng::FillOrigin::Top;
        cover.fillClockwise = true;
        ui_.reviveCoverImg = &cover;
        Button("ReviveBtn", screen, ring, {290.0f, 290.0f}, "button_round_green", "icon_video",
               &UIManager::ReviveBtn);
        Label("ReviveHint", screen, {540.0f, 775.0f}, {760.0f, 70.0f}, "WATCH A VIDEO TO GO ON",
              42);
        eng::Button& skip = CaptionButton("SkipBtn", screen, {540.0f, 600.0f}, kWideButton,
                                          "button_grey", "NO THANKS", 48, &UIManager::SkipBtn);
        skip.gameObject().SetActive(false);
        // "No thanks" comes a moment after the offer, so the offer is seen first.
        auto& later = screen.AddComponent<SetActive>();
        later.button = &skip.gameObject();
        later.delay = UiLayout::kSkipButtonDelay;
        screen.SetActive(false);
    }

    void Menu(GameObject& canvas) {
        GameObject& screen = Screen("gameOverUI", canvas);
        ui_.gameOverUI = &screen;
        Picture("MenuShade", screen, kCentre, UiLayout::kCanvasSize, "white",
                {0.0f, 0.0f, 0.0f, 0.45f});
        eng::Text& name = Label("gameNameTxt", screen, {540.0f, 1660.0f}, {1040.0f, 240.0f},
                                "RIMBLADE", 170, kGold);
        ui_.gameNameTxt = &name;
        // Children of the game name, so they leave with it when the game-over form comes.
        Emblem(name.gameObject());
        RunHeader(screen);
        Screenshot(screen);
        Row(screen);
        FreeCoins(screen);
        Services(screen);
        Settings(screen);
    }

    // The game-over form's head: the level the run reached, the highest level under it and
    // the coins to spend under that, all clear of the banner above and the picture below.
    void RunHeader(GameObject& screen) {
        eng::Text& run =
            Label("runStateTxt", screen, {540.0f, 1740.0f}, {1000.0f, 120.0f}, "LEVEL: 0", 100);
        ui_.runStateTxt = &run;
        ui_.highestStateTxt = &Label("highestStateTxt", screen, {540.0f, 1630.0f}, {1000.0f, 84.0f},
                                     "HIGHEST LEVEL: 0", 64);
        GameObject& coins = Node("menuCoinUI", screen, kMenuCoinsCentre, {400.0f, 80.0f});
        ui_.menuCoinUI = &coins;
        eng::Text& count = Label("menuCoinsTxt", coins, kMenuCoinsCentre - Vec2{80.0f, 0.0f},
                                 {240.0f, 80.0f}, "0", 56, kGold);
        count.alignment = eng::Alignment::MiddleRight;
        ui_.menuCoinsTxt = &count;
        Picture("MenuCoinIcon", coins, kMenuCoinsCentre + Vec2{80.0f, 0.0f}, {64.0f, 64.0f},
                "icon_coin");
        run.gameObject().SetActive(false);
        coins.SetActive(false);
    }

    // A target with three knives in its rim and a coin on top, as the game plays.
    void Emblem(GameObject& title) {
        GameObject& emblem = Node("TitleEmblem", title, kEmblemCentre, {kEmblemDisc, kEmblemDisc});
        emblem.AddComponent<eng::Animator>().AddState("Float",
                                                      Swing("Float", 2.6f, {0.0f, 14.0f}, 1.0f));
        // Drawn before the disc, so their blades go into the wood.
        const float radius = kEmblemDisc * 0.5f;
        const Vec2 knife{62.0f, 220.0f};
        const float reach = radius - 36.0f + knife.y * 0.5f;
        for (const float degrees : {35.0f, 150.0f, 268.0f}) {
            const float a = degrees * kPi / 180.0f;
            const Vec2 at = kEmblemCentre + Vec2{std::cos(a), std::sin(a)} * reach;
            eng::Image& blade = Picture("TitleKnife", emblem, at, knife, "knife_classic");
            blade.transform().SetRotation(degrees + 90.0f);
        }
        Picture("TitleTarget", emblem, kEmblemCentre, {kEmblemDisc, kEmblemDisc}, "target_wood");
        Picture("TitleCoin", emblem, kEmblemCentre + Vec2{0.0f, radius - 6.0f}, {80.0f, 80.0f},
                "coin_0");
        // Play starts only from the Play button under it.
        Label("TitleHint", title, {540.0f, 740.0f}, {900.0f, 70.0f}, "TAP PLAY TO START", 46);
    }

    // The last failed run's picture, tilted in a white card that shows only with it.
    void Screenshot(GameObject& screen) {
        const Vec2 card = kShotSize + Vec2{kShotBorder * 2.0f, kShotBorder * 2.0f};
        GameObject& frame =
            Picture("ShareFrame", screen, kShotCentre, card, "white", {0.96f, 0.95f, 0.90f, 1.0f})
                .gameObject();
        Picture("ShareFrameInside", frame, kShotCentre, kShotSize, "white", kPanelColor);
        frame.transform().SetRotation(kShotTilt);
        eng::RawImage& shot =
            Node("shareImage", screen, kShotCentre, kShotSize).AddComponent<eng::RawImage>();
        shot.transform().SetRotation(kShotTilt);
        ui_.shareImage = &shot;
        // The card follows the picture: shown with it, hidden with it.
        auto& follow = shot.gameObject().AddComponent<SetActive>();
        follow.button = &frame;
        follow.delay = 0.0f;
        frame.SetActive(false);
    }

    void Row(GameObject& screen) {
        GameObject& row = Node("ButtonRow", screen, {540.0f, kRowY}, {1040.0f, 300.0f});
        auto& layout = row.AddComponent<eng::HorizontalLayoutGroup>();
        layout.spacing = UIManager::kTitleRowSpacing;
        ui_.horizontalLayoutGroup = &layout;
        const Vec2 side{kSideButton, kSideButton};
        const Vec2 main{kMainButton, kMainButton};
        const Vec2 at{540.0f, kRowY};
        // The two other games show a look of their own, named underneath.
        eng::Button& cycle = Button("cycleAdBtn", row, at, side, "button_round_purple",
                                    "target_ice", &UIManager::CycleAd);
        GameName(cycle, "CycleCaption", ui_.cycleAdName);
        ui_.cycleAdBtn = &cycle.gameObject();
        ui_.shareBtn = &Button("shareBtn", row, at, side, "button_round_blue", "icon_share",
                               &UIManager::NativeShareBtn)
                            .gameObject();
        ui_.playBtn = &Button("playBtn", row, at, main, "button_round_green", "icon_play",
                              &UIManager::PlayBtn)
                           .gameObject();
        // The play button breathes, so the eye finds it first.
        ui_.playBtn->AddComponent<eng::Animator>().AddState("Breathe",
                                                            Swing("Breathe", 1.2f, {}, 1.07f));
        eng::Button& restart =
            PlainButton("restartBtn", row, at, main, "button_round_green", "icon_restart");
        restart.onClick.Add(ui_, &UIManager::RestartBtn, UiLayout::kRestartDelay);
        ui_.restartBtn = &restart.gameObject();
        eng::Button& daily = Button("dailyRewardBtn", row, at, side, "button_round_orange",
                                    "icon_gift", &UIManager::DailyRewardBtn);
        ui_.dailyRewardBtn = &daily;
        ui_.dailyRewardText =
            &Under(daily, "dailyRewardText", "Grap", kGold, kCountdownCaptionSize);
        eng::Button& color = Button("colorAdBtn", row, at, side, "button_round_yellow",
                                    "target_candy", &UIManager::ColorAd);
        GameName(color, "ColorCaption", ui_.colorAdName);
        ui_.colorAdBtn = &color.gameObject();
    }

    // A caption just under a round button of the row; it moves with the button.
    eng::Text& Under(eng::Button& button, std::string name, std::string text, Color color,
                     int fontSize) {
        const eng::Vec3 at = button.transform().position();
        return Label(std::move(name), button.gameObject(), {at.x, at.y - 122.0f}, {260.0f, 60.0f},
                     std::move(text), fontSize, color);
    }

    // The other game's name under its button, a word a line so that it stays as narrow as the
    // button and clear of the captions beside it.
    void GameName(eng::Button& button, std::string name, const std::string& game) {
        const eng::Vec3 at = button.transform().position();
        eng::Text& label = Label(std::move(name), button.gameObject(), {at.x, at.y - 135.0f},
                                 {kGameNameWidth, 90.0f}, game, kGameNameSize);
        label.wrap = true;
    }

    void FreeCoins(GameObject& screen) {
        eng::Button& free =
            CaptionButton("freeCoinsBtn", screen, {540.0f, 240.0f}, kWideButton, "button_yellow",
                          "FREE COINS", 44, &UIManager::FreeCoinsBtn);
        ui_.freeCoinsBtn = &free.gameObject();
        // Nothing in the game offers free coins yet: the button waits hidden.
        free.gameObject().SetActive(false);
    }

    // The services column slides in button by button each time the menu shows; the settings
    // button swaps it for the settings column.
    void Services(GameObject& screen) {
        GameObject& group =
            Node("servicesBtns", screen, {UiLayout::kColumnX, 1000.0f}, {kColumnButton, 720.0f});
        auto& groupAnim = group.AddComponent<eng::Animator>();
        ui_.servicesBtns_Show = Slide("servicesBtns_Show", {-kGroupSlide, 0.0f}, {}, 0.3f);
        ui_.servicesBtns_Hide = Slide("servicesBtns_Hide", {}, {-kGroupSlide, 0.0f}, 0.3f);
        groupAnim.AddState("servicesBtns_Idle", Hold("servicesBtns_Idle", {}));
        groupAnim.AddState(ui_.servicesBtns_Show.name, ui_.servicesBtns_Show);
        groupAnim.AddState(ui_.servicesBtns_Hide.name, ui_.servicesBtns_Hide);
        ui_.servicesAnim = &groupAnim;

        struct Entry {
            const char* name;
            const char* sprite;
            const char* icon;
            Handler handler;
        };
        const Entry entries[] = {
            {"SettingBtn", "button_round_blue", "icon_settings", &UIManager::SettingBtn},
            {"CharacterBtn", "button_round_purple", "icon_shop", &UIManager::CharacterBtn},
            {"RateAppBtn", "button_round_yellow", "icon_star", &UIManager::RateAppBtn},
            {"FacebookShareBtn", "button_round_blue", "icon_share", &UIManager::FacebookShareBtn},
        };
        auto& row = group.AddComponent<ServiceBtns>();
        float y = kColumnTop;
        for (const Entry& e : entries) {
            GameObject& slot =
                Node(std::string(e.name) + "Slot", group, {kSlotX, y}, {kColumnButton, 1.0f});
            Button(e.name, slot, {UiLayout::kColumnX, y}, {kColumnButton, kColumnButton}, e.sprite,
                   e.icon, e.handler);
            auto& slide = slot.AddComponent<eng::Animator>();
            slide.AddState("SlideIn", Slide("SlideIn", {}, {kColumnSlide, 0.0f}, 0.35f));
            slide.SetEnabled(false);
            row.animators.emplace_back(&slide);
            y -= kColumnStep;
        }
        // The message link faces the post link from the right edge, in the share buttons' look;
        // it stays while the settings column swaps in.
        Button("TwitterShareBtn", screen,
               {UiLayout::kCanvasSize.x - UiLayout::kColumnX, y + kColumnStep},
               {kColumnButton, kColumnButton}, "button_round_blue", "icon_share",
               &UIManager::TwitterShareBtn);
    }

    void Settings(GameObject& screen) {
        GameObject& group =
            Node("settingBtns", screen, {UiLayout::kColumnX, 1000.0f}, {kColumnButton, 720.0f});
        auto& groupAnim = group.AddComponent<eng::Animator>();
        ui_.settingBtns_Show = Slide("settingBtns_Show", {-kGroupSlide, 0.0f}, {}, 0.3f);
        ui_.settingBtns_Hide = Slide("settingBtns_Hide", {}, {-kGroupSlide, 0.0f}, 0.3f);
        // Waits off the left edge, where its buttons cannot be pressed.
        groupAnim.AddState("settingBtns_Idle", Hold("settingBtns_Idle", {-kGroupSlide, 0.0f}));
        groupAnim.AddState(ui_.settingBtns_Show.name, ui_.settingBtns_Show);
        groupAnim.AddState(ui_.settingBtns_Hide.name, ui_.settingBtns_Hide);
        ui_.settingAnim = &groupAnim;

        const Vec2 size{kColumnButton, kColumnButton};
        const float x = UiLayout::kColumnX;
        Button("BackBtn", group, {x, kColumnTop}, size, "button_round_grey", "icon_back",
               &UIManager::BackBtn);
        const Vec2 sound{x, kColumnTop - kColumnStep};
        ui_.soundOnBtn = &Button("soundOnBtn", group, sound, size, "button_round_blue",
                                 "icon_sound_on", &UIManager::ToggleSound)
                              .gameObject();
        ui_.soundOffBtn = &Button("soundOffBtn", group, sound, size, "button_round_grey",
                                  "icon_sound_off", &UIManager::ToggleSound)
                               .gameObject();
        const Vec2 music{x, kColumnTop - 2.0f * kColumnStep};
        ui_.musicOnBtn = &Button("musicOnBtn", group, music, size, "button_round_blue",
                                 "icon_music_on", &UIManager::ToggleMusic)
                              .gameObject();
        ui_.musicOffBtn = &Button("musicOffBtn", group, music, size, "button_round_grey",
                                  "icon_music_off", &UIManager::ToggleMusic)
                               .gameObject();
        ui_.soundOffBtn->SetActive(false);
        ui_.musicOffBtn->SetActive(false);
    }

    // The back key beside the UI manager, and its offer to quit low on the menu screen.
    void BackKeyHint() {
        auto& key = ui_.gameObject().AddComponent<BackKey>();
        if (!ui_.gameOverUI) {
            return;
        }
        eng::Text& hint = Label("quitHintTxt", *ui_.gameOverUI, {540.0f, 130.0f}, {1000.0f, 80.0f},
                                "Press Esc again to quit", 50);
        key.quitHint = &hint.gameObject();
        hint.gameObject().SetActive(false);
    }

private:
    eng::Scene& scene_;
    UIManager& ui_;
    const eng::SpriteAtlas* atlas_;
};

}  // namespace

eng::GameObject& UiLayout::Build(eng::Scene& scene, UIManager& ui, const eng::SpriteAtlas* atlas) {
    GameObject* canvas = nullptr;
    // Held back until the tree is whole, so the rows and delayed buttons wake with their fields.
    scene.Author([&] {
        Builder build(scene, ui, atlas);
        canvas = &build.Canvas();
        build.Gameplay(*canvas);
        build.Panel(*canvas);
        build.Revive(*canvas);
        build.Menu(*canvas);
        build.BackKeyHint();
    });
    return *canvas;
}

eng::GameObject& UiLayout::BuildKnifeIconTemplate(eng::Scene& scene,
                                                  const eng::SpriteAtlas* atlas) {
    GameObject& icon = scene.CreateTemplate("KnifeIcon");
    icon.AddComponent<eng::UiRect>(kKnifeIconCell);
    auto& image = icon.AddComponent<eng::Image>();
    image.preserveAspect = true;
    if (atlas != nullptr) {
        if (const eng::Sprite* found = atlas->Find("icon_knife_count")) {
            image.sprite = *found;
        }
    }
    return icon;
}
