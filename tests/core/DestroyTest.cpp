// Deferred, immediate and delayed destruction, and the handles that watch it.

#include <gtest/gtest.h>

#include "tests/core/CoreFixture.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;

// Destroys a target object in its Update, deferred or at once.
class Destroyer : public eng::Cloneable<Destroyer> {
public:
    // Reads as false once the object is gone, so later Updates do not destroy it again.
    eng::Ref<eng::GameObject> target;
    bool immediate = false;
    void Update() override {
        if (target) {
            immediate ? DestroyImmediate(*target) : Destroy(*target);
        }
    }
};

class DestroyTest : public CoreTest {
protected:
    // Uses one name for the object and its journal label, and logs Updates so that a test can also
    // prove that an Update did not happen.
    eng::GameObject& MakeRecorded(const std::string& name, eng::GameObject* parent = nullptr) {
        eng::GameObject& o = scene.CreateObject(name, parent);
        o.AddComponent<Recorder>(&journal, name).logUpdates = true;
        return o;
    }
};

TEST_F(DestroyTest, DeferredDestructionDisablesAtOnceAndDestroysAtFrameEnd) {
    // The killer is created before the victim so that its Update comes first in the frame.
    eng::GameObject& killer = scene.CreateObject("Killer");
    auto& destroyer = killer.AddComponent<Destroyer>();
    eng::GameObject& victim = MakeRecorded("Victim");
    MakeRecorded("Child", &victim);
    // Runs a frame without a target, which gets Awake, OnEnable, Start and a first Update out of
    // the way before the journal is cleared.
    engine.Frame();
    destroyer.target = victim;
    eng::Ref<Recorder> victimRecorder = victim.GetComponent<Recorder>();
    journal.clear();

    engine.Frame();
    // Destroyed before its Update in this frame: no Update, disabled at once, gone at the end.
    EXPECT_THAT(journal, ElementsAre("Victim.OnDisable", "Child.OnDisable", "Victim.OnDestroy",
                                     "Child.OnDestroy"));
    EXPECT_FALSE(destroyer.target);
    EXPECT_FALSE(victimRecorder);
    // Only the killer is left; the child went with its parent.
    EXPECT_EQ(scene.objectCount(), 1u);
}

TEST_F(DestroyTest, MarkedObjectReadsInactiveButItsHandleStaysUntilFrameEnd) {
    eng::GameObject& o = MakeRecorded("O");
    eng::Ref<eng::GameObject> handle = o;
    // Called between frames, so the object stays marked but present until the next Frame() ends.
    // Searches already pass over it, although the handle still reads as true.
    scene.Destroy(o);
    EXPECT_TRUE(handle);
    EXPECT_FALSE(o.activeInHierarchy());
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), nullptr);
    engine.Frame();
    EXPECT_FALSE(handle);
    // A never-started component is not started by the frame it dies in.
    EXPECT_THAT(journal, ElementsAre("O.Awake", "O.OnEnable", "O.OnDisable", "O.OnDestroy"));
}

TEST_F(DestroyTest, ImmediateDestructionIsCompleteWhenTheCallReturns) {
    eng::GameObject& parent = MakeRecorded("Parent");
    eng::GameObject& child = MakeRecorded("Child", &parent);
    eng::Ref<eng::GameObject> childHandle = child;
    eng::Ref<Recorder> recorder = child.GetComponent<Recorder>();
    journal.clear();
    // No frame runs after this call. The hooks come in the same order as in deferred destruction:
    // OnDisable for parent and child, then OnDestroy for both.
    scene.DestroyImmediate(parent);
    EXPECT_THAT(journal, ElementsAre("Parent.OnDisable", "Child.OnDisable", "Parent.OnDestroy",
                                     "Child.OnDestroy"));
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(recorder.get(), nullptr);
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(DestroyTest, DestroyingItselfInUpdateIsSafeEitherWay) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "immediate" : "deferred");
        eng::GameObject& self = scene.CreateObject("Self");
        auto& d = self.AddComponent<Destroyer>();
        d.immediate = immediate;
        // The component destroys the object that owns it while its own Update is still running.
        // Each pass must leave the scene empty, or the count in the next pass would be wrong.
        d.target = self;
        MakeRecorded("Child", &self);
        engine.Frame();
        EXPECT_EQ(scene.objectCount(), 0u);
    }
}

TEST_F(DestroyTest, DelayedDestructionIsATimer) {
    eng::GameObject& o = MakeRecorded("O");
    eng::Ref<eng::GameObject> handle = o;
    scene.Destroy(o, 0.1f);  // frames of 1/60 s: due in the 6th frame from now
    // Five frames make about 0.083 s, short of the 0.1 s delay. Until the timer is due the object
    // stays active, unlike one destroyed without a delay.
    engine.RunFrames(5);
    EXPECT_TRUE(handle);
    EXPECT_TRUE(o.activeInHierarchy());
    engine.Frame();
    EXPECT_FALSE(handle);
    // Destroying the object earlier leaves the timer nothing to do.
    eng::GameObject& early = MakeRecorded("Early");
    scene.Destroy(early, 1.0f);
    scene.DestroyImmediate(early);
    // The timer of 1 s would be due after 60 frames, so 70 frames carry the engine past it with
    // its object already gone.
    engine.RunFrames(70);
    EXPECT_EQ(engine.timers().pendingCount(), 0u);
}

TEST_F(DestroyTest, RefsOutliveTheirEngine) {
    // Declared outside the block so that it outlives the engine, whose end destroys the object.
    // The handle must then read as empty and not point at freed memory.
    eng::Ref<eng::GameObject> survivor;
    {
        eng::Engine other;
        survivor = other.scene().CreateObject("O");
        EXPECT_TRUE(survivor);
    }
    EXPECT_FALSE(survivor);
}

}  // namespace
}  // namespace coretest
