// Raising events while handlers subscribe, unsubscribe and destroy objects.

#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "tests/core/CoreFixture.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;

TEST(EventTest, RaisingWithoutHandlersIsSafe) {
    eng::Event<int> e;
    e.Raise(3);
    EXPECT_EQ(e.handlerCount(), 0u);
}

TEST(EventTest, HandlersRunInSubscriptionOrderUntilUnsubscribed) {
    eng::Event<int> e;
    std::vector<std::string> calls;
    // The token is the only way to remove this handler later, since it was subscribed without an
    // owner.
    auto first = e.Subscribe([&](int v) { calls.push_back("first " + std::to_string(v)); });
    e.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
    e.Raise(1);
    e.Unsubscribe(first);
    e.Raise(2);
    EXPECT_THAT(calls, ElementsAre("first 1", "second 1", "second 2"));
}

// A handler removed during a raise is skipped even if its turn had not come, and one added during
// a raise waits for the next. So the first raise skips "second" and "late", and the second raise
// runs "third" and then "late".
TEST(EventTest, ChangesDuringARaiseTakeEffectSafely) {
    eng::Event<int> e;
    std::vector<std::string> calls;
    eng::EventToken second;
    eng::EventToken third;
    // The first handler removes the second one, adds a new one and removes itself.
    eng::EventToken first;
    // The lambda captures the tokens by reference and reads them only when raised, by which time
    // all of them have been assigned.
    first = e.Subscribe([&](int) {
        calls.push_back("first");
        e.Unsubscribe(second);
        e.Subscribe([&](int) { calls.push_back("late"); });
        e.Unsubscribe(first);
        for (int i = 0; i < 100; ++i) {  // enough to move storage if it were a vector
            e.Subscribe([](int) {});
        }
        // Uses a captured reference after the handler has removed itself, so its closure must stay
        // alive until the call returns.
        calls.push_back("first still alive");
    });
    second = e.Subscribe([&](int) { calls.push_back("second"); });
    third = e.Subscribe([&](int) { calls.push_back("third"); });
    e.Raise(0);
    EXPECT_THAT(calls, ElementsAre("first", "first still alive", "third"));
    calls.clear();
    e.Raise(0);
    EXPECT_THAT(calls, ElementsAre("third", "late"));
}

TEST(EventTest, NestedRaiseSeesTheSameRules) {
    eng::Event<int> e;
    std::vector<int> seen;
    e.Subscribe([&](int v) {
        seen.push_back(v);
        // Ends the recursion: 1 raises 2, 2 raises 3, and 3 raises nothing.
        if (v < 3) {
            e.Raise(v + 1);
        }
    });
    e.Raise(1);
    EXPECT_THAT(seen, ElementsAre(1, 2, 3));
}

class Listener : public eng::Cloneable<Listener> {
public:
    // Shared by all listeners and not tied to one test, so a handler left behind would still be
    // there in the next test.
    static inline eng::Event<int> Changed;
    std::vector<int>* seen = nullptr;
    eng::Ref<eng::GameObject> victim;
    void OnEnable() override {
        // The handler reads seen and victim when the event is raised, not when it subscribes. They
        // can therefore be set after AddComponent, but seen must be set before the first raise.
        Changed.Subscribe(*this, [this](int v) {
            seen->push_back(v);
            if (victim) {
                DestroyImmediate(*victim);
            }
        });
    }
    void OnDisable() override { Changed.Unsubscribe(*this); }
};

TEST_F(CoreTest, HandlerDestroyingAnotherListenerDuringARaiseStopsItsHandler) {
    std::vector<int> seen;
    eng::GameObject& a = scene.CreateObject("A");
    eng::GameObject& b = scene.CreateObject("B");
    auto& la = a.AddComponent<Listener>();
    la.seen = &seen;
    // A subscribed first, so its handler runs first. It records 7 and destroys B, whose OnDisable
    // unsubscribes B in the middle of the raise; a second 7 would mean that B was still called.
    la.victim = b;
    auto& lb = b.AddComponent<Listener>();
    lb.seen = &seen;
    Listener::Changed.Raise(7);
    EXPECT_THAT(seen, ElementsAre(7));  // B was destroyed by A's handler before its turn
    EXPECT_EQ(Listener::Changed.handlerCount(), 1u);
    scene.DestroyImmediate(a);
    EXPECT_EQ(Listener::Changed.handlerCount(), 0u);
}

TEST_F(CoreTest, OwnerKeyedHandlerIsSkippedOnceTheOwnerIsMarkedOrGone) {
    eng::Event<int> e;
    int calls = 0;
    eng::GameObject& o = scene.CreateObject("O");
    auto& owner = o.AddComponent<Recorder>(&journal, "O");
    // The owner is what ends this subscription. The first raise counts, the second finds the owner
    // marked and the third finds it gone, so calls stays at 1 and the handler is dropped from the
    // event.
    e.Subscribe(owner, [&](int) { ++calls; });  // never unsubscribed by its owner
    e.Raise(1);
    scene.Destroy(o);  // marked for the end of the frame
    e.Raise(2);
    engine.Frame();
    e.Raise(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.handlerCount(), 0u);
}

}  // namespace
}  // namespace coretest
