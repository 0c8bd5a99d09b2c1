// What a player sees of a failed throw and of a collected coin, on the game's own play scene
// and headless services: the frames as the renderer got them. A standing target with a coin
// on every rim point and two knives: the first knife collects the bottom coin, the second
// meets the first and the run ends (no ad network fills).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "platform/headless/RecordingRenderer.h"
#include "src/audio/SoundManager.h"
#include "src/game/GameManager.h"
#include "src/playfield/CoinImagies.h"
#include "src/playfield/FailFeedback.h"
#include "src/playfield/TargetController.h"
#include "src/progress/CoinManager.h"
#include "src/ui/CoinPop.h"
#include "src/ui/UIManager.h"
#include "tests/app/AppTestSupport.h"

namespace rimblade {
namespace {

using nlohmann::json;

constexpr int kPatienceFrames = 600;

class FeedbackTest : public ::testing::Test {
protected:
    FeedbackTest() { WriteContent(); }

    // The title form's Play starts the level; returns once the first knife can be thrown.
    void StartPlaying(bool withFailFeedback = true) {
        services_ = std::make_unique<GameServices>(AppMode::Headless, dir_.path() / "data");
        std::vector<std::string> errors;
        ASSERT_TRUE(services_->RegisterGameScenes(errors, dir_.path() / "config"))
            << errors.front();
        ASSERT_TRUE(services_->engine().LoadScene("Gameplay"));
        runner_ = std::make_unique<ScriptRunner>(services_->engine(), *services_, out_,
                                                 &services_->prefs(), &services_->localClock());
        std::istringstream script("until_clickable playBtn 5\nclick playBtn\nuntil Playing 5\n");
        runner_->RunScript(script);
        ASSERT_TRUE(Frames([&] { return services_->ReadyToThrow(); })) << out_.str();
        if (!withFailFeedback) {
            Find("FailFeedback").SetActive(false);
        }
    }
    // Throws the knife in place; returns once the throw has been seen.
    void Throw() {
        ASSERT_TRUE(Frames([&] { return services_->ReadyToThrow(); }));
        services_->QueueTap();
        Frame();
    }
    // The first knife into the bottom coin; returns once it is stuck and the next is ready.
    void CollectTheBottomCoin() {
        const int before = Tessaro::CoinManager::Instance()->Coins();
        Throw();
        ASSERT_TRUE(Frames([&] { return Tessaro::CoinManager::Instance()->Coins() > before; }));
    }

    void Frame() { services_->engine().Frame(); }
    // Runs frames until `done` holds; false when it still does not after kPatienceFrames.
    bool Frames(const std::function<bool()>& done) {
        for (int i = 0; i < kPatienceFrames && !done(); ++i) {
            Frame();
        }
        return done();
    }
    std::int64_t FrameNumber() { return services_->engine().time().frameCount(); }
    bool InState(GameState state) const {
        const GameManager* game = GameManager::Instance();
        return game != nullptr && game->GetGameState() == state;
    }
    eng::GameObject& Find(const char* name) {
        eng::GameObject* object = services_->engine().scene().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    static bool FormShown() {
        const UIManager* ui = UIManager::Instance();
        return ui != nullptr && ui->gameOverUI && ui->gameOverUI->activeInHierarchy();
    }
    eng::RecordingRenderer& renderer() {
        return dynamic_cast<eng::RecordingRenderer&>(services_->renderer());
    }
    const eng::DrawList& LastFrame() { return renderer().lastFrame(); }
    TargetController& Target() {
        return *services_->engine().scene().FindObjectOfType<TargetController>();
    }

    static bool IsFlash(const eng::DrawCommand& c) {
        const eng::Color flash = FailFeedback::kFlashColour;
        return c.kind == eng::DrawKind::Rect && c.layer == eng::DrawLayer::World &&
               c.tint.r == flash.r && c.tint.g == flash.g && c.tint.b == flash.b && c.tint.a > 0.0f;
    }
    static bool HasFlash(const eng::DrawList& frame) {
        for (const eng::DrawCommand& c : frame.Commands()) {
            if (IsFlash(c)) {
                return true;
            }
        }
        return false;
    }
    static bool ViewAtRest(const eng::DrawList& frame) {
        const eng::Camera& view = frame.GetCamera();
        return view.position.x == 0.0f && view.position.y == 0.0f &&
               view.height == eng::Camera::kDefaultHeight;
    }
    // The world quads that show the target's own disc, and how opaque the first one is.
    std::optional<float> DiscAlpha(const eng::DrawList& frame) {
        const eng::Sprite& disc = Target().spRender->sprite;
        for (const eng::DrawCommand& c : frame.Commands()) {
            if (c.layer == eng::DrawLayer::World && c.kind == eng::DrawKind::Sprite &&
                c.texture == disc.texture && c.region == disc.region) {
                return c.tint.a;
            }
        }
        return std::nullopt;
    }
    // The UI text quads that read `text`.
    std::vector<eng::DrawCommand> Texts(const std::string& text) {
        std::vector<eng::DrawCommand> found;
        for (const eng::DrawCommand& c : LastFrame().Commands()) {
            if (c.kind == eng::DrawKind::Text && renderer().TextOf(c.texture) == text) {
                found.push_back(c);
            }
        }
        return found;
    }

    test::TempDir dir_;
    std::ostringstream out_;
    std::unique_ptr<GameServices> services_;
    std::unique_ptr<ScriptRunner> runner_;

private:
    void WriteContent() {
        const auto folder = dir_.path() / "config";
        std::filesystem::create_directories(folder);
        const json range = test::RangeJson({.knives = 2, .coinFrequency = 1, .coins = 16});
        std::ofstream(folder / "levels.json") << json{{"ranges", {range}}}.dump();
        std::ofstream(folder / "bosses.json") << json{{"bosses", {test::FarAwayBoss()}}}.dump();
        std::ofstream(folder / "checkpoints.json") << json{{"levels", {1}}}.dump();
    }
};

// The picture of the failed run is the frame the knives met in, without the flash or the
// shake; both start with the next frame, end within a few, and leave the view exactly where
// it was. The failure plays its one sound.
TEST_F(FeedbackTest, TheFailedRunsPictureIsTakenBeforeTheFlashAndTheShakeWhichPutTheViewBack) {
    StartPlaying();
    CollectTheBottomCoin();
    const std::size_t soundsBefore = Tessaro::SoundManager::Instance()->requests().size();
    const std::uint64_t captures = renderer().rasterisedFrameCount();
    Throw();
    ASSERT_TRUE(Frames([&] { return renderer().rasterisedFrameCount() > captures; }));
    EXPECT_FALSE(HasFlash(LastFrame())) << "the picture shows the flash";
    EXPECT_TRUE(ViewAtRest(LastFrame())) << "the picture shows the shake";

    Frame();
    EXPECT_TRUE(HasFlash(LastFrame()));
    EXPECT_FALSE(ViewAtRest(LastFrame()));
    const std::int64_t flashFrom = FrameNumber();
    ASSERT_TRUE(Frames([&] { return !HasFlash(LastFrame()) && ViewAtRest(LastFrame()); }));
    EXPECT_LE(FrameNumber() - flashFrom, 15) << "more than a few frames";
    ASSERT_TRUE(Frames([&] {
        EXPECT_TRUE(ViewAtRest(LastFrame()) && !HasFlash(LastFrame())) << FrameNumber();
        return InState(GameState::GameOver);
    }));

    const Tessaro::SoundManager& sound = *Tessaro::SoundManager::Instance();
    std::vector<const Tessaro::SoundManager::Sound*> played;
    for (std::size_t i = soundsBefore; i < sound.requests().size(); ++i) {
        if (sound.requests()[i].kind == Tessaro::SoundManager::Request::Kind::PlaySound) {
            played.push_back(sound.requests()[i].sound);
        }
    }
    EXPECT_EQ(played, (std::vector<const Tessaro::SoundManager::Sound*>{&sound.throwKnife,
                                                                        &sound.gameOver}));
}

// At the game over the target's renderers are off; a copy of the target as it was last drawn
// fades out in its place and is gone before the game-over form shows.
TEST_F(FeedbackTest, AtTheGameOverTheTargetIsOffAndItsFadingCopyIsGoneWhenTheFormShows) {
    StartPlaying();
    CollectTheBottomCoin();
    Throw();
    ASSERT_TRUE(Frames([&] { return InState(GameState::GameOver); }));
    for (const eng::SpriteRenderer* renderer :
         Target().GetComponentsInChildren<eng::SpriteRenderer>()) {
        EXPECT_FALSE(renderer->enabled()) << renderer->gameObject().name();
    }
    const std::optional<float> first = DiscAlpha(LastFrame());
    ASSERT_TRUE(first) << "the sky went empty at once";
    Frame();
    const std::optional<float> fading = DiscAlpha(LastFrame());
    ASSERT_TRUE(fading);
    EXPECT_LT(*fading, *first);

    ASSERT_TRUE(Frames([&] { return FormShown(); }));
    EXPECT_FALSE(DiscAlpha(LastFrame())) << "the target is still drawn under the form";
    for (const eng::SpriteRenderer* renderer :
         Target().GetComponentsInChildren<eng::SpriteRenderer>()) {
        EXPECT_FALSE(renderer->enabled()) << renderer->gameObject().name();
    }
}

// The flash, the shake and the fading copy change nothing of when the run moves on: the game
// over and the form come in the same frames as in a play scene without them.
TEST_F(FeedbackTest, TheGameOverAndItsFormComeInTheSameFramesWithoutTheFeedback) {
    struct Timeline {
        std::int64_t gameOver = 0;
        std::int64_t form = 0;
        bool operator==(const Timeline&) const = default;
    };
    auto run = [&](bool withFailFeedback) {
        Timeline timeline;
        StartPlaying(withFailFeedback);
        CollectTheBottomCoin();
        Throw();
        EXPECT_TRUE(Frames([&] { return InState(GameState::GameOver); }));
        timeline.gameOver = FrameNumber();
        EXPECT_TRUE(Frames([&] { return FormShown(); }));
        timeline.form = FrameNumber();
        runner_.reset();
        services_.reset();
        std::filesystem::remove_all(dir_.path() / "data");
        return timeline;
    };
    const Timeline plain = run(false);
    const Timeline felt = run(true);
    EXPECT_EQ(felt.gameOver, plain.gameOver);
    EXPECT_EQ(felt.form, plain.form);
    EXPECT_GT(plain.form, plain.gameOver);
}

// A collected coin shows "+1" rising from where it was, gone after a moment; the coin total
// swells and settles back to its size; the coin itself shows its collected look.
TEST_F(FeedbackTest, ACollectedCoinShowsARisingPlusOneThatGoesAndTheCoinTotalPulses) {
    StartPlaying();
    const std::string total = std::to_string(Tessaro::CoinManager::Instance()->Coins() + 1);
    CollectTheBottomCoin();
    const std::int64_t collectedAt = FrameNumber();
    const std::vector<eng::DrawCommand> popped = Texts(CoinPop::kText);
    ASSERT_EQ(popped.size(), 1u) << "no +1 where the coin was";
    // Over the bottom of the target, the middle of the screen across.
    EXPECT_NEAR(popped[0].position.x, 540.0f, 60.0f);
    ASSERT_EQ(Texts(total).size(), 1u);
    const eng::Vec2 swollen = Texts(total)[0].size;

    services_->engine().RunFrames(12);
    ASSERT_EQ(Texts(CoinPop::kText).size(), 1u);
    EXPECT_GT(Texts(CoinPop::kText)[0].position.y, popped[0].position.y + 30.0f) << "not rising";
    EXPECT_LT(Texts(total)[0].size.x, swollen.x);

    ASSERT_TRUE(Frames([&] { return Texts(CoinPop::kText).empty(); }));
    EXPECT_LE(FrameNumber() - collectedAt, 60) << "the +1 stays too long";
    const eng::Vec2 settled = Texts(total)[0].size;
    EXPECT_NEAR(swollen.x / settled.x, CoinPop::kPulseScale, 0.02f);
    services_->engine().RunFrames(30);
    EXPECT_EQ(Texts(total)[0].size.x, settled.x);

    int collected = 0;
    for (const CoinImagies* coin : Target().GetComponentsInChildren<CoinImagies>()) {
        if (coin->dead) {
            ++collected;
            EXPECT_EQ(coin->GetComponent<eng::SpriteRenderer>()->sprite.name, "coin_dead");
        }
    }
    EXPECT_EQ(collected, 1);
}

}  // namespace
}  // namespace rimblade
