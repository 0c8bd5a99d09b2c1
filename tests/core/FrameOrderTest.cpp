// The order of one frame, as seen by systems and components.

#include <gtest/gtest.h>

#include "tests/core/CoreFixture.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;

// Writes each hook into the journal the components also use, so one list shows how system phases
// and component hooks interleave.
class JournalSystem : public eng::ISystem {
public:
    explicit JournalSystem(Journal& journal) : journal_(journal) {}
    void ReadInput() override { journal_.push_back("input"); }
    void DispatchUi() override { journal_.push_back("ui"); }
    void FixedStep(float dt) override {
        EXPECT_FLOAT_EQ(dt, 0.02f);
        journal_.push_back("step");
    }
    void Render() override { journal_.push_back("render"); }
    void OnSceneLoaded(std::string_view name) override {
        journal_.push_back("loaded " + std::string(name));
    }

private:
    Journal& journal_;
};

class Actor : public eng::Cloneable<Actor, Recorder> {
public:
    using Cloneable::Cloneable;
    eng::Routine Frames() {
        for (;;) {
            // The wait comes before the note, so the part run inside StartRoutine writes nothing
            // and the first "routine" appears one frame after Start.
            co_await eng::WaitNextFrame();
            Note("routine");
        }
    }
    eng::Routine Steps() {
        for (;;) {
            co_await eng::WaitFixedStep();
            Note("after step");
        }
    }
    void Start() override {
        // This override replaces Recorder's hook, so the call keeps "actor.Start" in the journal.
        Recorder::Start();
        StartRoutine(Frames());
        StartRoutine(Steps());
        // With zero delay and zero interval the timer fires once per frame, the starting frame
        // included.
        InvokeRepeating("Timer", 0.0f, 0.0f, [this] { Note("timer"); });
    }
    void OnDestroy() override { Note("OnDestroy"); }
};

TEST_F(CoreTest, OneFrameRunsItsPhasesInOrder) {
    JournalSystem system(journal);
    engine.AddSystem(system);
    engine.RegisterScene("Gameplay", [this](eng::Scene& s) {
        s.CreateObject("Actor").AddComponent<Actor>(&journal, "actor").logUpdates = true;
    });
    engine.LoadScene("Gameplay");
    engine.Frame();  // t = 1/60: no physics step yet
    EXPECT_THAT(journal, ElementsAre("actor.Awake", "actor.OnEnable", "loaded Gameplay", "input",
                                     "actor.Start", "ui", "actor.Update", "actor.timer", "render"));
    journal.clear();
    engine.Frame();  // t = 2/60: one step
    EXPECT_THAT(journal, ElementsAre("input", "ui", "step", "actor.after step", "actor.Update",
                                     "actor.routine", "actor.timer", "render"));
    journal.clear();
    // OnDisable lands ahead of the frame's input while OnDestroy waits until after render; timer
    // and routines stay silent in between. At t = 3/60 = 0.05 the second 0.02 s step (0.04) is
    // due.
    scene.Destroy(*scene.Find("Actor"));
    engine.Frame();
    EXPECT_THAT(journal,
                ElementsAre("actor.OnDisable", "input", "ui", "step", "render", "actor.OnDestroy"));
    // The system is a local and goes before the fixture's engine does, so the engine must let go
    // of it first.
    engine.RemoveSystem(system);
}

}  // namespace
}  // namespace coretest
