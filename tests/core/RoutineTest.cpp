// Timed routines: when they resume, who owns them, and when they stop.

#include <gtest/gtest.h>

#include "tests/core/CoreFixture.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;

// Sets a flag when the routine's frame is freed.
struct FrameGuard {
    // Points into the Walker, so the routine's frame has to be destroyed before the Walker is.
    bool* freed;
    ~FrameGuard() { *freed = true; }
};

// The routines are member coroutines that use the Walker through `this` after every wait, so they
// must not be resumed once it is gone. Each note carries the frame number, which lets the tests
// check when a step ran as well as in what order.
class Walker : public eng::Cloneable<Walker> {
public:
    Journal* journal = nullptr;
    bool frameFreed = false;
    eng::RoutineId lastId;

    // Counts frames with WaitNextFrame and writes the frame number it resumed in.
    eng::Routine CountFrames(int frames) {
        // A local of the coroutine, so it is destroyed both when the body ends and when a
        // suspended frame is thrown away; the flag alone doesn't tell which of the two happened.
        FrameGuard guard{&frameFreed};
        for (int i = 0; i < frames; ++i) {
            Note("step");
            co_await eng::WaitNextFrame();
        }
        Note("done");
    }
    // Deactivates its own object in the middle of a step, then goes on with the step.
    eng::Routine DeactivateSelf() {
        FrameGuard guard{&frameFreed};
        co_await eng::WaitNextFrame();
        // Stops this routine while it is still running. Its frame can't be freed under the running
        // code, so that happens at the next co_await.
        gameObject().SetActive(false);
        Note("after deactivate");  // the running step finishes
        co_await eng::WaitNextFrame();
        Note("resumed");  // never
    }
    // The failed knife's pattern: hide itself, then (through the game manager) come back and
    // get a fresh glide started on it, all in one step.
    eng::Routine HideAndRevive() {
        FrameGuard guard{&frameFreed};
        co_await eng::WaitNextFrame();
        gameObject().SetActive(false);
        gameObject().SetActive(true);
        // The new routine runs up to its first wait inside this call, so its "step" is noted
        // before "revived". It must survive although the routine that started it was stopped by
        // the deactivation two lines up.
        StartRoutine(CountFrames(2));
        Note("revived");
        co_await eng::WaitNextFrame();
        Note("old routine resumed");  // never
    }
    eng::Routine WaitSeconds(double seconds) {
        co_await eng::WaitForSeconds(seconds);
        Note("waited");
    }
    eng::Routine Inner() {
        Note("inner start");
        co_await eng::WaitNextFrame();
        Note("inner end");
    }
    eng::Routine Outer() {
        Note("outer start");
        // Inner's first part runs right here, and Outer goes on in the same frame in which Inner
        // ends, with no extra frame between them.
        co_await Inner();
        Note("outer end");
    }
    eng::Routine Physics(int steps) {
        for (int i = 0; i < steps; ++i) {
            // Waits before noting, so a frame without a physics step leaves no entry.
            co_await eng::WaitFixedStep();
            Note("step");
        }
    }

    void Update() override {
        if (startInUpdate) {
            // Cleared first so that only one Update starts a routine.
            startInUpdate = false;
            lastId = StartRoutine(CountFrames(1));
        }
    }
    bool startInUpdate = false;

    void Note(const std::string& what) {
        journal->push_back(what + "@" + std::to_string(engine().time().frameCount()));
    }
};

class RoutineTest : public CoreTest {
protected:
    void SetUp() override {
        object = &scene.CreateObject("Walker");
        walker = &object->AddComponent<Walker>();
        walker->journal = &journal;
        // Uses up frame 1, so the tests start their routines at frame 1 and the first resumption
        // is noted as @2.
        engine.Frame();  // frame 1: Start
    }
    eng::GameObject* object = nullptr;
    Walker* walker = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndNextFrameResumesInTheFollowingFrame) {
    walker->StartRoutine(walker->CountFrames(2));
    EXPECT_THAT(journal, ElementsAre("step@1"));
    engine.RunFrames(3);
    // CountFrames(2) notes a step in frame 1 and another in frame 2, then leaves its loop and
    // notes "done" in frame 3.
    EXPECT_THAT(journal, ElementsAre("step@1", "step@2", "done@3"));
    EXPECT_TRUE(walker->frameFreed);
}

TEST_F(RoutineTest, NextFrameAskedInUpdateIsNotResumedInThatSameFrame) {
    walker->startInUpdate = true;
    engine.Frame();  // frame 2: Update starts it; the routine phase of frame 2 must skip it
    EXPECT_THAT(journal, ElementsAre("step@2"));
    engine.Frame();
    EXPECT_THAT(journal, ElementsAre("step@2", "done@3"));
}

TEST_F(RoutineTest, DeactivatingItsOwnObjectFinishesTheStepAndNeverResumes) {
    walker->StartRoutine(walker->DeactivateSelf());
    engine.Frame();
    EXPECT_THAT(journal, ElementsAre("after deactivate@2"));
    EXPECT_TRUE(walker->frameFreed);  // freed at the suspension that followed
    // Showing the object again must not bring the stopped routine back.
    object->SetActive(true);
    engine.RunFrames(3);
    EXPECT_THAT(journal, ElementsAre("after deactivate@2"));
}

TEST_F(RoutineTest, RoutineStartedAfterReactivationInTheSameStepRunsOn) {
    walker->StartRoutine(walker->HideAndRevive());
    engine.Frame();
    EXPECT_THAT(journal, ElementsAre("step@2", "revived@2"));
    // Set by the old routine's guard: the new one shares the flag but is still suspended here and
    // ends only in frame 4.
    EXPECT_TRUE(walker->frameFreed);
    engine.RunFrames(2);
    EXPECT_THAT(journal, ElementsAre("step@2", "revived@2", "step@3", "done@4"));
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsSuspendedRoutines) {
    struct Case {
        const char* name;
        void (*stop)(eng::GameObject&);
    };
    const Case cases[] = {
        {"deactivate", [](eng::GameObject& o) { o.SetActive(false); }},
        {"deactivate parent",
         [](eng::GameObject& o) { o.transform().parent()->gameObject().SetActive(false); }},
        {"destroy", [](eng::GameObject& o) { o.scene().Destroy(o); }},
        {"destroy now", [](eng::GameObject& o) { o.scene().DestroyImmediate(o); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::GameObject& parent = scene.CreateObject("Parent");
        eng::GameObject& child = scene.CreateObject("Child", &parent);
        auto& w = child.AddComponent<Walker>();
        w.journal = &journal;
        journal.clear();
        // The baseline is taken before the start, so the check below counts just this case's
        // frame.
        const std::size_t framesBefore = eng::RoutineFramePool::liveFrames();
        w.StartRoutine(w.CountFrames(5));
        c.stop(child);  // (the component itself may be gone now)
        // Checked before another engine frame runs: the coroutine frame has to be freed within the
        // stopping call, even for Destroy, which puts off OnDestroy to the end of the frame.
        EXPECT_EQ(eng::RoutineFramePool::liveFrames(), framesBefore);
        engine.RunFrames(2);
        // The single entry is the "step" noted inside StartRoutine; a resumed routine would add
        // more.
        EXPECT_EQ(journal.size(), 1u);
        // Takes the child along where it still exists, so the next case starts without it.
        scene.DestroyImmediate(parent);
    }
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing) {
    object->SetActive(false);
    // The coroutine object is created by the call to CountFrames, but its body never begins: the
    // returned id tests false and not even the first "step" is noted.
    EXPECT_FALSE(walker->StartRoutine(walker->CountFrames(1)));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(engine.routines().activeCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineAndStopAllFreeFrames) {
    eng::RoutineId id = walker->StartRoutine(walker->CountFrames(10));
    walker->StopRoutine(id);
    EXPECT_TRUE(walker->frameFreed);
    // The guards only ever set the flag, so it is reset to make the second check mean something.
    walker->frameFreed = false;
    walker->StartRoutine(walker->CountFrames(10));
    // Outer is suspended inside Inner here, so stopping it has to end a nested pair as well as a
    // plain routine.
    walker->StartRoutine(walker->Outer());
    walker->StopAllRoutines();
    EXPECT_TRUE(walker->frameFreed);
    EXPECT_EQ(engine.routines().activeCount(), 0u);
}

TEST_F(RoutineTest, WaitForSecondsResumesInTheFirstFrameThatReachesTheTime) {
    // 1/60 s frames: 0.1 s from frame 1 (t = 1/60) is reached at frame 7 (t = 7/60).
    walker->StartRoutine(walker->WaitSeconds(0.1));
    // Reaches frame 6, where only 5/60 s, about 0.083 s, have passed since the start.
    engine.RunFrames(5);
    EXPECT_TRUE(journal.empty());
    engine.Frame();
    EXPECT_THAT(journal, ElementsAre("waited@7"));
    // A zero wait still waits for the next frame.
    journal.clear();
    walker->StartRoutine(walker->WaitSeconds(0.0));
    EXPECT_TRUE(journal.empty());
    engine.Frame();
    EXPECT_THAT(journal, ElementsAre("waited@8"));
}

TEST_F(RoutineTest, AwaitedRoutineRunsInsideTheOuterOne) {
    walker->StartRoutine(walker->Outer());
    EXPECT_THAT(journal, ElementsAre("outer start@1", "inner start@1"));
    engine.Frame();
    EXPECT_THAT(journal,
                ElementsAre("outer start@1", "inner start@1", "inner end@2", "outer end@2"));
    EXPECT_EQ(engine.routines().activeCount(), 0u);
}

TEST_F(RoutineTest, FixedStepWaitsResumeAfterEachPhysicsStep) {
    // 1/60 s frames against 0.02 s steps: five steps in six frames; frame 7 has none.
    walker->StartRoutine(walker->Physics(6));
    engine.RunFrames(7);
    // By frame n, floor(n * 5 / 6) steps have run: 5 at frame 6, still 5 at frame 7, 6 at frame 8.
    // The sixth wait therefore ends at @8.
    EXPECT_THAT(journal, ElementsAre("step@2", "step@3", "step@4", "step@5", "step@6", "step@8"));
}

TEST_F(RoutineTest, PausedEngineResumesNothing) {
    walker->StartRoutine(walker->CountFrames(3));
    engine.SetPaused(true);
    // Paused frames still count: these five bring the counter to 6, which is why the routine goes
    // on at @7 and not at @2.
    engine.RunFrames(5);
    EXPECT_THAT(journal, ElementsAre("step@1"));
    EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.0f);
    engine.SetPaused(false);
    engine.Frame();
    EXPECT_THAT(journal, ElementsAre("step@1", "step@7"));
}

TEST_F(RoutineTest, FinishedRoutinesGiveTheirFramesBack) {
    walker->StartRoutine(walker->CountFrames(1));
    engine.RunFrames(2);
    // Measured after one routine has run to its end, so the loop compares like with like.
    const std::size_t live = eng::RoutineFramePool::liveFrames();
    for (int i = 0; i < 50; ++i) {
        walker->StartRoutine(walker->CountFrames(1));
        // The first of the two frames resumes the routine and lets it finish, so none is left
        // waiting when the next one starts. A frame kept per round would leave the count 50
        // higher.
        engine.RunFrames(2);
    }
    EXPECT_EQ(eng::RoutineFramePool::liveFrames(), live);
}

}  // namespace
}  // namespace coretest
