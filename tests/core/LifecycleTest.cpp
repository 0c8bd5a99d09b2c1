// Lifecycle order across creation, activation and scene loads, and the singleton patterns the
// game's managers rely on.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "tests/core/CoreFixture.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;

// An app-wide manager: the first instance wins and survives loads; a copy brought by a reloaded
// scene destroys its own object at once.
class Manager : public eng::Cloneable<Manager, Recorder> {
public:
    using Cloneable::Cloneable;
    static inline eng::Ref<Manager> Instance;

    int StartOrder() const override { return eng::StartOrder::AppManager; }
    void Awake() override {
        if (Instance) {
            Note("Duplicate");
            DestroyImmediate(gameObject());
            return;
        }
        Instance = this;
        DontDestroyOnLoad(gameObject());
        Note("Awake");
    }
};

// An ad-manager-like singleton whose copy is destroyed at the end of the frame instead.
class LateManager : public eng::Cloneable<LateManager, Recorder> {
public:
    using Cloneable::Cloneable;
    static inline eng::Ref<LateManager> Instance;
    static inline eng::Event<int> Changed;

    void Awake() override {
        if (Instance) {
            Note("Duplicate");
            Destroy(gameObject());
            return;
        }
        Instance = this;
        DontDestroyOnLoad(gameObject());
        Note("Awake");
    }
    void OnEnable() override {
        Note("OnEnable");
        Changed.Subscribe(*this, [this](int) { Note("Handled"); });
    }
    void OnDisable() override {
        Note("OnDisable");
        Changed.Unsubscribe(*this);
    }
};

// Raises LateManager::Changed in its first frame, like the game manager entering Prepare.
class Raiser : public eng::Cloneable<Raiser> {
public:
    void Start() override { LateManager::Changed.Raise(1); }
};

TEST_F(CoreTest, ActiveObjectsAwakeAndEnableAtCreationAndStartByPriorityBeforeFirstUpdate) {
    Recorder* plain = nullptr;
    LoadAndRun("Gameplay", [&](eng::Scene& s) {
        plain = &s.CreateObject("Plain").AddComponent<Recorder>(&journal, "Plain");
        s.CreateObject("Manager").AddComponent<Recorder>(&journal, "Manager",
                                                         eng::StartOrder::AppManager);
        s.CreateObject("Sdk").AddComponent<Recorder>(&journal, "Sdk", eng::StartOrder::Sdk);
    });
    EXPECT_THAT(journal, ElementsAre("Plain.Awake", "Plain.OnEnable", "Manager.Awake",
                                     "Manager.OnEnable", "Sdk.Awake", "Sdk.OnEnable", "Sdk.Start",
                                     "Manager.Start", "Plain.Start"));
    EXPECT_EQ(plain->updates, 1);  // Start ran before the first Update, in the same frame
    engine.Frame();
    EXPECT_EQ(plain->updates, 2);
}

TEST_F(CoreTest, FieldsAuthoredAfterAddComponentAreInPlaceWhenAwakeRuns) {
    struct Reader : eng::Cloneable<Reader> {
        int speed = 0;
        int seenInAwake = -1;
        void Awake() override { seenInAwake = speed; }
    };
    Reader* reader = nullptr;
    LoadAndRun("Gameplay", [&](eng::Scene& s) {
        reader = &s.CreateObject("R").AddComponent<Reader>();
        reader->speed = 100;
    });
    EXPECT_EQ(reader->seenInAwake, 100);
}

TEST_F(CoreTest, InactiveObjectAwakesAtFirstActivationAndDeactivationReachesChildren) {
    eng::GameObject& parent = scene.CreateObject("Parent");
    parent.SetActive(false);
    parent.AddComponent<Recorder>(&journal, "P");
    eng::GameObject& child = scene.CreateObject("Child", &parent);
    child.AddComponent<Recorder>(&journal, "C");
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"));
    journal.clear();
    parent.SetActive(true);  // already shown: nothing happens
    EXPECT_TRUE(journal.empty());
    engine.Frame();
    EXPECT_THAT(journal, ElementsAre("P.Start", "C.Start"));
    journal.clear();

    parent.SetActive(false);
    EXPECT_THAT(journal, ElementsAre("P.OnDisable", "C.OnDisable"));
    journal.clear();
    parent.SetActive(true);  // Awake and Start ran once already
    engine.Frame();
    EXPECT_THAT(journal, ElementsAre("P.OnEnable", "C.OnEnable"));
}

TEST_F(CoreTest, DisabledComponentGetsNoUpdateAndStartsWhenFirstEnabled) {
    eng::GameObject& o = scene.CreateObject("O");
    auto& r = o.AddComponent<Recorder>(&journal, "R");
    r.SetEnabled(false);
    journal.clear();
    engine.RunFrames(2);
    EXPECT_EQ(r.updates, 0);
    EXPECT_FALSE(r.hasStarted());
    r.SetEnabled(true);
    engine.Frame();
    EXPECT_THAT(journal, ElementsAre("R.OnEnable", "R.Start"));
    EXPECT_EQ(r.updates, 1);
}

// Components that wait in the Start queue across frames (their objects hidden before their
// first Start) and components that join it later: whenever their turn comes, they start by
// priority and then by creation, never in the order they happened to join.
TEST_F(CoreTest, WaitingAndLaterComponentsStartByPriorityThenCreation) {
    eng::GameObject& early = scene.CreateObject("Early");
    early.AddComponent<Recorder>(&journal, "Early");
    early.SetActive(false);  // enabled once, then waiting
    eng::GameObject& manager = scene.CreateObject("Manager");
    manager.AddComponent<Recorder>(&journal, "Manager", eng::StartOrder::AppManager);
    manager.SetActive(false);
    engine.Frame();
    scene.CreateObject("Plain").AddComponent<Recorder>(&journal, "Plain");
    scene.CreateObject("Sdk").AddComponent<Recorder>(&journal, "Sdk", eng::StartOrder::Sdk);
    journal.clear();
    engine.Frame();  // the waiting ones stay out; the newcomers start by priority
    EXPECT_THAT(journal, ElementsAre("Sdk.Start", "Plain.Start"));
    early.SetActive(true);
    manager.SetActive(true);
    journal.clear();
    engine.Frame();
    EXPECT_THAT(journal, ElementsAre("Manager.Start", "Early.Start"));
}

// The queue keeps its waiting part in order between passes: entries taken out of it (a waiting
// component destroyed) and newcomers joining behind it must still come out by priority, then
// creation, mixed with the waiting ones.
TEST_F(CoreTest, NewcomersStartInOrderAmongWaitingOnesAfterSomeOfThoseWent) {
    auto waiting = [&](const char* label, int order) -> eng::GameObject& {
        eng::GameObject& o = scene.CreateObject(label);
        o.AddComponent<Recorder>(&journal, label, order);
        o.SetActive(false);
        return o;
    };
    eng::GameObject& early = waiting("Early", eng::StartOrder::Default);
    eng::GameObject& gone = waiting("Gone", eng::StartOrder::Default);
    eng::GameObject& manager = waiting("Manager", eng::StartOrder::AppManager);
    engine.Frame();  // they wait in order
    scene.CreateObject("Sdk").AddComponent<Recorder>(&journal, "Sdk", eng::StartOrder::Sdk);
    scene.CreateObject("Late").AddComponent<Recorder>(&journal, "Late",
                                                      eng::StartOrder::AppManager);
    scene.DestroyImmediate(gone);  // its entry leaves the waiting part, the newcomers behind it
    early.SetActive(true);
    manager.SetActive(true);
    journal.clear();
    engine.Frame();
    EXPECT_THAT(Filtered(""),
                ElementsAre("Sdk.Start", "Manager.Start", "Late.Start", "Early.Start"));
}

// Destroys its target at once when it starts, before the others of its Start pass.
class Remover : public eng::Cloneable<Remover> {
public:
    int StartOrder() const override { return eng::StartOrder::Sdk; }
    void Start() override { DestroyImmediate(*target); }
    eng::GameObject* target = nullptr;
};

// A waiting component that leaves, however it goes, never starts, and nothing reads its entry in
// the Start queue once its memory is given back (a newcomer may be given the same memory): the
// next passes start the ones still waiting and the newcomers by priority, then creation.
TEST(StartQueueTest, WaitingComponentsThatLeaveNeverStartAndTheQueueKeepsItsOrder) {
    struct Case {
        const char* how;
        void (*leave)(eng::Engine& engine, eng::GameObject& gone);
    };
    const Case cases[] = {
        {"destroyed at the end of a frame",
         [](eng::Engine& engine, eng::GameObject& gone) {
             engine.scene().Destroy(gone);
             engine.Frame();
         }},
        {"destroyed at once by an earlier Start of the same pass",
         [](eng::Engine& engine, eng::GameObject& gone) {
             engine.scene().CreateObject("Remover").AddComponent<Remover>().target = &gone;
             gone.SetActive(true);
         }},
        {"unloaded with its scene",
         [](eng::Engine& engine, eng::GameObject&) {
             engine.RegisterScene("Next", [](eng::Scene&) {});
             engine.LoadScene("Next");
             engine.Frame();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Journal journal;
        eng::Engine engine;
        eng::Scene& scene = engine.scene();
        auto waiting = [&](const char* label) -> eng::GameObject& {
            eng::GameObject& o = scene.CreateObject(label);
            o.AddComponent<Recorder>(&journal, label);
            o.SetActive(false);
            return o;
        };
        eng::GameObject& gone = waiting("Gone");
        eng::GameObject& kept = waiting("Kept");
        scene.DontDestroyOnLoad(kept);
        engine.Frame();  // both wait
        c.leave(engine, gone);
        kept.SetActive(true);
        scene.CreateObject("Late").AddComponent<Recorder>(&journal, "Late");
        scene.CreateObject("Sdk").AddComponent<Recorder>(&journal, "Sdk", eng::StartOrder::Sdk);
        engine.RunFrames(2);
        std::vector<std::string> starts;
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(starts),
                     [](const std::string& e) { return e.ends_with(".Start"); });
        EXPECT_THAT(starts, ElementsAre("Sdk.Start", "Kept.Start", "Late.Start"));
    }
}

// Shows an object from its Start, as a game manager shows a panel when play begins.
class Shower : public eng::Cloneable<Shower, Recorder> {
public:
    using Cloneable::Cloneable;
    eng::GameObject* target = nullptr;
    void Start() override {
        Recorder::Start();
        target->SetActive(true);
    }
};

// A waiting component that a Start brings back starts in that same pass when its turn is still
// to come, and in the next frame's pass when the pass has gone by its place.
TEST_F(CoreTest, AWaitingComponentShownByAStartStartsWhenItsTurnComes) {
    struct Case {
        int showerOrder;  // the shower comes after the waiting one in creation
        std::vector<std::string> firstFrame;
        std::vector<std::string> secondFrame;
    };
    const Case cases[] = {
        {eng::StartOrder::AppManager, {"Shower.Start", "Waiting.OnEnable", "Waiting.Start"}, {}},
        {eng::StartOrder::Default, {"Shower.Start", "Waiting.OnEnable"}, {"Waiting.Start"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showerOrder);
        Journal log;  // outlives the engine, whose end the components note
        eng::Engine local;
        eng::GameObject& waiting = local.scene().CreateObject("Waiting");
        waiting.AddComponent<Recorder>(&log, "Waiting");
        waiting.SetActive(false);  // enabled once, then waiting
        local.Frame();             // the pass finds it waiting
        eng::GameObject& object = local.scene().CreateObject("Shower");
        object.AddComponent<Shower>(&log, "Shower", c.showerOrder).target = &waiting;
        const auto startsAndEnables = [&log] {
            std::vector<std::string> kept;
            for (const auto& e : log) {
                if (e.ends_with(".Start") || e.ends_with(".OnEnable")) {
                    kept.push_back(e);
                }
            }
            log.clear();
            return kept;
        };
        log.clear();
        local.Frame();
        EXPECT_EQ(startsAndEnables(), c.firstFrame);
        local.Frame();
        EXPECT_EQ(startsAndEnables(), c.secondFrame);
    }
}

class SingletonTest : public CoreTest {
protected:
    void SetUp() override {
        Manager::Instance = nullptr;
        LateManager::Instance = nullptr;
        engine.RegisterScene("Gameplay", [this](eng::Scene& s) {
            s.CreateObject("Manager").AddComponent<Manager>(&journal, "Manager");
            s.CreateObject("Late").AddComponent<LateManager>(&journal, "Late");
            s.CreateObject("Level").AddComponent<Recorder>(&journal, "Level");
            s.CreateObject("Raiser").AddComponent<Raiser>();
        });
    }
};

TEST_F(SingletonTest, ReloadedCopiesVanishWithoutStartAndTheFirstInstancesSurvive) {
    engine.LoadScene("Gameplay");
    engine.Frame();
    Manager* first = Manager::Instance.get();
    LateManager* firstLate = LateManager::Instance.get();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(firstLate, nullptr);
    journal.clear();

    engine.LoadScene("Gameplay");
    engine.Frame();
    // The level object of the old scene is disabled and destroyed; the managers stay. The
    // immediate copy never enables; the late copy is treated as disabled from its Awake on, so
    // it never handles the event raised in its own load frame, and neither copy starts.
    EXPECT_THAT(journal,
                ElementsAre("Level.OnDisable", "Level.OnDestroy", "Manager.Duplicate",
                            "Manager.OnDestroy", "Late.Duplicate", "Level.Awake", "Level.OnEnable",
                            "Level.Start", "Late.Handled", "Late.OnDestroy"));
    EXPECT_EQ(Manager::Instance.get(), first);
    EXPECT_EQ(LateManager::Instance.get(), firstLate);
    EXPECT_EQ(engine.sceneLoadCount(), 2);
    EXPECT_EQ(scene.FindObjectsOfType<Manager>().size(), 1u);
    EXPECT_EQ(scene.FindObjectsOfType<LateManager>().size(), 1u);  // the copy went at frame end
    EXPECT_EQ(scene.objectCount(), 4u);  // two managers, a new level object and raiser
}

TEST_F(CoreTest, SceneLoadAppliesAtStartOfNextFrameAndDisablesAllBeforeDestroying) {
    engine.RegisterScene("A", [this](eng::Scene& s) {
        s.CreateObject("A1").AddComponent<Recorder>(&journal, "A1");
        s.CreateObject("A2").AddComponent<Recorder>(&journal, "A2");
        s.CreateTemplate("Tmpl").AddComponent<Recorder>(&journal, "Tmpl");
    });
    engine.RegisterScene("B", [this](eng::Scene& s) {
        s.CreateObject("B1").AddComponent<Recorder>(&journal, "B1");
    });
    EXPECT_FALSE(engine.LoadScene("Missing"));
    engine.LoadScene("A");
    engine.Frame();
    EXPECT_EQ(engine.activeSceneName(), "A");
    journal.clear();

    engine.LoadScene("B");
    EXPECT_EQ(engine.activeSceneName(), "A");  // not before the next frame
    EXPECT_TRUE(journal.empty());
    engine.Frame();
    EXPECT_THAT(journal, ElementsAre("A1.OnDisable", "A2.OnDisable", "A1.OnDestroy", "A2.OnDestroy",
                                     "B1.Awake", "B1.OnEnable", "B1.Start"));
    EXPECT_EQ(engine.activeSceneName(), "B");
    EXPECT_EQ(scene.templateCount(), 0u);
}

TEST_F(CoreTest, QueriesSeeActiveSceneObjectsAndSurvivorsButNoTemplates) {
    scene.CreateTemplate("Tmpl").AddComponent<Recorder>(&journal, "T");
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), nullptr);
    eng::GameObject& survivor = scene.CreateObject("Survivor");
    auto& kept = survivor.AddComponent<Recorder>(&journal, "S");
    scene.DontDestroyOnLoad(survivor);
    LoadAndRun("Gameplay", [](eng::Scene&) {});
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), &kept);

    eng::GameObject& root = scene.CreateObject("Root");
    eng::GameObject& shown = scene.CreateObject("Shown", &root);
    eng::GameObject& hidden = scene.CreateObject("Hidden", &root);
    eng::GameObject& underHidden = scene.CreateObject("UnderHidden", &hidden);
    auto& a = shown.AddComponent<Recorder>(&journal, "a");
    hidden.AddComponent<Recorder>(&journal, "b");
    underHidden.AddComponent<Recorder>(&journal, "c");
    hidden.SetActive(false);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(), std::vector<Recorder*>{&a});
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 3u);
    EXPECT_EQ(hidden.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(shown.GetComponentInParent<Recorder>(), &a);
    EXPECT_EQ(scene.CreateObject("Leaf", &shown).GetComponentInParent<Recorder>(), &a);
    EXPECT_EQ(scene.Find("Hidden"), nullptr);
    EXPECT_EQ(scene.Find("Shown"), &shown);
}

}  // namespace
}  // namespace coretest
