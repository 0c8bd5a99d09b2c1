// The play scene dressed, sized and timed from the look content: a change in the files shows
// in the built target, templates and game manager.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Letterbox.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "platform/headless/RecordingRenderer.h"
#include "scenes/GameplayConfig.h"
#include "scenes/GameplayScene.h"
#include "src/playfield/DynamicKnifeController.h"
#include "src/playfield/MyScript.h"
#include "src/ui/UiLayout.h"
#include "tests/content/ContentFolder.h"
#include "tests/game/MatchFixture.h"
#include "tests/render/PngImage.h"

namespace contenttest {
namespace {

using nlohmann::json;

class ContentSceneTest : public gametest::MatchTest {
protected:
    // The shipped levels beside the test's own look files.
    void RegisterScene() {
        for (const char* file : {"levels.json", "bosses.json", "checkpoints.json"}) {
            if (!std::filesystem::exists(content_.path() / file)) {
                std::filesystem::copy_file(ShippedFolder() / file, content_.path() / file);
            }
        }
        content_.Write();
        scenes::GameplayScene::Register(*engine, scenes::GameplayConfig::Load(content_.path()));
    }
    ContentFolder content_;
};

TEST_F(ContentSceneTest, TheSceneTakesItsLookAndTimingsFromTheContent) {
    for (json& skin : content_.skins["skins"]) {
        skin["radius"] = 1.6;
    }
    content_.skins["skins"][0]["pieces"][1]["offset"] = {0.25, -0.75};
    content_.knives["knives"][0]["staticSprite"] = "knife_neon_static";
    content_.look["hitColours"][0] = {0.1, 0.2, 0.3, 1.0};
    content_.look["obstacleSprites"] = {"obstacle_gem"};
    content_.timings["knifeUpSpeed"] = 42;
    content_.timings["reviveWaitTime"] = 6;
    content_.timings["initialCoins"] = 77;
    content_.timings["knifeDisableColor"] = {0.5, 0.0, 0.0, 1.0};
    content_.timings["bodies"]["coin"]["size"] = {0.4, 0.3};
    RegisterScene();
    LoadGameplay();
    ASSERT_NE(game(), nullptr);

    const eng::GameObject& t = target()->gameObject();
    EXPECT_FLOAT_EQ(t.GetComponent<eng::CircleCollider2D>()->radius(), 1.6f);
    EXPECT_EQ(t.transform().GetChild(1).localPosition().xy(), (eng::Vec2{0.25f, -0.75f}));
    const MyScript* skins = MyScript::Instance();
    ASSERT_NE(skins, nullptr);
    EXPECT_FLOAT_EQ(skins->spritePices[9].radius, 1.6f);
    EXPECT_EQ(skins->spritePices[3].pice2.name, "target_metal_piece2");
    EXPECT_EQ(skins->staticSyringe.front().name, "knife_neon_static");
    EXPECT_EQ(skins->hitParticalColor.front(), eng::Color(0.1f, 0.2f, 0.3f, 1.0f));

    EXPECT_FLOAT_EQ(game()->knifeUpSpeed, 42.0f);
    EXPECT_FLOAT_EQ(game()->reviveWaitTime, 6.0f);
    EXPECT_EQ(game()->knifeDisableColor, eng::Color(0.5f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(game()->coinTemplate->GetComponent<eng::BoxCollider2D>()->size(),
              (eng::Vec2{0.4f, 0.3f}));
    const eng::GameObject& obstacleLook =
        game()->obstacleTemplate->transform().GetChild(0).gameObject();
    EXPECT_EQ(obstacleLook.GetComponent<eng::SpriteRenderer>()->sprite.name, "obstacle_gem");
    // The first launch's gift on top of the balance a new wallet starts from.
    EXPECT_EQ(wallet()->Coins(), 77 + Tessaro::CoinManager::FIRST_LAUNCH_GIFT);
}

// The bound on a level's knives is what the knife-count column can show: at the most the content
// allows, every icon is on the screen and below the boss's name at its top.
TEST_F(ContentSceneTest, EveryIconOfTheMostKnivesALevelMayHaveShowsBelowTheBossName) {
    json levels = Shipped("levels.json");
    for (json& range : levels["ranges"]) {
        range["MinKnifeNumber"] = scenes::GameplayConfig::kMostKnives;
        range["MaxKnifeNumber"] = scenes::GameplayConfig::kMostKnives;
    }
    std::ofstream(content_.path() / "levels.json") << levels.dump();
    RegisterScene();
    LoadGameplay();
    engine->Frame();

    // Laid out as the UI system does before drawing a frame.
    ui()->knifeCountUI->GetComponent<eng::GridLayoutGroup>()->LayoutNow();
    const eng::Transform& icons = ui()->knifeCountUI->transform();
    ASSERT_EQ(icons.childCount(), static_cast<std::size_t>(scenes::GameplayConfig::kMostKnives));
    const auto* name = ui()->bossFightUI->GetComponent<eng::UiRect>();
    const float nameBottom = name->WorldCenter().y - name->size.y * 0.5f;
    for (std::size_t i = 0; i < icons.childCount(); ++i) {
        const auto* icon = icons.GetChild(i).gameObject().GetComponent<eng::UiRect>();
        // Tilted by 20 degrees, an icon reaches a little past half its height.
        const float reach =
            icon->size.y * 0.5f * std::cos(0.35f) + icon->size.x * 0.5f * std::sin(0.35f);
        EXPECT_GT(icon->WorldCenter().y - reach, 0.0f) << "icon " << i;
        EXPECT_LT(icon->WorldCenter().y + reach, nameBottom) << "icon " << i;
    }
}

// The game-over form's other games come from games.json: the names under their buttons and the
// store pages; a name that cannot be shown reads plainly and the log says why.
TEST_F(ContentSceneTest, TheOtherGamesButtonsCarryTheNamesAndPagesOfTheContent) {
    json games = Shipped("games.json");
    games["cycleAd"]["name"] = "BLADE STORM";
    games["cycleAd"]["url"] = "https://play.google.com/store/apps/details?id=com.tessaro.blade";
    games["colorAd"]["name"] = "";
    std::ofstream(content_.path() / "games.json") << games.dump();
    RegisterScene();
    LoadGameplay();

    // The name is the one label on the button (hidden with it on the title form).
    const auto caption = [](const eng::GameObject& button) {
        for (const eng::Transform* child : button.transform().children()) {
            if (const auto* label = child->gameObject().GetComponent<eng::Text>()) {
                return label->text;
            }
        }
        return std::string("no label");
    };
    EXPECT_EQ(caption(*ui()->cycleAdBtn), "BLADE STORM");
    EXPECT_EQ(caption(*ui()->colorAdBtn), scenes::OtherGamesConfig::kFallbackName);
    EXPECT_EQ(ui()->cycleAdUrl, "https://play.google.com/store/apps/details?id=com.tessaro.blade");
    EXPECT_EQ(ui()->colorAdUrl, games["colorAd"]["url"].get<std::string>());
    EXPECT_TRUE(
        engine->log().Contains((content_.path() / "games.json").string() +
                               ": colorAd: name is empty; the button reads \"MORE GAMES\""));
}

// The shipped game, pictures and all, level by level: the header's labels, the knife-count
// column and the target with what is stuck in it, measured as they stand in a level under way.
class HudClearanceTest : public ContentSceneTest {
protected:
    static constexpr float kLeastGap = 8.0f;  // canvas pixels between the play and a label

    HudClearanceTest() {
        // Outlives every engine of the test: the art's textures are freed on it.
        static eng::RecordingRenderer renderer;
        engine->Services().Register<eng::IRenderer>(&renderer);
    }

    // Every kind of level the content plays: the first of each of its ranges, of each range of
    // target skins and past the last skin, and each boss.
    static std::vector<std::pair<int, bool>> Levels(const scenes::GameplayConfig& config) {
        std::vector<std::pair<int, bool>> levels;
        for (const NormalStateConfig& range : config.normalLevels) {
            levels.emplace_back(range.MinState, false);
        }
        for (int first = 1; first <= 201; first += 20) {
            levels.emplace_back(first, false);
        }
        for (const BossStateConfig& boss : config.bosses) {
            levels.emplace_back(boss.FinishedState, true);
        }
        return levels;
    }

    // The saved progress that makes the next play scene hold `level`.
    void Resume(int level, bool boss) {
        progress()->ResetState();
        prefs->SetInt(GameManager::StateSavedPoint_PPK, level);
        prefs->SetInt(GameManager::BossState_PPK, boss ? level : 0);
        if (boss) {
            progress()->AddState(level);
        }
    }

    float CanvasY(eng::Vec2 world) const {
        return eng::Letterbox::ViewportToCanvas(camera.WorldToViewportPoint(world)).y;
    }
    static float Bottom(const eng::UiRect& rect) {
        return rect.WorldCenter().y - rect.size.y * 0.5f;
    }
    static float Top(const eng::UiRect& rect) { return rect.WorldCenter().y + rect.size.y * 0.5f; }

    // The lowest edge of the header's labels on show: the level and the coin total, or the
    // boss's name and its call.
    float LabelsBottom() const {
        float bottom = UiLayout::kCanvasSize.y;
        const eng::GameObject* header[] = {ui()->stateUI.get(), ui()->coinUI.get(),
                                           ui()->bossFightUI.get(), ui()->bossFightUI1.get()};
        for (eng::Text* label : engine->scene().FindObjectsOfType<eng::Text>()) {
            const eng::Transform& at = label->transform();
            if (std::any_of(std::begin(header), std::end(header), [&](const eng::GameObject* part) {
                    return part != nullptr &&
                           (&at == &part->transform() || at.IsChildOf(part->transform()));
                })) {
                bottom = std::min(bottom, Bottom(*label->GetComponent<eng::UiRect>()));
            }
        }
        return bottom;
    }

    // How far from the target's centre its picture and everything on it reach, the farthest
    // corner of each picture, whichever way the target turns them.
    float Reach() const {
        const eng::Vec2 centre = target()->transform().position().xy();
        float reach = 0.0f;
        for (eng::SpriteRenderer* look : engine->scene().FindObjectsOfType<eng::SpriteRenderer>()) {
            const eng::Transform& t = look->transform();
            if (&t != &target()->transform() && !t.IsChildOf(target()->transform())) {
                continue;
            }
            const eng::Vec2 half = look->sprite.WorldSize() * 0.5f;
            if (&t == &target()->transform()) {
                reach = std::max(reach, half.y);  // the disc itself
                continue;
            }
            const float out = (t.position().xy() - centre).Length();
            reach = std::max(reach, std::hypot(out + half.y, half.x));
        }
        return reach;
    }

    // Whether a knife thrown now would meet the target rather than a knife stuck in it, up its
    // middle and along both edges.
    bool ThrowPathClear() const {
        const float half = kKnifeSize.x * 0.5f;
        for (const float dx : {-half, 0.0f, half}) {
            const eng::Vec2 from = game()->knifePosition + eng::Vec2(dx, 0.0f);
            const eng::RaycastHit2D hit = physics->Raycast(from, {0.0f, 1.0f}, 20.0f);
            if (hit && hit.gameObject && hit.gameObject->CompareTag("Finish")) {
                return false;
            }
        }
        return true;
    }

    // A level under way with one knife thrown and stuck.
    void PlayAndStickAKnife() {
        if (!GameManager::IsRestart()) {
            game()->PlayingGame();
        }
        RunSeconds(1.0);
        ASSERT_EQ(game()->GetGameState(), GameState::Playing);
        // Thrown when nothing stuck stands in the knife's way, as a player would.
        for (int frame = 0; frame < 600 && !ThrowPathClear(); ++frame) {
            engine->Frame();
        }
        TapAndFrame();
        RunSeconds(0.5);
        ASSERT_FALSE(OnTarget<DynamicKnifeController>().empty()) << "no knife stuck";
    }
};

// The header never meets the play: at every level of the content a knife stuck at the top of
// the target stays under the level label, the coin total and the boss's name, and the
// knife-count column keeps to its box below them, however many knives the level has.
TEST_F(HudClearanceTest, TheHeaderTheKnifeColumnAndThePlayStayApartAtEveryLevel) {
    RegisterScene();
    LoadGameplay();  // the app-wide managers that keep the progress
    const scenes::GameplayConfig shipped = scenes::GameplayConfig::Load(ShippedFolder());
    for (const auto& [level, boss] : Levels(shipped)) {
        SCOPED_TRACE((boss ? "boss level " : "level ") + std::to_string(level));
        Resume(level, boss);
        LoadGameplay();
        ASSERT_EQ(progress()->CurrentState(), level);
        ASSERT_EQ(game()->IsBossState(), boss);
        ASSERT_NO_FATAL_FAILURE(PlayAndStickAKnife());

        const float labels = LabelsBottom();
        const float playTop =
            CanvasY(target()->transform().position().xy() + eng::Vec2{0.0f, Reach()});
        EXPECT_LT(playTop + kLeastGap, labels) << "the play reaches into the header";

        ui()->knifeCountUI->GetComponent<eng::GridLayoutGroup>()->LayoutNow();
        const eng::UiRect& box = *ui()->knifeCountUI->GetComponent<eng::UiRect>();
        EXPECT_LT(Top(box), labels);
        const eng::Transform& icons = ui()->knifeCountUI->transform();
        ASSERT_EQ(icons.childCount(), static_cast<std::size_t>(game()->knifeCount + 1));
        for (std::size_t i = 0; i < icons.childCount(); ++i) {
            const auto& icon = *icons.GetChild(i).gameObject().GetComponent<eng::UiRect>();
            // Leaning by 20 degrees, an icon reaches a little past its cell.
            const eng::Vec2 half = icon.size * 0.5f;
            const float up = half.y * std::cos(0.35f) + half.x * std::sin(0.35f);
            const float across = half.x * std::cos(0.35f) + half.y * std::sin(0.35f);
            const eng::Vec2 at = icon.WorldCenter();
            EXPECT_GE(at.y - up, Bottom(box)) << "icon " << i;
            EXPECT_LE(at.y + up, Top(box)) << "icon " << i;
            EXPECT_GE(at.x - across, box.WorldCenter().x - box.size.x * 0.5f) << "icon " << i;
            EXPECT_LE(at.x + across, box.WorldCenter().x + box.size.x * 0.5f) << "icon " << i;
        }
    }
}

// Light as the eye sees it (relative luminance), and the contrast of two colours as it is
// rated for text on screens: 1 for one colour, 21 for black on white.
float Luminance(eng::Color c) {
    const auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
float Contrast(eng::Color a, eng::Color b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// `top`, tinted by `tint`, drawn over `under`.
eng::Color Over(eng::Color top, eng::Color tint, eng::Color under) {
    const float a = top.a * tint.a;
    return {top.r * tint.r * a + under.r * (1.0f - a), top.g * tint.g * a + under.g * (1.0f - a),
            top.b * tint.b * a + under.b * (1.0f - a), 1.0f};
}
eng::Color ColourOf(eng::test::Rgba p) {
    return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
}

// The contrast that all but a twentieth of the sky behind the column reaches (a few stars may
// be as light as the icon).
float MostOfTheSky(std::vector<float> contrasts) {
    std::sort(contrasts.begin(), contrasts.end());
    return contrasts.empty() ? 0.0f : contrasts[contrasts.size() / 20];
}

// The knife-count icons as they are drawn over each range's sky, behind the column's box: a
// knife still to throw stands out clearly, a thrown one still shows (its body or its rim), and
// the two are told apart at a glance.
TEST_F(HudClearanceTest, TheKnifeCountIconsReadAgainstEverySkyThrownOrNot) {
    RegisterScene();
    LoadGameplay();
    const scenes::ContentConfig look = scenes::ContentConfig::Load(ShippedFolder());
    const eng::Color still = look.timings.knifeEnableColor;
    const eng::Color thrown = look.timings.knifeDisableColor;
    const std::string art = RIMBLADE_ART_DIR;

    // The icon's parts, by their lightness: its body and, when it has one, its dark rim.
    const eng::test::PngImage icon = eng::test::PngImage::Load(art + "/icon_knife_count.png");
    ASSERT_GT(icon.width, 0);
    std::optional<eng::Color> body;
    std::optional<eng::Color> rim;
    for (const eng::test::Rgba p : icon.pixels) {
        const eng::Color c = ColourOf(p);
        if (p.a > 240 && Luminance(c) > 0.5f && !body) {
            body = c;
        } else if (p.a > 240 && Luminance(c) < 0.05f && !rim) {
            rim = c;
        }
    }
    ASSERT_TRUE(body) << "the icon has no light body";
    // How well the icon, tinted, shows over one pixel of sky: by its body or by its rim.
    const auto shows = [&](eng::Color tint, eng::Color behind) {
        float best = Contrast(Over(*body, tint, behind), behind);
        if (rim) {
            best = std::max(best, Contrast(Over(*rim, tint, behind), behind));
        }
        return best;
    };

    const eng::UiRect& box = *ui()->knifeCountUI->GetComponent<eng::UiRect>();
    const eng::Vec2 low = box.WorldCenter() - box.size * 0.5f;
    const eng::Vec2 high = box.WorldCenter() + box.size * 0.5f;
    for (const std::string& name : look.look.backgrounds) {
        const eng::test::PngImage sky = eng::test::PngImage::Load(art + "/" + name + ".png");
        ASSERT_GT(sky.width, 0) << name;
        const float perCanvas = static_cast<float>(sky.width) / UiLayout::kCanvasSize.x;
        std::vector<float> stillShows;
        std::vector<float> thrownShows;
        std::vector<float> apart;
        for (float y = low.y; y < high.y; y += 4.0f) {
            for (float x = low.x; x < high.x; x += 4.0f) {
                const int px = static_cast<int>(x * perCanvas);
                const int py = static_cast<int>((UiLayout::kCanvasSize.y - y) * perCanvas);
                const eng::Color behind = ColourOf(sky.At(px, py));
                stillShows.push_back(shows(still, behind));
                thrownShows.push_back(shows(thrown, behind));
                apart.push_back(Contrast(Over(*body, still, behind), Over(*body, thrown, behind)));
            }
        }
        EXPECT_GE(MostOfTheSky(stillShows), 4.5f)
            << name << ": a knife still to throw fades into the sky";
        EXPECT_GE(MostOfTheSky(thrownShows), 2.0f) << name << ": a thrown knife is lost in the sky";
        EXPECT_GE(MostOfTheSky(apart), 2.0f) << name << ": thrown and still to throw look alike";
    }
}

}  // namespace
}  // namespace contenttest
