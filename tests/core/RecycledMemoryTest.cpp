// What play makes and drops (copies of templates with their components, lists, delayed calls,
// handlers and routines) lives in recycled memory: once one of its kind has been destroyed, a new
// copy takes nothing from the heap, and what it reuses starts clean (a Ref to the old object
// reads empty, hooks run in order). Watched through a counting global operator new.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Event.h"
#include "tests/core/CoreFixture.h"
#include "tests/support/CountingNew.h"

#if defined(__SANITIZE_ADDRESS__)
#define RECYCLED_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RECYCLED_ASAN 1
#endif
#endif

namespace coretest {
namespace {

// Heap blocks taken while `run` runs.
long long HeapBlocksOf(const std::function<void()>& run) {
    const long long before = counting_new::OnThisThread();
    run();
    return counting_new::OnThisThread() - before;
}

// A component of about N bytes, for the pool's size classes.
template <std::size_t N>
class Ballast : public eng::Cloneable<Ballast<N>> {
public:
    std::array<unsigned char, N> bytes{};
};

eng::Event<int> Pinged;

// Does in its hooks what the game's effects and knives do: listens to an event, asks for a
// delayed call holding a Ref, starts a routine; and writes its hooks to a journal.
class Busy : public eng::Cloneable<Busy> {
public:
    explicit Busy(Journal* journal) : journal_(journal) {}
    void Awake() override { journal_->push_back("Awake"); }
    void OnEnable() override {
        journal_->push_back("OnEnable");
        Pinged.Subscribe(*this, [this](int n) { pings += n; });
        const eng::Ref<eng::GameObject> self(gameObject());
        Invoke("Hide", 0.5f, [self] {
            if (eng::GameObject* object = self.get()) {
                object->SetActive(false);
            }
        });
        StartRoutine(Wait());
    }
    void OnDisable() override {
        journal_->push_back("OnDisable");
        Pinged.Unsubscribe(*this);
    }
    void OnDestroy() override { journal_->push_back("OnDestroy"); }
    eng::Routine Wait() {
        co_await eng::WaitForSeconds(1.0);
        journal_->push_back("Waited");
    }
    int pings = 0;

private:
    Journal* journal_;
};

class RecycledMemoryTest : public CoreTest {
protected:
    // A copy of `original`, shown for a few frames, then destroyed and freed.
    void CopyPlayAndDrop(const eng::GameObject& original) {
        eng::GameObject& copy = scene.Instantiate(original);
        Pinged.Raise(1);
        engine.RunFrames(2);
        scene.Destroy(copy);
        engine.Frame();
    }
};

TEST_F(RecycledMemoryTest, ACopyMadeAfterOneOfItsKindWasDestroyedTakesNothingFromTheHeap) {
    struct Case {
        const char* name;
        std::function<void(eng::Scene&, eng::GameObject&, Journal&)> fill;
        long long heapBlocks;  // of a later copy
    };
    journal.reserve(64);
    const Case cases[] = {
        {"a bare object", [](eng::Scene&, eng::GameObject&, Journal&) {}, 0},
        {"components of every size class",
         [](eng::Scene&, eng::GameObject& t, Journal&) {
             t.AddComponent<Ballast<1>>();
             t.AddComponent<Ballast<40>>();
             t.AddComponent<Ballast<300>>();
             t.AddComponent<Ballast<1500>>();
             t.AddComponent<Ballast<3900>>();
         },
         0},
        {"a tree of children with components",
         [](eng::Scene& s, eng::GameObject& t, Journal&) {
             for (const char* name : {"Left", "Right", "Tip"}) {
                 s.CreateObject(name, &t).AddComponent<Ballast<64>>();
             }
             s.CreateObject("Deep", &t.transform().GetChild(0).gameObject());
         },
         0},
        {"a component that listens, calls later and waits",
         [](eng::Scene&, eng::GameObject& t, Journal& j) { t.AddComponent<Busy>(&j); }, 0},
        // Blocks bigger than the pool's largest class go to the heap each time (and back).
        {"a component too big to recycle",
         [](eng::Scene&, eng::GameObject& t, Journal&) { t.AddComponent<Ballast<8000>>(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::GameObject& original = scene.CreateTemplate("Effect");
        c.fill(scene, original, journal);
        CopyPlayAndDrop(original);
        EXPECT_EQ(HeapBlocksOf([&] { CopyPlayAndDrop(original); }), c.heapBlocks);
    }
}

TEST_F(RecycledMemoryTest, WhatAReusedBlockHoldsStartsAfreshAndRefsToTheOldOneReadEmpty) {
    journal.reserve(64);
    eng::GameObject& original = scene.CreateTemplate("Effect");
    original.AddComponent<Busy>(&journal);
    eng::GameObject& first = scene.Instantiate(original);
    const eng::Ref<eng::GameObject> oldObject(first);
    const eng::Ref<Busy> oldBusy(first.GetComponent<Busy>());
    Pinged.Raise(5);
    scene.Destroy(first);
    engine.Frame();
    journal.clear();

    eng::GameObject& second = scene.Instantiate(original);
    Busy* busy = second.GetComponent<Busy>();
    EXPECT_FALSE(oldObject);
    EXPECT_FALSE(oldBusy);
    EXPECT_EQ(busy->pings, 0);  // the copy's field, not the destroyed one's
    Pinged.Raise(2);
    EXPECT_EQ(busy->pings, 2);  // subscribed once, by the new copy only
    EXPECT_EQ(Pinged.handlerCount(), 1u);
    engine.Frame();
    engine.RunFrames(40);  // past the delayed call and the routine
    EXPECT_FALSE(second.activeSelf());
    scene.Destroy(second);
    engine.Frame();
    EXPECT_EQ(journal, (Journal{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
}

TEST_F(RecycledMemoryTest, AReloadedSceneAndItsCopiesTakeWhatTheLastOneGaveBack) {
    journal.reserve(64);
    eng::GameObject* effect = nullptr;
    const auto build = [&](eng::Scene& s) {
        for (int i = 0; i < 6; ++i) {
            s.CreateObject("Piece", nullptr).AddComponent<Ballast<200>>();
        }
        effect = &s.CreateTemplate("Effect");
        effect->AddComponent<Busy>(&journal);
        effect->AddComponent<Ballast<700>>();
    };
    LoadAndRun("level", build);
    const auto playLevel = [&] {
        for (int i = 0; i < 4; ++i) {
            scene.Instantiate(*effect);
        }
        engine.RunFrames(3);
    };
    playLevel();
    ASSERT_TRUE(engine.LoadScene("level"));
    engine.Frame();
    // The level's own copies, as many as the last level made, come from its freed objects.
    EXPECT_EQ(HeapBlocksOf(playLevel), 0);
}

TEST(Callback, KeepsSmallCallablesInsideAndLetsGoOfWhatItHoldsOnce) {
    struct Counted {
        int* destroyed;
        explicit Counted(int* d) : destroyed(d) {}
        Counted(Counted&& o) noexcept : destroyed(std::exchange(o.destroyed, nullptr)) {}
        Counted(const Counted&) = delete;
        ~Counted() {
            if (destroyed != nullptr) {
                ++*destroyed;
            }
        }
    };
    struct Case {
        const char* name;
        bool big;
    };
    for (const Case c : {Case{"small", false}, Case{"big", true}}) {
        SCOPED_TRACE(c.name);
        int destroyed = 0;
        int calls = 0;
        {
            std::array<char, 100> ballast{};
            eng::Callback<int(int)> moved;
            const long long blocks = HeapBlocksOf([&] {
                eng::Callback<int(int)> call =
                    c.big ? eng::Callback<int(int)>([held = Counted(&destroyed), ballast, &calls](
                                                        int n) { return n + ballast[0] + ++calls; })
                          : eng::Callback<int(int)>([held = Counted(&destroyed), &calls](int n) {
                                return n + ++calls;
                            });
                moved = std::move(call);
            });
            if (!c.big) {
                EXPECT_EQ(blocks, 0);
            }
            ASSERT_TRUE(moved);
            EXPECT_EQ(moved(10), 11);
            EXPECT_EQ(destroyed, 0);
            moved = nullptr;
            EXPECT_EQ(destroyed, 1);
            EXPECT_FALSE(moved);
        }
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(calls, 1);
    }
    // An empty std::function makes an empty callback, as std::function would be.
    EXPECT_FALSE(eng::Callback<void()>(std::function<void()>()));
    EXPECT_FALSE(eng::Callback<void()>(static_cast<void (*)()>(nullptr)));
}

#if defined(RECYCLED_ASAN)
// A pointer kept to a destroyed object still trips the address sanitizer while its block
// waits for reuse.
TEST_F(RecycledMemoryTest, TouchingADestroyedObjectIsReportedBySanitizer) {
    eng::GameObject& original = scene.CreateTemplate("Effect");
    original.AddComponent<Ballast<64>>();
    eng::GameObject& copy = scene.Instantiate(original);
    auto* kept = copy.GetComponent<Ballast<64>>();
    scene.Destroy(copy);
    engine.Frame();
    EXPECT_DEATH({ kept->bytes[3] = 1; }, "use-after-poison");
}
#endif

}  // namespace
}  // namespace coretest
