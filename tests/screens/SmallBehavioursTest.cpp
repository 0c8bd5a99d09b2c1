/*
 * Steps three small timed behaviours on a bare engine and checks the moment at which each one
 * acts. The fixtures build their objects inside Author(), then the tests run a counted number of
 * frames and look shortly before and shortly after a change is due. Hiding and showing an object
 * again without rebuilding it checks that its timer and progress start over instead of carrying
 * on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Animator.h"
#include "src/ui/DestroySelf.h"
#include "src/ui/ServiceBtns.h"
#include "src/ui/SetActive.h"

namespace screenstest {
namespace {

class SmallBehavioursTest : public ::testing::Test {
protected:
    // Adding 0.5 before the cast rounds to the nearest frame at 60 a second, so 0.45 s gives 27
    // frames and a product just under a whole number loses none.
    void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    eng::Engine engine;
};

// A row of five animated buttons; only the first four ever come in.
class ServiceRowTest : public SmallBehavioursTest {
protected:
    ServiceRowTest() {
        engine.scene().Author([this] {
            row = &engine.scene().CreateObject("servicesBtns");
            for (int i = 0; i < 5; ++i) {
                eng::GameObject& button =
                    engine.scene().CreateObject("Btn" + std::to_string(i), row);
                // The heights come out as 1200, 1025, 850, 675 and 500; the first test works them
                // out again to check that waiting changes x and leaves y alone.
                button.transform().SetPosition(
                    eng::Vec3(110.0f, 1200.0f - 175.0f * static_cast<float>(i), 0.0f));
                auto& animator = button.AddComponent<eng::Animator>();
                eng::AnimationClip slide;
                slide.length = 0.35f;
                slide.position = {{0.0f, {0.0f, 0.0f}}, {0.35f, {177.0f, 0.0f}}};
                animator.AddState("SlideIn", slide);
                // Off from the start, so an animator found on later was turned on by the row.
                animator.SetEnabled(false);
                animators.push_back(&animator);
            }
            services = &row->AddComponent<ServiceBtns>();
            for (eng::Animator* a : animators) {
                // Same order as the fixture's own list, which Enabled() relies on when it expects
                // the first ones to be on.
                services->animators.emplace_back(a);
            }
        });
    }
    // How many animators are on, and that they are the first ones.
    int Enabled() const {
        int n = 0;
        while (n < static_cast<int>(animators.size()) && animators[n]->enabled()) {
            ++n;
        }
        // The count stops at the first animator that is off; with on, off, on it returns 1 and
        // this loop reports animator 2.
        for (std::size_t i = n; i < animators.size(); ++i) {
            EXPECT_FALSE(animators[i]->enabled()) << "animator " << i << " is on out of turn";
        }
        return n;
    }

    eng::GameObject* row = nullptr;
    ServiceBtns* services = nullptr;
    std::vector<eng::Animator*> animators;
};

TEST_F(ServiceRowTest, ButtonsWaitOffTheLeftEdgeAndComeInOneAfterAnother) {
    // No frame has run yet, so the buttons must already be in their waiting place when Author()
    // returns.
    for (std::size_t i = 0; i < animators.size(); ++i) {
        const eng::Vec3 place = animators[i]->transform().position();
        EXPECT_FLOAT_EQ(place.x, ServiceBtns::kWaitingX);
        EXPECT_FLOAT_EQ(place.y, 1200.0f - 175.0f * static_cast<float>(i));
    }
    // On at 0.5, 1.5, 2.0 and 3.0 s.
    const std::vector<std::pair<double, int>> timeline = {
        {0.45, 0}, {0.1, 1}, {0.9, 1}, {0.1, 2}, {0.4, 2}, {0.1, 3}, {0.9, 3}, {0.1, 4}, {2.0, 4}};
    double at = 0.0;
    for (const auto& [wait, expected] : timeline) {
        RunSeconds(wait);
        at += wait;
        EXPECT_EQ(Enabled(), expected) << "at " << at << " s";
    }
    // The index rests at 3, the fourth animator counted from 0, and the last two seconds of the
    // timeline show that the fifth stays off.
    EXPECT_EQ(services->index, 3);
}

TEST_F(ServiceRowTest, ShownAgainTheRowStartsOverFromTheFirstButton) {
    RunSeconds(1.0);
    ASSERT_EQ(Enabled(), 1);
    row->SetActive(false);
    EXPECT_EQ(Enabled(), 0);
    EXPECT_EQ(services->index, 0);
    RunSeconds(2.0);  // the stopped sequence goes no further while hidden
    row->SetActive(true);
    EXPECT_FLOAT_EQ(animators[0]->transform().position().x, ServiceBtns::kWaitingX);
    // The delays count from the second showing: nothing at 0.45 s, the first button by 0.55 s and
    // the second by 1.55 s.
    RunSeconds(0.45);
    EXPECT_EQ(Enabled(), 0);
    RunSeconds(0.1);
    EXPECT_EQ(Enabled(), 1);
    RunSeconds(1.0);
    EXPECT_EQ(Enabled(), 2);
}

class DelayedButtonTest : public SmallBehavioursTest {
protected:
    DelayedButtonTest() {
        engine.scene().Author([this] {
            panel = &engine.scene().CreateObject("reviveUI");
            button = &engine.scene().CreateObject("SkipBtn", panel);
            button->SetActive(false);
            auto& later = panel->AddComponent<SetActive>();
            later.button = button;
            later.delay = 1.0f;
            panel->SetActive(false);
        });
    }
    eng::GameObject* panel = nullptr;
    eng::GameObject* button = nullptr;
};

TEST_F(DelayedButtonTest, ButtonComesAfterTheDelayAndGoesWithThePanel) {
    panel->SetActive(true);
    RunSeconds(0.9);
    EXPECT_FALSE(button->activeSelf());
    RunSeconds(0.2);
    EXPECT_TRUE(button->activeSelf());

    panel->SetActive(false);
    // The button's own flag has to be cleared, not just hidden by its parent, or it would appear
    // at once when the panel returns.
    EXPECT_FALSE(button->activeSelf());
    panel->SetActive(true);
    EXPECT_FALSE(button->activeInHierarchy());
    RunSeconds(0.9);
    EXPECT_FALSE(button->activeInHierarchy());
    RunSeconds(0.2);
    EXPECT_TRUE(button->activeInHierarchy());
}

TEST_F(DelayedButtonTest, HidingThePanelEarlyWithdrawsThePendingShow) {
    panel->SetActive(true);
    RunSeconds(0.6);
    panel->SetActive(false);
    panel->SetActive(true);
    RunSeconds(0.6);  // the first show would have come by now
    EXPECT_FALSE(button->activeSelf());
    // That makes 1.1 s since the second showing, past its one-second delay.
    RunSeconds(0.5);
    EXPECT_TRUE(button->activeSelf());
}

TEST_F(SmallBehavioursTest, ObjectGoesAFixedTimeAfterItIsShown) {
    // The reference turns empty when the object is destroyed, so it can still be tested
    // afterwards, where a raw pointer would dangle.
    eng::Ref<eng::GameObject> object;
    engine.scene().Author([&] {
        object = &engine.scene().CreateObject("Floating");
        object->AddComponent<DestroySelf>().time = 1.0f;
    });
    RunSeconds(0.9);
    EXPECT_TRUE(object);
    RunSeconds(0.2);
    EXPECT_FALSE(object);
}

}  // namespace
}  // namespace screenstest
