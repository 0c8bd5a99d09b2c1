// The saved progress and the coin wallet: their preference keys, the first-launch gift, the
// order of their events, and how they outlive the reloads of the play scene.

#include <climits>
#include <filesystem>
#include <fstream>

#include "tests/game/MatchFixture.h"

namespace gametest {
namespace {

using Tessaro::CoinManager;
using Tessaro::StateManager;
using ::testing::ElementsAre;

// Runs the managers without a game manager, so level and balance change only through the load
// itself and the calls a test makes. A test usually seeds the store, loads the scene so the
// managers read it, then compares the managers' values with the stored ones and the recorded
// events. Seeding has to come before the load, and RecordEvents() listens only on the engine that
// is running when it is called.
class ProgressTest : public MatchTest {
protected:
    ProgressTest() { content.withGameManager = false; }

    // Call it before the load to catch what the load announces, or after it to leave that out. The
    // subscriptions end with their engine, so a relaunch needs a new call. All three events share
    // one list, which makes their relative order testable.
    void RecordEvents() {
        StateManager::StateUpdated.Subscribe(
            *engine, [this](int v) { events.push_back("State " + std::to_string(v)); });
        StateManager::HighestStateUpdated.Subscribe(
            *engine, [this](int v) { events.push_back("Highest " + std::to_string(v)); });
        CoinManager::CoinsUpdated.Subscribe(
            *engine, [this](int v) { events.push_back("Coins " + std::to_string(v)); });
    }

    std::vector<std::string> events;
};

TEST_F(ProgressTest, FirstLaunchPaysTheGiftOnceAndTheSecondLaunchNothing) {
    RecordEvents();
    LoadGameplay();
    EXPECT_EQ(wallet()->Coins(), 300);
    EXPECT_EQ(Pref(CoinManager::PPK_COINS), 300);
    // The marker that the gift was paid; its presence, not the balance, decides whether a launch
    // pays.
    EXPECT_EQ(Pref("xxx"), 1);
    EXPECT_THAT(events, ElementsAre("Coins 300"));

    Relaunch();
    events.clear();
    RecordEvents();
    LoadGameplay();
    EXPECT_EQ(wallet()->Coins(), 300);
    // Reading the stored 300 back is not a change, so nothing is announced.
    EXPECT_TRUE(events.empty());
}

TEST_F(ProgressTest, MarkerWithoutBalanceStartsAtInitialCoinsAndPaysNoGift) {
    prefs->SetInt("xxx", 1);
    content.initialCoins = 40;
    RecordEvents();
    LoadGameplay();
    EXPECT_EQ(wallet()->Coins(), 40);
    // Starting at 40 is not written by the load; the key stays absent.
    EXPECT_FALSE(prefs->HasKey(CoinManager::PPK_COINS));
    EXPECT_TRUE(events.empty());
}

TEST_F(ProgressTest, WalletWritesEveryChangeThroughAndSetCoinsOnlyInMemory) {
    LoadGameplay();
    // Subscribed after the load, so the gift's "Coins 300" stays out of the list.
    RecordEvents();
    wallet()->AddCoins(5);
    wallet()->RemoveCoins(400);  // the shop checks before it takes; a removal never goes below 0
    EXPECT_EQ(wallet()->Coins(), 0);
    EXPECT_EQ(Pref(CoinManager::PPK_COINS), 0);
    // Neither the store nor the event list sees the 7.
    wallet()->SetCoins(7);
    EXPECT_EQ(Pref(CoinManager::PPK_COINS), 0);
    EXPECT_THAT(events, ElementsAre("Coins 305", "Coins 0"));
    prefs->SetInt(CoinManager::PPK_COINS, 12);
    // Reads the balance from the store again, which replaces the 7 held in memory with 12.
    wallet()->ResetCoins();
    EXPECT_EQ(wallet()->Coins(), 12);
}

TEST_F(ProgressTest, BalanceNeverWrapsAndNoChangeTakesItBelowZero) {
    enum class Change { None, Add, Remove };
    struct Case {
        const char* name;
        int stored;
        bool giftPaid;  // the first-launch marker is in the store
        Change change;
        int amount;
        int expected;
    };
    // The gift is 300, so INT_MAX - 100 would overflow by 200 and stops at INT_MAX instead. Zero
    // is a floor for removals only: a stored -50 is kept, one coin makes it -49, and removing 10
    // leaves it at -50 rather than lifting it to 0.
    const Case kCases[] = {
        {"gift on the largest balance", INT_MAX, false, Change::None, 0, INT_MAX},
        {"gift just below the largest balance", INT_MAX - 100, false, Change::None, 0, INT_MAX},
        {"coin on the largest balance", INT_MAX, true, Change::Add, 1, INT_MAX},
        {"largest reward on the largest balance", INT_MAX, true, Change::Add, INT_MAX, INT_MAX},
        {"stored negative balance reads as stored", -50, true, Change::None, 0, -50},
        {"a coin raises a negative balance", -50, true, Change::Add, 1, -49},
        {"a removal leaves a negative balance where it is", -50, true, Change::Remove, 10, -50},
        {"a removal from the smallest balance", INT_MIN, true, Change::Remove, INT_MAX, INT_MIN},
        {"a removal of more than the balance", 10, true, Change::Remove, 400, 0},
        {"a removal of the largest amount", INT_MAX, true, Change::Remove, INT_MAX, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The wallet outlives scene reloads, so only a new launch makes it read the balance of
        // this case.
        Relaunch();
        prefs->DeleteAll();
        prefs->SetInt(CoinManager::PPK_COINS, c.stored);
        if (c.giftPaid) {
            prefs->SetInt("xxx", 1);
        }
        LoadGameplay();
        if (c.change == Change::Add) {
            wallet()->AddCoins(c.amount);
        } else if (c.change == Change::Remove) {
            wallet()->RemoveCoins(c.amount);
        }
        EXPECT_EQ(wallet()->Coins(), c.expected);
        EXPECT_EQ(Pref(CoinManager::PPK_COINS), c.expected);
    }
}

TEST_F(ProgressTest, OddStoredValueKeepsTheRestOfTheProgressAndPaysNoSecondGift) {
    struct Case {
        const char* name;
        const char* coins;    // JSON text under "MORVANT_COINS"
        const char* highest;  // JSON text under "HIGHESTSTATE"
        int expectedCoins;
        int expectedHighest;
    };
    // A whole number written as 500.0 still counts as 500, while 1.5 is not cut to 1 but reads as
    // 0, like text or a value out of range. The other key of the same file keeps its value in
    // every case.
    const Case kCases[] = {
        {"balance written with a fraction", "500.0", "12", 500, 12},
        {"balance with a real fraction", "1.5", "12", 0, 12},
        {"balance too large for a double", "1e400", "12", 0, 12},
        {"balance as text", R"("500")", "12", 0, 12},
        {"highest level as text", "500", R"("40")", 500, 0},
        {"highest level as a boolean", "500", "true", 500, 0},
        {"highest level as an object", "500", R"({"level": 40})", 500, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the relaunch reads it.
        std::ofstream(folder.Path() / "prefs.json", std::ios::trunc)
            << R"({"MORVANT_COINS": )" << c.coins << R"(, "HIGHESTSTATE": )" << c.highest
            << R"(, "xxx": 1})";
        Relaunch();
        LoadGameplay();
        // An unreadable balance gives 0 and not 300, because the marker in the file still blocks
        // the gift.
        EXPECT_EQ(wallet()->Coins(), c.expectedCoins);
        EXPECT_EQ(progress()->HighestState(), c.expectedHighest);
        EXPECT_TRUE(prefs->HasKey("xxx"));
        progress()->UpdateHighState(c.expectedHighest + 1);  // the game goes on and saves
        Relaunch();
        EXPECT_EQ(Pref("HIGHESTSTATE"), c.expectedHighest + 1);
        // The fallback of 0 lets an unreadable balance pass whether its key is absent or holds 0
        // after the save.
        EXPECT_EQ(Pref(CoinManager::PPK_COINS, 0), c.expectedCoins);
        EXPECT_TRUE(prefs->HasKey("xxx"));
        // Empties the folder so that nothing saved in this case can reach the next one.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            std::filesystem::remove(entry.path());
        }
    }
}

TEST_F(ProgressTest, AddStateRaisesTheLevelBeforeTheNewBestAndRefreshesTheSkin) {
    // The play scene brings its own game manager; withGameManager is not looked at on this path.
    content.playfield = true;  // a target whose skin follows the level
    prefs->SetInt(StateManager::HIGHESTSTATE, 3);
    LoadGameplay();
    progress()->ResetState();  // the game manager's first frame began level 1
    RecordEvents();
    eng::SpriteRenderer& disc = *MyScript::Instance()->targetRenderer;
    const std::string firstRange = Look().skins.front().sprite;

    // A marker name: only a skin refresh inside AddState can put the real sprite name back.
    disc.sprite.name = "stale";
    // Adds to the level rather than setting it: 0 + 5 = 5 beats the stored 3, and the later
    // AddState(1) gives 6.
    progress()->AddState(5);
    EXPECT_EQ(progress()->CurrentState(), 5);
    EXPECT_EQ(Pref(StateManager::HIGHESTSTATE), 5);
    EXPECT_TRUE(progress()->HasNewBestState());
    EXPECT_EQ(disc.sprite.name, firstRange);
    disc.sprite.name = "stale";
    progress()->AddState(1);
    EXPECT_THAT(events, ElementsAre("State 5", "Highest 5", "State 6", "Highest 6"));
    EXPECT_EQ(disc.sprite.name, firstRange);

    // A game over: back to no level, the best kept, nothing announced.
    events.clear();
    progress()->ResetState();
    EXPECT_EQ(progress()->CurrentState(), 0);
    EXPECT_EQ(progress()->HighestState(), 6);
    EXPECT_FALSE(progress()->HasNewBestState());
    // Reaching the best again is no new best.
    progress()->AddState(6);
    // Level 6 only equals the best of 6; a new best has to be higher.
    EXPECT_FALSE(progress()->HasNewBestState());
    EXPECT_THAT(events, ElementsAre("State 6"));
    EXPECT_EQ(Pref(StateManager::HIGHESTSTATE), 6);
}

TEST_F(ProgressTest, WithoutAStoredBestTheProgressStartsAtZero) {
    LoadGameplay();
    EXPECT_EQ(progress()->HighestState(), 0);
    EXPECT_EQ(progress()->CurrentState(), 0);
    // Loading alone does not write the zero to the store.
    EXPECT_FALSE(prefs->HasKey(StateManager::HIGHESTSTATE));
}

TEST_F(ProgressTest, ReloadKeepsTheLevelAndTheBalanceAndDropsTheScenesCopies) {
    LoadGameplay();
    StateManager* firstProgress = progress();
    CoinManager* firstWallet = wallet();
    progress()->AddState(3);
    wallet()->AddCoins(7);

    LoadGameplay();
    // The same objects as before the reload, so the raw pointers taken earlier are still valid.
    EXPECT_EQ(progress(), firstProgress);
    EXPECT_EQ(wallet(), firstWallet);
    EXPECT_EQ(progress()->CurrentState(), 3);
    // 300 from the gift plus 7; the second load neither pays again nor rereads an older balance.
    EXPECT_EQ(wallet()->Coins(), 307);
    // Building the scene again creates another set of managers, and these copies are gone after
    // its first frame.
    EXPECT_EQ(engine->scene().FindObjectsOfType<StateManager>().size(), 1u);
    EXPECT_EQ(engine->scene().FindObjectsOfType<CoinManager>().size(), 1u);
    EXPECT_EQ(engine->scene().FindObjectsOfType<Tessaro::SoundManager>().size(), 1u);
    EXPECT_EQ(engine->scene().FindObjectsOfType<CharacterManager>().size(), 1u);
}

TEST_F(ProgressTest, SelectedKnifeIsReadFromTheStoreEachTime) {
    LoadGameplay();
    EXPECT_EQ(CharacterManager::Instance()->SelectedIndex(), 0);
    CharacterManager::Instance()->SetSelectedIndex(3);
    EXPECT_EQ(Pref(CharacterManager::Selected_Character_Key), 3);
    // Written past the manager, so a cached index would still answer 3.
    prefs->SetInt(CharacterManager::Selected_Character_Key, 1);
    EXPECT_EQ(CharacterManager::Instance()->SelectedIndex(), 1);
}

// The managers reset themselves before the game manager's first frame advances the level,
// wherever the game manager stands in the scene; otherwise its first AddState would overwrite
// the stored best with 1.
class FirstSceneOrderTest : public MatchTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FirstSceneOrderTest, StoredBestSurvivesTheFirstSceneOfALaunch) {
    content.managersBeforeGameManager = GetParam();
    prefs->SetInt(StateManager::HIGHESTSTATE, 45);
    LoadGameplay();
    // The game manager's first frame added 1 to level 0; as 1 is below 45, the best stays
    // untouched.
    EXPECT_EQ(progress()->CurrentState(), 1);
    EXPECT_EQ(progress()->HighestState(), 45);
    EXPECT_FALSE(progress()->HasNewBestState());
    EXPECT_EQ(Pref(StateManager::HIGHESTSTATE), 45);
}

// Bool() runs the test twice: with false the game manager is created ahead of the managers, with
// true after them.
INSTANTIATE_TEST_SUITE_P(EitherSceneOrder, FirstSceneOrderTest, ::testing::Bool());

}  // namespace
}  // namespace gametest
