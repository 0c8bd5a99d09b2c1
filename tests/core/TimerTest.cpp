// Delayed and repeating calls by name.

#include <gtest/gtest.h>

#include <memory>

#include "tests/core/CoreFixture.h"

namespace coretest {
namespace {

class Caller : public eng::Cloneable<Caller> {
public:
    std::vector<std::string> calls;
    void Call(const std::string& what) {
        calls.push_back(what + "@" + std::to_string(engine().time().frameCount()));
    }
};

class TimerTest : public CoreTest {
protected:
    void SetUp() override {
        object = &scene.CreateObject("Caller");
        caller = &object->AddComponent<Caller>();
    }
    eng::GameObject* object = nullptr;
    Caller* caller = nullptr;
};

TEST_F(TimerTest, InvokeRunsOnceAfterItsDelayAndRepeatingKeepsItsRate) {
    // 1/60 s frames from t = 0: 0.05 s is reached at frame 3, every 0.05 s after that.
    caller->Invoke("Once", 0.05f, [this] { caller->Call("once"); });
    caller->InvokeRepeating("Tick", 0.05f, 0.05f, [this] { caller->Call("tick"); });
    EXPECT_TRUE(caller->IsInvoking("Once"));
    engine.RunFrames(9);
    EXPECT_EQ(caller->calls, (std::vector<std::string>{"once@3", "tick@3", "tick@6", "tick@9"}));
    EXPECT_FALSE(caller->IsInvoking("Once"));
    EXPECT_TRUE(caller->IsInvoking("Tick"));
}

TEST_F(TimerTest, CancelByNameLeavesTheOthersAndCancelAllEndsThem) {
    for (const char* name : {"A", "B", "C"}) {
        caller->InvokeRepeating(name, 0.0f, 0.1f, [this, name] { caller->Call(name); });
    }
    caller->CancelInvoke("B");
    EXPECT_FALSE(caller->IsInvoking("B"));
    EXPECT_TRUE(caller->IsInvoking("A"));
    engine.Frame();
    EXPECT_EQ(caller->calls, (std::vector<std::string>{"A@1", "C@1"}));
    caller->CancelInvoke();
    EXPECT_FALSE(caller->IsInvoking());
    engine.RunFrames(20);
    EXPECT_EQ(caller->calls.size(), 2u);
}

TEST_F(TimerTest, CallsRunWhileInactiveAndEndWithTheComponent) {
    caller->InvokeRepeating("Tick", 0.0f, 0.0f, [this] { caller->Call("tick"); });
    object->SetActive(false);
    engine.RunFrames(2);
    EXPECT_EQ(caller->calls.size(), 2u);
    scene.Destroy(*object);  // marked: its calls end now
    engine.RunFrames(2);
    EXPECT_EQ(engine.timers().pendingCount(), 0u);
}

TEST_F(TimerTest, ACallMayCancelItselfOrAddAnother) {
    caller->InvokeRepeating("Tick", 0.0f, 0.0f, [this] {
        caller->Call("tick");
        caller->CancelInvoke("Tick");
        caller->Invoke("Next", 0.0f, [this] { caller->Call("next"); });
    });
    engine.RunFrames(3);
    EXPECT_EQ(caller->calls, (std::vector<std::string>{"tick@1", "next@2"}));
}

// A finished call lets go of what it captured at once, though its place in the list is kept for
// later calls: nothing it held (a Ref's record, a picture, a sound) outlives it there.
TEST_F(TimerTest, WhatAFinishedCallHeldIsLetGoAtOnce) {
    enum class End { Ran, CancelledByName, AllCancelled, ComponentDestroyed };
    for (const End end :
         {End::Ran, End::CancelledByName, End::AllCancelled, End::ComponentDestroyed}) {
        SCOPED_TRACE(static_cast<int>(end));
        SetUp();  // a caller of its own
        auto held = std::make_shared<int>(1);
        caller->Invoke("Later", 0.0f, [held] { (void)held; });
        ASSERT_EQ(held.use_count(), 2);
        switch (end) {
            case End::Ran:
                engine.RunFrames(2);
                break;
            case End::CancelledByName:
                caller->CancelInvoke("Later");
                break;
            case End::AllCancelled:
                caller->CancelInvoke();
                break;
            case End::ComponentDestroyed:
                scene.Destroy(*object);
                engine.Frame();
                break;
        }
        EXPECT_EQ(held.use_count(), 1);
        if (end != End::ComponentDestroyed) {
            // The kept place serves the next call, which runs as usual.
            caller->Invoke("Next", 0.0f, [this] { caller->Call("next"); });
            engine.Frame();
            EXPECT_EQ(caller->calls.size(), 1u);
        }
    }
}

TEST_F(TimerTest, PausedEngineHoldsTimers) {
    caller->Invoke("Once", 0.05f, [this] { caller->Call("once"); });
    engine.SetPaused(true);
    engine.RunFrames(10);
    EXPECT_TRUE(caller->calls.empty());
    engine.SetPaused(false);
    engine.RunFrames(3);
    EXPECT_EQ(caller->calls, (std::vector<std::string>{"once@13"}));
}

}  // namespace
}  // namespace coretest
