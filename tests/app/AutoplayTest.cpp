// The bot against a stand-in game: it presses the menu buttons once per visit of a state, throws
// only when the path is clear (unless told to miss), and reports each level attempt.

#include "app/Autoplay.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/app/AppTestSupport.h"

namespace rimblade {
namespace {

// The bot reads the game from these fields, which a test sets between frames, and its actions are
// recorded in clicks and taps. Nothing moves on by itself except that a tap uses up the ready
// knife.
class FakeView final : public BotView {
public:
    std::optional<std::string> GameStateName() override { return state; }
    int Level() override { return level; }
    bool IsBoss() override { return boss; }
    bool ReadyToThrow() override { return ready; }
    bool ThrowPathClear() override { return clear; }
    bool QueueClick(std::string_view objectName) override {
        // A refused click is not recorded, so clicks lists only the presses that reached a button.
        if (!clickable) {
            return false;
        }
        clicks.emplace_back(objectName);
        return true;
    }
    void QueueTap() override {
        ++taps;
        ready = false;  // the knife is on its way
    }

    std::optional<std::string> state;
    int level = 1;
    bool boss = false;
    bool ready = false;
    bool clear = true;
    bool clickable = true;
    std::vector<std::string> clicks;
    int taps = 0;
};

class AutoplayTest : public ::testing::Test {
protected:
    Autoplay MakeBot(AutoplayOptions options = {}) { return Autoplay(view_, out_, options); }
    // One frame of the bot in the given state.
    void Frame(Autoplay& bot, const char* state) {
        // The state has to be in place before BeforeFrame, which acts on what the view reports at
        // that moment. One call counts as one frame.
        view_.state = state;
        bot.BeforeFrame();
    }
    std::vector<std::string> Levels() const { return test::LinesWith(out_.str(), "level: "); }

    FakeView view_;
    std::ostringstream out_;
};

TEST_F(AutoplayTest, PressesEachMenuButtonOncePerVisitOfItsState) {
    Autoplay bot = MakeBot();
    Frame(bot, "GameOver");  // a fresh scene's game manager starts there
    // A refused click must not use up the visit's single press. Of the three Prepare frames the
    // first is refused, the second presses playBtn and the third does nothing.
    view_.clickable = false;
    Frame(bot, "Prepare");  // the title form is not up yet
    view_.clickable = true;
    Frame(bot, "Prepare");
    Frame(bot, "Prepare");
    Frame(bot, "Playing");
    Frame(bot, "Revive");
    Frame(bot, "Revive");
    Frame(bot, "GameOver");
    Frame(bot, "GameOver");
    // Nine frames give four clicks; restartBtn comes twice because GameOver is entered twice, with
    // other states between.
    const std::vector<std::string> expected = {"restartBtn", "playBtn", "SkipBtn", "restartBtn"};
    EXPECT_EQ(view_.clicks, expected);
    EXPECT_EQ(view_.taps, 0);
}

TEST_F(AutoplayTest, ThrowsWhenAKnifeIsReadyAndItsPathIsClear) {
    Autoplay bot = MakeBot();
    Frame(bot, "Playing");  // no knife in place yet
    EXPECT_EQ(view_.taps, 0);
    view_.ready = true;
    view_.clear = false;
    // The number of frames must stay below the bot's patience with a blocked path, which
    // AThrowIsNotHeldForEverByAPathThatNeverClears puts above 60; otherwise a tap would come here
    // too.
    for (int i = 0; i < 20; ++i) {
        Frame(bot, "Playing");
    }
    EXPECT_EQ(view_.taps, 0);
    view_.clear = true;
    Frame(bot, "Playing");
    EXPECT_EQ(view_.taps, 1);
    Frame(bot, "Playing");  // the knife has gone: nothing more
    EXPECT_EQ(view_.taps, 1);
    EXPECT_EQ(bot.blindThrows(), 0);
}

TEST_F(AutoplayTest, MissRateThrowsThatShareOfKnivesBlind) {
    AutoplayOptions options;
    options.missRate = 0.3f;
    options.seed = 5;
    Autoplay bot = MakeBot(options);
    // With the path blocked throughout, no tap can come from a clear path, so the taps must equal
    // the blind throws.
    view_.clear = false;
    for (int knife = 0; knife < 1000; ++knife) {
        view_.ready = true;
        Frame(bot, "Playing");
        // The frame without a knife separates one knife from the next, giving 1000 separate
        // decisions instead of one knife held for 1000 frames.
        view_.ready = false;  // the next knife glides in
        Frame(bot, "Playing");
    }
    EXPECT_EQ(view_.taps, bot.blindThrows());
    // 1000 knives at 0.3 give 300 on average with a standard deviation of about 14.5, so the
    // bounds lie some four deviations away. The fixed seed makes the result repeatable.
    EXPECT_GT(bot.blindThrows(), 240);
    EXPECT_LT(bot.blindThrows(), 360);
}

TEST_F(AutoplayTest, AThrowIsNotHeldForEverByAPathThatNeverClears) {
    Autoplay bot = MakeBot();
    view_.ready = true;
    view_.clear = false;
    int frames = 0;
    // The cap on frames turns a bot that never throws into a failed check instead of an endless
    // loop.
    while (view_.taps == 0 && frames < 10000) {
        Frame(bot, "Playing");
        ++frames;
    }
    EXPECT_EQ(view_.taps, 1);
    EXPECT_GT(frames, 60);
}

TEST_F(AutoplayTest, ReportsEachAttemptAndStopsAfterTheAskedLevels) {
    AutoplayOptions options;
    options.levels = 2;
    Autoplay bot = MakeBot(options);
    // ready is set again before each frame because QueueTap clears it. The path is clear by
    // default, so each turn is exactly one throw and count becomes the knives= figure of the level
    // line.
    auto throwKnives = [&](int count) {
        for (int i = 0; i < count; ++i) {
            view_.ready = true;
            Frame(bot, "Playing");
        }
    };
    Frame(bot, "Prepare");
    throwKnives(3);
    Frame(bot, "FinishState");
    Frame(bot, "Prepare");
    view_.level = 2;
    view_.boss = true;
    throwKnives(2);
    Frame(bot, "Revive");
    Frame(bot, "GameOver");  // after a skipped revive: the same attempt, no second line
    // One level finished and one failed make two attempts, yet the bot goes on: only finished
    // levels count towards options.levels.
    EXPECT_FALSE(bot.done());
    Frame(bot, "Prepare");
    throwKnives(4);
    Frame(bot, "FinishState");
    const std::vector<std::string> expected = {
        "1 boss=0 knives=3 result=finished",
        "2 boss=1 knives=2 result=failed",
        "2 boss=1 knives=4 result=finished",
    };
    EXPECT_EQ(Levels(), expected);
    EXPECT_TRUE(bot.done());
    EXPECT_EQ(bot.levelsFinished(), 2);
    EXPECT_EQ(bot.levelsFailed(), 1);
}

// An output that keeps apart what has been flushed, as a pipe's reader sees it.
class FlushedText final : public std::stringbuf {
public:
    std::string flushed;

protected:
    // Flushing the stream ends up here. Copying the whole text means that flushed equals str()
    // only while nothing has been written since the last flush.
    int sync() override {
        flushed = str();
        return 0;
    }
};

TEST_F(AutoplayTest, EachLevelLineIsFlushedAsItIsPrinted) {
    FlushedText buffer;
    std::ostream out(&buffer);
    // Built directly because MakeBot would tie the bot to the fixture's out_, which cannot tell
    // flushed text from unflushed.
    Autoplay bot(view_, out);
    const auto frame = [&](const char* state) {
        view_.state = state;
        bot.BeforeFrame();
    };
    struct Step {
        const char* state;
        const char* lastFlushedLine;
    };
    // Covers both ways an attempt ends. A nullptr means that no particular line is expected at
    // that step; knives=0 follows from ready staying false throughout.
    const Step kSteps[] = {{"Prepare", nullptr},
                           {"Playing", nullptr},
                           {"FinishState", "level: 1 boss=0 knives=0 result=finished\n"},
                           {"Prepare", nullptr},
                           {"Playing", nullptr},
                           {"Revive", "level: 1 boss=0 knives=0 result=failed\n"}};
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.state);
        frame(step.state);
        // Compared after every frame, since a later flush would hide an earlier line that had been
        // left in the buffer.
        EXPECT_EQ(buffer.flushed, buffer.str()) << "printed but not flushed";
        if (step.lastFlushedLine != nullptr) {
            EXPECT_TRUE(buffer.flushed.ends_with(step.lastFlushedLine)) << buffer.flushed;
        }
    }
}

}  // namespace
}  // namespace rimblade
