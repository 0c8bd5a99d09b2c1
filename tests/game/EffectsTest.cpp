// The game manager's particle effects: the pools of hits and coin bursts, the boss explosion
// made fresh each time, the hit colour by range of levels, and the game-over picture.

#include "tests/game/MatchFixture.h"

namespace gametest {
namespace {

// Plays on a loaded scene whose single boss waits at level 999999, so no test comes near a boss
// level. Loading in the constructor means game() and its pools exist before a test body starts.
class EffectsTest : public MatchTest {
protected:
    EffectsTest() {
        content.playfield = true;
        content.bosses = {Boss(999999, 1, "Far")};
        LoadGameplay();
    }
    static constexpr eng::Color kAuthored{0.0f, 1.0f, 0.0f, 1.0f};
    // A little past the longest life of the effect the template makes.
    static double PastLifetime(const eng::GameObject* effect) {
        // startLifetime is a range whose y is the upper end, so y times the multiplier is the
        // longest a particle can live. The extra 0.05 s carries RunSeconds past the end instead of
        // just up to it.
        const auto* particles = effect->GetComponent<eng::ParticleSystem>();
        return particles->startLifetime.y * particles->startLifetimeMultiplier + 0.05;
    }
    static int Active(const EffectPools::Pool& pool) {
        int n = 0;
        for (const auto& effect : pool) {
            // A finished effect stays in its pool switched off, so an active object is a busy one.
            n += effect->gameObject().activeSelf() ? 1 : 0;
        }
        return n;
    }
    void AtLevel(int level) {
        // AddState adds to the current level, so the reset makes the argument an absolute level.
        // Level 0 leaves the state of a game with no run started.
        progress()->ResetState();
        if (level > 0) {
            progress()->AddState(level);
        }
    }
};

TEST_F(EffectsTest, HitsAndCoinBurstsReuseFinishedEffects) {
    // Pointers to members let one test body drive both kinds of effect: the play method, the pool
    // it fills and the template whose lifetime has to pass.
    struct Pool {
        const char* name;
        void (GameManager::*play)(eng::Vec2);
        EffectPools::Pool GameManager::*pool;
        eng::Ref<eng::GameObject> GameManager::*effect;
    };
    for (const Pool p :
         {Pool{"hits", &GameManager::PlayHitTargetParticle, &GameManager::listHitTargetParticle,
               &GameManager::hitTargetParticleTemplate},
          Pool{"coins", &GameManager::PlayCoinExplodeParticle,
               &GameManager::listcoinExplodeParticle, &GameManager::coinExplodeParticleTemplate}}) {
        SCOPED_TRACE(p.name);
        // Held by reference, so the sizes read further down are those of the live pool after each
        // play.
        const auto& pool = game()->*p.pool;
        (game()->*p.play)({1.0f, 2.0f});
        ASSERT_EQ(pool.size(), 1u);
        const eng::ParticleSystem* first = pool[0].get();
        EXPECT_TRUE(first->isPlaying());
        EXPECT_EQ(first->transform().position().xy(), (eng::Vec2{1.0f, 2.0f}));
        EXPECT_NEAR(first->transform().eulerAngles().x, 180.0f, 1e-3f);  // sprays downwards
        (game()->*p.play)({0.0f, 0.0f});                                 // the first is still busy
        EXPECT_EQ(pool.size(), 2u);
        EXPECT_EQ(Active(pool), 2);

        RunSeconds(PastLifetime((game()->*p.effect).get()));  // both free again
        EXPECT_EQ(Active(pool), 0);
        // Counted while both effects are free. The two plays that follow must find room in the
        // pool and add no object to the scene.
        const std::size_t objects = engine->scene().objectCount();
        (game()->*p.play)({0.0f, 0.0f});
        (game()->*p.play)({0.0f, 0.0f});
        EXPECT_EQ(pool.size(), 2u);
        // The same pointer in slot 0 shows that the effect was used again, not replaced by a new
        // one in a pool of equal size.
        EXPECT_EQ(pool[0].get(), first);
        EXPECT_EQ(engine->scene().objectCount(), objects);
    }
}

TEST_F(EffectsTest, HitColourFollowsTheRangeOfTheLevel) {
    struct Case {
        int level;
        eng::Color colour;
    };
    auto entry = [](int k) { return Look().look.hitColours.at(static_cast<std::size_t>(k)); };
    // Each entry covers twenty levels, matching (level - 1) / 20: level 20 gives 0, level 21 gives
    // 1 and level 200 gives 9. Level 201 would need entry 10, so the effect keeps the colour it
    // had.
    const Case cases[] = {{1, entry(0)},   {20, entry(0)},   {21, entry(1)},
                          {200, entry(9)}, {201, kAuthored}, {0, entry(0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The effect of the case before must be free again, or the play below would add a second
        // one and the colour painted here would not be on the effect checked.
        RunSeconds(PastLifetime(game()->hitTargetParticleTemplate.get()));
        for (auto& effect : game()->listHitTargetParticle) {
            effect->startColor = kAuthored;  // as authored, or as last coloured
        }
        AtLevel(c.level);
        if (c.level == 0) {
            prefs->DeleteKey(Tessaro::StateManager::HIGHESTSTATE);  // none stored: level 1
        }
        game()->PlayHitTargetParticle({0.0f, 0.0f});
        EXPECT_EQ(game()->listHitTargetParticle.back()->startColor, c.colour);
    }
    // With no level of a run started the highest level reached chooses.
    prefs->SetInt(Tessaro::StateManager::HIGHESTSTATE, 45);
    // Level 45 falls in entry (45 - 1) / 20 = 2. The effect of the last case is still playing, so
    // this one is new and stands at the back of the pool.
    game()->PlayHitTargetParticle({0.0f, 0.0f});
    EXPECT_EQ(game()->listHitTargetParticle.back()->startColor, entry(2));
}

TEST_F(EffectsTest, EveryBossExplosionIsANewEffectThatStaysAfterPlaying) {
    auto explosions = [this] {
        int n = 0;
        for (const eng::GameObject* o : engine->scene().objects()) {
            n += o->name() == "BossExplosion" ? 1 : 0;
        }
        return n;
    };
    game()->PlayBossExplodeParticle({0.0f, 2.0f});
    game()->PlayBossExplodeParticle({0.0f, 2.0f});
    EXPECT_EQ(explosions(), 2);
    RunSeconds(PastLifetime(game()->bossExplodeParticleTemplate.get()));
    // With a pool this play would take one of the two finished objects and the count would stay at
    // 2.
    game()->PlayBossExplodeParticle({0.0f, 2.0f});
    EXPECT_EQ(explosions(), 3);
    int inactive = 0;
    for (const eng::GameObject* o : engine->scene().objects()) {
        inactive += o->name() == "BossExplosion" && !o->activeSelf() ? 1 : 0;
    }
    // The first two have played out and switched themselves off, while the third has only just
    // started.
    EXPECT_EQ(inactive, 2);
}

TEST_F(EffectsTest, NoScreenshotGivesNoPicture) {
    EXPECT_FALSE(game()->LoadedScrenshot().Valid());
}

}  // namespace
}  // namespace gametest
