/*
 * Checks how queued pointer and key events become input state that lasts for a frame. Queue calls
 * change nothing a reader can see until Engine::Frame applies them; then the down and up flags
 * hold for one frame and the held state lasts until the release. Taps are handed out one a frame,
 * while several keys can go down in the same frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace eng {
namespace {

class InputFeed : public ::testing::Test {
protected:
    Engine engine;
    // Built from the engine, so it must stay declared after it: members are built in this order
    // and destroyed in reverse.
    Input input{engine};
};

TEST_F(InputFeed, IsTheServiceAndAppliesTheQueueAtTheFrame) {
    EXPECT_EQ(engine.Services().Get<Input>(), &input);
    input.QueuePointerDown({100.0f, 200.0f});
    EXPECT_FALSE(input.GetPointerDown());  // not before the frame reads it
    engine.Frame();
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_TRUE(input.GetPointerHeld());
    EXPECT_EQ(input.pointerDownPosition(), (Vec2{100.0f, 200.0f}));
    engine.Frame();
    EXPECT_FALSE(input.GetPointerDown());  // one frame only
    EXPECT_TRUE(input.GetPointerHeld());
    input.QueuePointerMove({150.0f, 260.0f});
    // The release carries no position of its own and takes that of the move queued before it, in
    // the same frame.
    input.QueuePointerUp();
    engine.Frame();
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_FALSE(input.GetPointerHeld());
    EXPECT_EQ(input.pointerUpPosition(), (Vec2{150.0f, 260.0f}));
}

TEST_F(InputFeed, QuickTapsAreSpreadOverFramesAndNoneIsLost) {
    // All three taps wait before the first frame runs. Frame 0 reports the press at 10, frame 1 at
    // 20 and frame 2 at 30, each with its release in the same frame.
    input.QueueTap({10.0f, 10.0f});
    input.QueueTap({20.0f, 20.0f});
    input.QueueTap({30.0f, 30.0f});
    int presses = 0;
    for (int frame = 0; frame < 3; ++frame) {
        engine.Frame();
        EXPECT_TRUE(input.GetPointerDown()) << frame;
        EXPECT_TRUE(input.GetPointerUp()) << frame;
        EXPECT_EQ(input.pointerDownPosition().x, 10.0f * static_cast<float>(frame + 1));
        presses += input.GetPointerDown() ? 1 : 0;
    }
    engine.Frame();
    EXPECT_FALSE(input.GetPointerDown());
    EXPECT_EQ(presses, 3);
}

TEST_F(InputFeed, AReleaseWithoutAPressIsIgnored) {
    input.QueuePointerUp({5.0f, 5.0f});
    engine.Frame();
    EXPECT_FALSE(input.GetPointerUp());
    // The stray release leaves the queue as well, so it can't hold up later events.
    EXPECT_EQ(input.queuedPointerEvents(), 0u);
}

TEST_F(InputFeed, AConsumedPressIsHiddenForTheRestOfTheFrame) {
    input.QueueTap({1.0f, 1.0f});
    engine.Frame();
    input.ConsumePointerDown();
    EXPECT_FALSE(input.GetPointerDown());
    // Consuming doesn't touch pointerWentDown, so a press that was taken can still be told from no
    // press.
    EXPECT_TRUE(input.pointerWentDown());
    input.QueueTap({1.0f, 1.0f});
    engine.Frame();
    EXPECT_TRUE(input.GetPointerDown());  // the next frame's press is seen again
}

TEST_F(InputFeed, KeysBySdlNameInEitherCase) {
    input.QueueKeyDown("O");
    input.QueueKeyDown("Escape");
    engine.Frame();
    EXPECT_TRUE(input.GetKeyDown("O"));
    EXPECT_TRUE(input.GetKeyDown("o"));
    EXPECT_TRUE(input.GetKeyDown("escape"));
    EXPECT_FALSE(input.GetKeyDown("F11"));
    engine.Frame();
    EXPECT_FALSE(input.GetKeyDown("O"));
    // GetKeyDown marks the press for one frame, while GetKey stays true until the release.
    EXPECT_TRUE(input.GetKey("O"));
    input.QueueKeyDown("O");  // a repeat while held is not a new press
    input.QueueKeyUp("Escape");
    engine.Frame();
    EXPECT_FALSE(input.GetKeyDown("O"));
    EXPECT_TRUE(input.GetKeyUp("Escape"));
    EXPECT_FALSE(input.GetKey("Escape"));
}

}  // namespace
}  // namespace eng
