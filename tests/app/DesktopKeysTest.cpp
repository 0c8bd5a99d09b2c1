// The desktop's keys through the headless runner's `key` command, on the game's own play scene
// from the shipped content: Space and Enter throw as a tap on the play field does, and Escape is
// the phone's back key on every screen that has one. Each run takes its steps in order, one
// game for many steps, since a fresh game is the dear part of a case.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "tests/app/AppTestSupport.h"

namespace rimblade {
namespace {

// Into the first level, its first knife in the throw position.
constexpr const char* kIntoPlay =
    "until_clickable playBtn 5\nclick playBtn\nuntil Playing 5\nwait_s 1.2\n";

class DesktopKeys : public ::testing::Test {
protected:
    void SetUp() override {
        services_ = std::make_unique<GameServices>(AppMode::Headless, dir_.path());
        runner_ = std::make_unique<ScriptRunner>(services_->engine(), *services_, out_,
                                                 &services_->prefs(), &services_->localClock());
        std::vector<std::string> errors;
        ASSERT_TRUE(services_->RegisterGameScenes(errors)) << errors.front();
        ASSERT_TRUE(services_->engine().LoadScene("Gameplay"));
    }
    void Run(const std::string& script) {
        std::istringstream in(script);
        runner_->RunScript(in);
    }
    nlohmann::json State() {
        Run("state\n");
        return test::LastJson(out_.str(), "state: ").value_or(nlohmann::json::object());
    }
    int Knives() { return State()["knifeCount"].get<int>(); }
    bool Shown(const char* name) {
        const eng::GameObject* object = services_->engine().scene().Find(name);
        return object != nullptr && object->activeInHierarchy();
    }
    bool Quit() const { return out_.str().find("end: the game quit") != std::string::npos; }
    // Frames until the next knife is in place with nothing stuck in its way, so that a throw
    // sticks and the level goes on.
    bool UntilAClearThrow() {
        for (int frame = 0; frame < 600; ++frame) {
            if (services_->ReadyToThrow() && services_->ThrowPathClear()) {
                return true;
            }
            services_->engine().Frame();
        }
        return false;
    }

    test::TempDir dir_;
    std::ostringstream out_;
    std::unique_ptr<GameServices> services_;
    std::unique_ptr<ScriptRunner> runner_;
};

TEST_F(DesktopKeys, SpaceAndEnterThrowOnlyWhereATapOnThePlayFieldWould) {
    // On the title form play starts only from the Play button.
    Run("until_clickable playBtn 5\n");
    const int knives = Knives();
    Run("key Space\nkey Return\nwait_s 0.3\n");
    EXPECT_EQ(State()["gameState"], "Prepare");
    EXPECT_EQ(Knives(), knives);

    Run(kIntoPlay);
    struct Case {
        const char* keys;
        int thrown;
    };
    const Case cases[] = {
        {"key Space\n", 1},
        {"key Return\n", 1},
        {"key Keypad Enter\n", 1},
        // The second press comes while the thrown knife has touch off.
        {"key Space\nkey Space\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_TRUE(UntilAClearThrow());
        const int before = Knives();
        Run(std::string(c.keys) + "wait 2\n");
        EXPECT_EQ(before - Knives(), c.thrown);
        EXPECT_EQ(State()["gameState"], "Playing");
    }
    EXPECT_EQ(runner_->failures(), 0) << out_.str();
}

// A throw key taps the play field, never a button: where buttons cover every place a player
// would tap (a full-screen advert), it does nothing at all.
TEST_F(DesktopKeys, AThrowKeyNeverPressesAButton) {
    Run("until_clickable playBtn 5\n");
    eng::Scene& scene = services_->engine().scene();
    eng::GameObject* canvas = scene.Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    eng::GameObject& cover = scene.CreateObject("Cover", canvas);
    cover.transform().SetPosition(eng::Vec2{540.0f, 960.0f});
    cover.AddComponent<eng::UiRect>(eng::Vec2{1080.0f, 1920.0f});
    int clicks = 0;
    cover.AddComponent<eng::Button>().onClick.Add([&clicks] { ++clicks; });
    EXPECT_EQ(services_->FieldTapPoint(), std::nullopt);
    Run("key Space\nkey Return\nwait 2\n");
    EXPECT_EQ(clicks, 0);
    Run("tap\nwait 1\n");  // a tap still lands on it, as a finger would
    EXPECT_EQ(clicks, 1);
}

// One step of a run: a script, then what the player sees.
struct BackStep {
    const char* name;
    const char* script;
    const char* state;  // the game state afterwards ("" once the game has quit)
    bool quit;
    bool hint;  // "Press Esc again to quit" on the screen
};

class DesktopBackKey : public DesktopKeys {
protected:
    void Take(const std::vector<BackStep>& steps) {
        for (const BackStep& step : steps) {
            SCOPED_TRACE(step.name);
            Run(step.script);
            EXPECT_EQ(runner_->failures(), 0) << out_.str();
            EXPECT_EQ(Quit(), step.quit) << out_.str();
            if (!step.quit) {
                EXPECT_EQ(State()["gameState"], step.state);
                EXPECT_EQ(Shown("quitHintTxt"), step.hint);
            }
        }
    }
};

TEST_F(DesktopBackKey, OnTheMenuScreenItClosesTheSettingsThenAsksBeforeItQuits) {
    Take({
        {"the settings column closes",
         "until_clickable SettingBtn 5\nclick SettingBtn\nuntil_clickable soundOnBtn 2\n"
         "key Escape\nuntil_clickable SettingBtn 2\n",
         "Prepare", false, false},
        {"a first press asks", "key Escape\nwait 2\n", "Prepare", false, true},
        {"the question lasts two seconds", "wait_s 2.2\n", "Prepare", false, false},
        {"a press after them asks again", "key Escape\nwait 2\n", "Prepare", false, true},
        {"a second press within them quits", "wait_s 1.5\nkey Escape\n", "", true, false},
    });
}

TEST_F(DesktopBackKey, InPlayItDoesNothingAndOnTheReviveOfferItSkips) {
    Take({
        {"play goes on",
         "until_clickable playBtn 5\nclick playBtn\nuntil Playing 5\nwait_s 1.2\n"
         "key Escape\nwait 2\nkey Escape\nwait 2\n",
         "Playing", false, false},
        {"the revive offer is skipped",
         "key O\nuntil Revive 2\nuntil_clickable SkipBtn 3\nkey Escape\nwait 2\n", "GameOver",
         false, false},
    });
}

TEST_F(DesktopBackKey, InTheShopItGoesBackToThePlayScene) {
    Take({
        {"the shop goes back",
         "until_clickable CharacterBtn 5\nclick CharacterBtn\nuntil_scene Character 3\n"
         "key Escape\nuntil_scene Gameplay 1\nwait 2\n",
         "Prepare", false, false},
    });
}

}  // namespace
}  // namespace rimblade
