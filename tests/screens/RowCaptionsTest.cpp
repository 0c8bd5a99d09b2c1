// The captions under the game-over row's buttons, measured with the game's own font and text
// layout: the daily-reward countdown at its widest next to the other games' names.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "scenes/OtherGamesConfig.h"
#include "tests/screens/ScreensFixture.h"

namespace screenstest {
namespace {

using namespace std::chrono_literals;

// Where a label's text reaches across the canvas, left and right.
struct Extent {
    std::string name;
    float left = 0.0f;
    float right = 0.0f;
};

// Enough canvas pixels between two captions for the eye to read them apart.
constexpr float kLeastGap = 8.0f;

class RowCaptionsTest : public ScreensTest {
protected:
    float Width(const eng::Text& label, const std::string& text) {
        return renderer.MeasureText(label.Style(), text).x;
    }
    Extent ExtentOf(const eng::Text& label) {
        const float x = label.transform().position().x;
        const float half = Width(label, label.text) * 0.5f;
        return {label.gameObject().name(), x - half, x + half};
    }
    // The widest of the values 0 to `count` - 1 written as a countdown field.
    std::int64_t WidestField(const eng::Text& label, int count) {
        std::int64_t widest = 0;
        for (int value = 1; value < count; ++value) {
            if (Width(label, std::to_string(value)) > Width(label, std::to_string(widest))) {
                widest = value;
            }
        }
        return widest;
    }
    std::vector<Extent> RowCaptions() {
        std::vector<Extent> captions;
        for (const char* name : {"CycleCaption", "dailyRewardText", "ColorCaption"}) {
            const eng::GameObject* object = engine.scene().Find(name);
            if (object != nullptr && object->activeInHierarchy()) {
                captions.push_back(ExtentOf(*object->GetComponent<eng::Text>()));
            }
        }
        return captions;
    }
};

TEST_F(RowCaptionsTest, TheWidestCountdownKeepsClearOfTheCaptionsBesideIt) {
    LoadGameplay();
    game().GameOver();
    RunSeconds(3.5);  // the game-over form is up and its row laid out
    ASSERT_TRUE(Shown(ui().dailyRewardBtn));
    const eng::Text& countdown = *ui().dailyRewardText;
    const std::int64_t hours = WidestField(countdown, 24);
    const std::int64_t minutes = WidestField(countdown, 60);
    const std::int64_t seconds = WidestField(countdown, 60);
    const std::string widest =
        std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(seconds);
    // Half a second to spare for the frame that passes before the label is written.
    const auto remaining = std::chrono::hours(hours) + std::chrono::minutes(minutes) +
                           std::chrono::seconds(seconds) + 500ms;
    struct Case {
        std::chrono::nanoseconds remaining;
        std::string shown;
    };
    const Case cases[] = {
        {0s, "Grap"},
        {remaining, widest},
        {23h + 59min + 59s + 500ms, "23:59:59"},
    };
    for (const Case& c : cases) {
        daily().SetTimeUntilNextReward(
            std::chrono::duration_cast<Tessaro::DailyRewardManager::Ticks>(c.remaining));
        engine.Frame();
        ASSERT_EQ(countdown.text, c.shown);
        const std::vector<Extent> captions = RowCaptions();
        ASSERT_EQ(captions.size(), 3u);
        for (std::size_t i = 0; i + 1 < captions.size(); ++i) {
            EXPECT_GE(captions[i + 1].left - captions[i].right, kLeastGap)
                << c.shown << ": " << captions[i].name << " runs into " << captions[i + 1].name;
        }
        EXPECT_GE(captions.front().left, 0.0f);
        EXPECT_LE(captions.back().right, UiLayout::kCanvasSize.x);
    }
}

// The other games' names, a word a line under their buttons: the shipped ones, the name a bad
// one gives way to, and names of two long words, each beside the widest countdown.
TEST_F(RowCaptionsTest, TheOtherGamesNamesKeepClearOfTheCaptionsBesideThem) {
    const std::pair<const char*, const char*> names[] = {
        {"CYCLE RUSH", "COLOR DROP"},
        {scenes::OtherGamesConfig::kFallbackName, scenes::OtherGamesConfig::kFallbackName},
        {"BLADE STORM", "SHADOW DUSK"},
    };
    for (const auto& [cycle, color] : names) {
        content.cycleAdName = cycle;
        content.colorAdName = color;
        LoadGameplay();
        game().GameOver();
        RunSeconds(3.5);
        daily().SetTimeUntilNextReward(std::chrono::hours(10) + std::chrono::minutes(10) +
                                       std::chrono::seconds(10) + 500ms);
        engine.Frame();
        ASSERT_EQ(engine.scene().Find("CycleCaption")->GetComponent<eng::Text>()->text, cycle);
        ASSERT_EQ(engine.scene().Find("ColorCaption")->GetComponent<eng::Text>()->text, color);
        const std::vector<Extent> captions = RowCaptions();
        ASSERT_EQ(captions.size(), 3u);
        for (std::size_t i = 0; i + 1 < captions.size(); ++i) {
            EXPECT_GE(captions[i + 1].left - captions[i].right, kLeastGap)
                << cycle << ", " << color << ": " << captions[i].name << " runs into "
                << captions[i + 1].name;
        }
        EXPECT_GE(captions.front().left, 0.0f) << cycle;
        EXPECT_LE(captions.back().right, UiLayout::kCanvasSize.x) << color;
    }
}

}  // namespace
}  // namespace screenstest
