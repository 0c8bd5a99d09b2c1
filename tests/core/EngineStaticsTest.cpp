// Static members that outlive scene loads end with the engine that filled them: a second
// engine in the same process (a relaunch, the next test) starts from their defaults.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/StaticInstance.h"
#include "engine/core/StaticValue.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An app-wide manager in miniature: the first one keeps Instance, it subscribes for good and
// never clears what it set; it may set the run's flag as its last act on the way out.
class Keeper : public eng::Cloneable<Keeper> {
public:
    static inline eng::StaticInstance<Keeper> instance;
    static inline eng::StaticValue<bool> restarted{false};
    static inline eng::Event<int> Changed;

    std::vector<int>* heard = nullptr;
    bool flagsOnDestroy = false;

    void Awake() override {
        if (!instance) {
            instance = this;
        }
    }
    void OnEnable() override {
        Changed.Subscribe(*this, [this](int v) { heard->push_back(v); });
    }
    void OnDestroy() override {
        if (flagsOnDestroy) {
            restarted.Set(*this, true);
        }
    }
};

Keeper& AddKeeper(eng::Engine& engine, std::vector<int>& heard) {
    auto& keeper = engine.scene().CreateObject("Keeper").AddComponent<Keeper>();
    keeper.heard = &heard;
    return keeper;
}

TEST(EngineStaticsTest, WhatOneLaunchLeftInStaticsIsGoneForTheNextLaunch) {
    std::vector<int> firstKeeper;
    std::vector<int> firstListener;  // a test's own recording, for the first launch only
    {
        eng::Engine first;
        Keeper& keeper = AddKeeper(first, firstKeeper);
        keeper.flagsOnDestroy = true;
        Keeper::Changed.Subscribe(first, [&](int v) { firstListener.push_back(v); });
        ASSERT_EQ(Keeper::instance.get(), &keeper);
        Keeper::Changed.Raise(1);
    }
    EXPECT_EQ(Keeper::instance.get(), nullptr);
    EXPECT_FALSE(Keeper::restarted);  // set in the first engine's last moments, ended with it
    EXPECT_EQ(Keeper::Changed.handlerCount(), 0u);

    eng::Engine second;
    std::vector<int> secondKeeper;
    Keeper& keeper = AddKeeper(second, secondKeeper);
    EXPECT_EQ(Keeper::instance.get(), &keeper);  // the first of this launch takes Instance
    Keeper::Changed.Raise(2);
    EXPECT_THAT(firstKeeper, ElementsAre(1));
    EXPECT_THAT(firstListener, ElementsAre(1));
    EXPECT_THAT(secondKeeper, ElementsAre(2));
}

TEST(EngineStaticsTest, WithTwoEnginesAtOnceEachTakesOnlyWhatItSet) {
    auto first = std::make_unique<eng::Engine>();
    eng::Engine second;
    std::vector<int> firstHeard;
    std::vector<int> secondHeard;
    AddKeeper(*first, firstHeard);
    Keeper& secondKeeper = AddKeeper(second, secondHeard);  // Instance stays with the first
    Keeper::restarted.Set(secondKeeper, true);

    first.reset();
    EXPECT_EQ(Keeper::instance.get(), nullptr);
    EXPECT_TRUE(Keeper::restarted);  // the second engine set it last and still runs
    Keeper::Changed.Raise(3);
    EXPECT_THAT(firstHeard, IsEmpty());
    EXPECT_THAT(secondHeard, ElementsAre(3));
}

TEST(EngineStaticsTest, AnEventGoneBeforeItsEngineIsNotTouchedWhenTheEngineEnds) {
    auto engine = std::make_unique<eng::Engine>();
    auto& keeper = engine->scene().CreateObject("Listener").AddComponent<Keeper>();
    {
        eng::Event<int> local;
        local.Subscribe(keeper, [](int) {});
        local.Subscribe(*engine, [](int) {});
    }
    engine.reset();  // would reach the local event's freed storage if it still knew it
    SUCCEED();
}

}  // namespace
}  // namespace coretest
