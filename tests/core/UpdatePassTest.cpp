// What one component's Update changes reaches the rest of the same Update pass: a component
// enabled or shown further on updates in that frame, one disabled, hidden or destroyed further
// on does not, and one before it waits for the next frame. The pass runs over quiet frames
// first, so a frame that changes nothing and the frame that changes something both come after
// frames where nothing changed.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "tests/core/CoreFixture.h"

namespace coretest {
namespace {

using ::testing::ElementsAreArray;

// A recorder that runs a test's change in its Update once it is armed.
class Actor final : public eng::Cloneable<Actor, Recorder> {
public:
    using eng::Cloneable<Actor, Recorder>::Cloneable;
    void Update() override {
        Recorder::Update();
        if (act) {
            std::exchange(act, {})();
        }
    }
    std::function<void()> act;
};

// Objects in scene order: A [A, A2], B [B (the actor), B2], C [C].
struct Field {
    eng::GameObject* a;
    eng::GameObject* b;
    eng::GameObject* c;
    Recorder* recA;
    Recorder* recC;
};

struct PassCase {
    const char* name;
    std::function<void(Field&)> before;  // done a few frames ahead
    std::function<void(Field&, eng::Scene&)> act;
    std::vector<std::string> thatFrame;
    std::vector<std::string> nextFrame;
};

void Nothing(Field&) {}

class UpdatePassTest : public CoreTest {
protected:
    Recorder& Add(eng::GameObject& object, const char* label) {
        auto& r = object.AddComponent<Recorder>(&journal, label);
        r.logUpdates = true;
        return r;
    }
    // Builds the field for one case; `b` is B's first component (an Actor in the first test).
    template <class First = Recorder>
    Field Build(const std::string& name, First*& b) {
        Field f{};
        f.a = &scene.CreateObject("A-" + name);
        f.recA = &Add(*f.a, "A");
        Add(*f.a, "A2");
        f.b = &scene.CreateObject("B-" + name);
        b = &f.b->AddComponent<First>(&journal, "B");
        b->logUpdates = true;
        Add(*f.b, "B2");
        f.c = &scene.CreateObject("C-" + name);
        f.recC = &Add(*f.c, "C");
        return f;
    }
    static std::vector<std::string> UpdatesOf(const Journal& all) {
        std::vector<std::string> out;
        for (const auto& e : all) {
            if (e.size() > 7 && e.compare(e.size() - 7, 7, ".Update") == 0) {
                out.push_back(e.substr(0, e.size() - 7));
            }
        }
        return out;
    }
};

TEST_F(UpdatePassTest, ChangesMadeInAnUpdateReachTheRestOfThatPass) {
    const std::vector<std::string> all{"A", "A2", "B", "B2", "C"};
    const std::vector<std::string> withoutC{"A", "A2", "B", "B2"};
    const std::vector<PassCase> cases{
        {"nothing changes", Nothing, [](Field&, eng::Scene&) {}, all, all},
        {"a later component disabled", Nothing,
         [](Field& f, eng::Scene&) { f.recC->SetEnabled(false); }, withoutC, withoutC},
        {"a later started component enabled again", [](Field& f) { f.recC->SetEnabled(false); },
         [](Field& f, eng::Scene&) { f.recC->SetEnabled(true); }, all, all},
        {"a later object hidden", Nothing, [](Field& f, eng::Scene&) { f.c->SetActive(false); },
         withoutC, withoutC},
        {"a later started object shown again", [](Field& f) { f.c->SetActive(false); },
         [](Field& f, eng::Scene&) { f.c->SetActive(true); }, all, all},
        {"a later object destroyed at once", Nothing,
         [](Field& f, eng::Scene& s) { s.DestroyImmediate(*f.c); }, withoutC, withoutC},
        {"an earlier component enabled again",
         [](Field& f) { f.recA->SetEnabled(false); },
         [](Field& f, eng::Scene&) { f.recA->SetEnabled(true); },
         {"A2", "B", "B2", "C"},
         all},
        {"an earlier object hidden",
         Nothing,
         [](Field& f, eng::Scene&) { f.a->SetActive(false); },
         all,
         {"B", "B2", "C"}},
        {"its own object hidden",
         Nothing,
         [](Field& f, eng::Scene&) { f.b->SetActive(false); },
         {"A", "A2", "B", "C"},
         {"A", "A2", "C"}},
        {"a component added further on",
         Nothing,
         [this](Field& f, eng::Scene&) { Add(*f.c, "C2"); },
         all,
         {"A", "A2", "B", "B2", "C", "C2"}},
    };
    for (const PassCase& pass : cases) {
        SCOPED_TRACE(pass.name);
        Actor* actor = nullptr;
        Field f = Build(pass.name, actor);
        const std::vector<eng::Ref<eng::GameObject>> left{eng::Ref<eng::GameObject>(*f.a),
                                                          eng::Ref<eng::GameObject>(*f.b),
                                                          eng::Ref<eng::GameObject>(*f.c)};
        engine.RunFrames(2);
        pass.before(f);
        engine.RunFrames(3);
        actor->act = [&] { pass.act(f, scene); };
        journal.clear();
        engine.Frame();
        EXPECT_THAT(UpdatesOf(journal), ElementsAreArray(pass.thatFrame)) << "that frame";
        journal.clear();
        engine.Frame();
        EXPECT_THAT(UpdatesOf(journal), ElementsAreArray(pass.nextFrame)) << "the next frame";
        for (const eng::Ref<eng::GameObject>& o : left) {
            if (o && !o->isDestroying()) {
                scene.DestroyImmediate(*o);
            }
        }
        engine.Frame();
    }
}

// Runs a test's change once, in the frame's UI dispatch: after that frame's Start pass and
// before its Update pass, as a tap does.
class OnceInUiDispatch final : public eng::ISystem {
public:
    void DispatchUi() override {
        if (act) {
            std::exchange(act, {})();
        }
    }
    std::function<void()> act;
};

// Changes made outside the Update pass to single components (one added and started a frame
// later, one enabled again, one switched off and on over and over) reach the passes that follow
// in scene order, each component once.
TEST_F(UpdatePassTest, ComponentsThatStartOrComeBackOutsideThePassUpdateOnceInSceneOrder) {
    struct Case {
        const char* name;
        std::function<void(Field&)> before;  // done a few frames ahead
        std::function<void(Field&)> act;
        std::vector<std::string> nextFrame;
    };
    const std::vector<Case> cases{
        {"an earlier object gains a component",
         Nothing,
         [this](Field& f) { Add(*f.a, "A3"); },
         {"A", "A2", "A3", "B", "B2", "C"}},
        {"an earlier component enabled again",
         [](Field& f) { f.recA->SetEnabled(false); },
         [](Field& f) { f.recA->SetEnabled(true); },
         {"A", "A2", "B", "B2", "C"}},
        {"a component switched off and on twice",
         Nothing,
         [](Field& f) {
             for (int i = 0; i < 2; ++i) {
                 f.recA->SetEnabled(false);
                 f.recA->SetEnabled(true);
             }
         },
         {"A", "A2", "B", "B2", "C"}},
        {"an earlier object shown again with a component enabled in it",
         [](Field& f) {
             f.a->SetActive(false);
             f.recC->SetEnabled(false);
         },
         [](Field& f) {
             f.a->SetActive(true);
             f.recC->SetEnabled(true);
         },
         {"A", "A2", "B", "B2", "C"}},
        {"an earlier object hidden",
         Nothing,
         [](Field& f) { f.a->SetActive(false); },
         {"B", "B2", "C"}},
        {"an earlier object shown again",
         [](Field& f) { f.a->SetActive(false); },
         [](Field& f) { f.a->SetActive(true); },
         {"A", "A2", "B", "B2", "C"}},
        {"a new object's component and a later one disabled",
         Nothing,
         [this](Field& f) {
             Add(scene.CreateObject("D"), "D");
             f.recC->SetEnabled(false);
         },
         {"A", "A2", "B", "B2", "D"}},
    };
    OnceInUiDispatch dispatch;
    engine.AddSystem(dispatch);
    for (const Case& pass : cases) {
        SCOPED_TRACE(pass.name);
        Recorder* b = nullptr;
        Field f = Build(pass.name, b);
        engine.RunFrames(2);
        pass.before(f);
        engine.RunFrames(3);
        dispatch.act = [&] { pass.act(f); };
        engine.Frame();
        journal.clear();
        engine.Frame();
        EXPECT_THAT(UpdatesOf(journal), ElementsAreArray(pass.nextFrame));
        for (eng::GameObject* o : scene.objects()) {
            scene.DestroyImmediate(*o);
        }
        engine.Frame();
    }
    engine.RemoveSystem(dispatch);
}

}  // namespace
}  // namespace coretest
