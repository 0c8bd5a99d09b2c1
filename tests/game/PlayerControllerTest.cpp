// The player state relay: it mirrors Prepare and Playing, announces the state it leaves, and
// its key O sends a running level into the revive state.

#include "tests/game/MatchFixture.h"

namespace gametest {
namespace {

using ::testing::ElementsAre;

// Subscribes to the relay's event while the fixture is constructed, so left_ also catches what the
// first scene load announces. Each test then drives the game manager or presses a key, and checks
// the relay's own state beside the states it left.
class PlayerControllerTest : public MatchTest {
protected:
    PlayerControllerTest() {
        PlayerController::PlayerStateChanged.Subscribe(
            *engine, [this](PlayerState left) { left_.push_back(left); });
    }
    PlayerController* relay() const { return PlayerController::Instance(); }
    std::vector<PlayerState> left_;  // the states left, in order
};

TEST_F(PlayerControllerTest, MirrorsPrepareAndPlayingAndAnnouncesTheStateLeft) {
    auto& created = engine->scene().CreateObject("Player").AddComponent<PlayerController>();
    EXPECT_EQ(created.GetPlayerState(), PlayerState::Die);
    engine->scene().DestroyImmediate(created.gameObject());

    LoadGameplay();
    EXPECT_EQ(relay()->GetPlayerState(), PlayerState::Prepare);
    game()->PlayingGame();
    EXPECT_EQ(relay()->GetPlayerState(), PlayerState::Living);
    // Neither call on the game manager moves the relay, so it still reads Living afterwards.
    game()->Revive();
    game()->GameOver();
    EXPECT_EQ(relay()->GetPlayerState(), PlayerState::Living);
    relay()->PlayerLiving();  // no change, nothing announced
    EXPECT_THAT(left_, ElementsAre(PlayerState::Die, PlayerState::Prepare));
}

TEST_F(PlayerControllerTest, KeyOInPlaySendsTheLevelToRevive) {
    LoadGameplay();
    PressKeyAndFrame("O");
    EXPECT_EQ(game()->GetGameState(), GameState::Prepare);  // only while playing

    game()->PlayingGame();
    PressKeyAndFrame("P");
    EXPECT_EQ(game()->GetGameState(), GameState::Playing);
    // Counts as a new press because the first O was released in the frame that saw P.
    PressKeyAndFrame("O");
    EXPECT_EQ(game()->GetGameState(), GameState::Revive);
    // Unlike a direct Revive(), the key also takes the relay to Die, which adds Living to the
    // list.
    EXPECT_EQ(relay()->GetPlayerState(), PlayerState::Die);
    EXPECT_THAT(left_, ElementsAre(PlayerState::Die, PlayerState::Prepare, PlayerState::Living));
}

TEST_F(PlayerControllerTest, NewestRelayWinsAndADisabledOneStopsListening) {
    LoadGameplay();
    eng::Ref<eng::GameObject> first(relay()->gameObject());
    auto& second = engine->scene().CreateObject("Player2").AddComponent<PlayerController>();
    // The older relay's object is gone as soon as the second is added, with no frame in between.
    EXPECT_FALSE(first);
    EXPECT_EQ(relay(), &second);
    second.SetEnabled(false);
    game()->PlayingGame();
    // Still the starting state, as the change to Playing no longer reaches it.
    EXPECT_EQ(second.GetPlayerState(), PlayerState::Die);
}

}  // namespace
}  // namespace gametest
