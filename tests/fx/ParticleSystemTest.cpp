/*
 * These tests run a particle emitter inside a real engine, stepped frame by frame, while a fake
 * renderer records what gets drawn. Each test configures an emitter, starts it through Play or by
 * activating its object, advances frames and then compares the live particles with the submitted
 * draw commands. Bursts appear during a frame rather than inside Play, so the tests step the
 * engine before they look at a burst. The last two tests also read a program-wide allocation
 * counter, fed by the replaced operator new, around stretches that must leave the heap alone.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/core/Engine.h"
#include "engine/fx/FxSystem.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/ui/FakeRenderer.h"

// Counts every allocation of this test program, so a steady burst can be shown to make none.
namespace {
// Constant-initialised, so allocations made by other static initialisers before main are counted
// correctly; atomic because any thread may allocate.
std::atomic<long> allocations{0};
}

// Replacing this form also catches new[] and the nothrow forms, whose defaults forward here.
void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would look like a failure, so an empty request asks for one
    // byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
// Blocks come from malloc, so both forms of delete must use free. The counter is not lowered: it
// measures allocations made, not blocks alive.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace eng::test {
namespace {

class Particles : public ::testing::Test {
protected:
    ParticleSystem& Emitter(const std::string& name, bool playOnAwake = true) {
        GameObject& object = engine.scene().CreateObject(name);
        // The object stays inactive while the fields are set, so playOnAwake acts on the finished
        // settings when it is activated below.
        object.SetActive(false);
        ParticleSystem& emitter = object.AddComponent<ParticleSystem>();
        emitter.burstCount = 12;
        emitter.maxParticles = 16;
        emitter.spreadAngle = 60.0f;
        emitter.startSpeed = {3.0f, 5.0f};
        emitter.playOnAwake = playOnAwake;
        object.SetActive(true);
        return emitter;
    }

    std::size_t DrawnParticles() const {
        std::size_t n = 0;
        for (const DrawCommand& c : renderer.submitted) {
            n += c.kind == DrawKind::Rect ? 1 : 0;
        }
        return n;
    }

    FakeRenderer renderer;
    Engine engine;
    // Built from engine and renderer, so it must stay declared after both: members are constructed
    // in this order and destroyed in reverse.
    RenderSystem render{engine, renderer};
    FxSystem fx{engine};
};

TEST_F(Particles, PlaysOneBurstWhenShownAndASecondPlayAddsNone) {
    ParticleSystem& emitter = Emitter("Hit");
    EXPECT_TRUE(emitter.isPlaying());
    emitter.Play();  // the pooled effect is shown, then played: still one burst
    engine.Frame();
    EXPECT_EQ(emitter.particleCount(), 12u);
    EXPECT_EQ(DrawnParticles(), 12u);
    engine.Frame();
    EXPECT_EQ(emitter.particleCount(), 12u);
}

TEST_F(Particles, NotPlayingOnAwakeWaitsForPlay) {
    ParticleSystem& emitter = Emitter("Boss", false);
    engine.RunFrames(3);
    EXPECT_FALSE(emitter.isPlaying());
    EXPECT_EQ(emitter.particleCount(), 0u);
    emitter.Play();
    engine.Frame();
    EXPECT_EQ(emitter.particleCount(), 12u);
}

TEST_F(Particles, LifetimeMultiplierSetsHowLongTheyLive) {
    ParticleSystem& emitter = Emitter("Coin", false);
    emitter.startLifetime = {1.0f, 1.0f};
    emitter.startLifetimeMultiplier = 0.5f;
    emitter.Play();
    engine.RunFrames(30);  // 29 frames of age: 0.483 s
    EXPECT_EQ(emitter.particleCount(), 12u);
    EXPECT_TRUE(emitter.isPlaying());
    // Age is now 31 frames, about 0.517 s, past the 1.0 * 0.5 = 0.5 s lifetime. One frame more
    // instead of two would land on the limit itself, where rounding decides.
    engine.RunFrames(2);
    EXPECT_EQ(emitter.particleCount(), 0u);
    EXPECT_FALSE(emitter.isPlaying());
}

TEST_F(Particles, AStartColourSetRightAfterPlayColoursTheBurst) {
    ParticleSystem& emitter = Emitter("Hit", false);
    emitter.Play();
    emitter.startColor = Color{1.0f, 0.2f, 0.1f, 1.0f};
    engine.Frame();
    ASSERT_EQ(DrawnParticles(), 12u);
    EXPECT_FLOAT_EQ(renderer.submitted.front().tint.g, 0.2f);
}

TEST_F(Particles, AHalfTurnAboutTheHorizontalAxisMirrorsTheBurstDownwards) {
    struct Case {
        Vec3 euler;
        float sign;
    };
    for (const Case& c : {Case{{0, 0, 0}, 1.0f}, Case{{180, 0, 0}, -1.0f}}) {
        ParticleSystem& emitter = Emitter("Hit", false);
        emitter.transform().SetEulerAngles(c.euler);
        emitter.Play();
        engine.Frame();
        EXPECT_NEAR(emitter.EmissionDirection().y, c.sign, 1e-5f);
        ASSERT_EQ(emitter.particleCount(), 12u);
        for (std::size_t i = 0; i < emitter.particleCount(); ++i) {
            const Vec2 v = emitter.particles()[i].velocity;
            EXPECT_GT(v.y * c.sign, 0.0f);
            // A 60 degree spread is 30 to each side, plus half a degree of slack: at a vertical
            // speed of 4, sideways speed may reach about 2.36.
            EXPECT_LE(std::abs(v.x), std::abs(v.y) * std::tan(30.5f * kDeg2Rad));  // in the cone
        }
        engine.scene().DestroyImmediate(emitter.gameObject());
    }
}

TEST_F(Particles, ParticlesStayInTheWorldWhenTheEmitterMoves) {
    ParticleSystem& emitter = Emitter("Hit", false);
    // With no speed of their own, particles could only shift by following the emitter, so the
    // exact comparison below holds.
    emitter.startSpeed = {0.0f, 0.0f};
    emitter.transform().SetPosition(Vec3{1.0f, 2.0f, 0.0f});
    emitter.Play();
    engine.Frame();
    emitter.transform().SetPosition(Vec3{-3.0f, 0.0f, 0.0f});
    engine.Frame();
    EXPECT_EQ(emitter.particles()[0].position, (Vec2{1.0f, 2.0f}));
}

TEST_F(Particles, HidingClearsAndShowingPlaysAgain) {
    ParticleSystem& emitter = Emitter("Hit");
    engine.Frame();
    emitter.gameObject().SetActive(false);
    // Checked before another frame runs: deactivating must clear the burst at once.
    EXPECT_EQ(emitter.particleCount(), 0u);
    EXPECT_FALSE(emitter.isPlaying());
    emitter.gameObject().SetActive(true);
    engine.Frame();
    EXPECT_EQ(emitter.particleCount(), 12u);
}

TEST_F(Particles, ReusedBurstsAllocateNothingAndDrawAsOneRun) {
    {
        // Without this proof a build that bypassed the counter would show zero allocations and
        // pass.
        const long seen = allocations.load();
        auto probe = std::make_unique<int>(1);
        ASSERT_GT(allocations.load(), seen) << "the allocation counter is not in use";
    }
    ParticleSystem& emitter = Emitter("Hit", false);
    emitter.startLifetime = {0.1f, 0.2f};
    GameObject& knife = engine.scene().CreateObject("Knife");
    knife.AddComponent<SpriteRenderer>().sprite.texture = Texture{50, 1, 32, 32};
    // Warm up: the pool and the frame's lists reach their size.
    for (int i = 0; i < 3; ++i) {
        emitter.Play();
        // 15 frames are 0.25 s, longer than the longest lifetime of 0.2 s, so each burst has died
        // before the next Play reuses its storage.
        engine.RunFrames(15);
    }
    const std::size_t capacity = emitter.capacity();
    const long before = allocations.load();
    for (int i = 0; i < 20; ++i) {
        emitter.Play();
        engine.RunFrames(15);
    }
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_EQ(emitter.capacity(), capacity);

    emitter.Play();
    engine.Frame();
    // The render list holds the emitter's quads side by side: one batch for the renderer.
    const auto& drawn = render.lastFrame().Commands();
    std::size_t first = drawn.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (drawn[i].kind == DrawKind::Rect) {
            first = std::min(first, i);
            last = i;
        }
    }
    // Twelve quads at indices 1 to 12 give 12 - 1 + 1 = 12; the knife's sprite between them would
    // stretch the span to 13.
    EXPECT_EQ(last - first + 1, emitter.particleCount());
}

// A hit effect copied afresh after the last one was destroyed: its particles' storage is the
// one the destroyed effect gave back, so the copy and its burst take nothing from the heap.
TEST_F(Particles, AFreshEffectAfterADestroyedOneTakesItsStorageBack) {
    GameObject& effect = engine.scene().CreateTemplate("Hit");
    ParticleSystem& shape = effect.AddComponent<ParticleSystem>();
    shape.burstCount = 30;
    shape.maxParticles = 40;
    shape.startLifetime = {0.1f, 0.2f};
    const auto playAndDrop = [&] {
        GameObject& copy = engine.scene().Instantiate(effect);
        // Three frames are 0.05 s, below the shortest lifetime of 0.1 s, so all 30 particles are
        // still alive.
        engine.RunFrames(3);
        EXPECT_EQ(copy.GetComponent<ParticleSystem>()->particleCount(), 30u);
        engine.scene().Destroy(copy);
        engine.Frame();
    };
    // The first pass may allocate; only the second, which can reuse what this one returned, is
    // measured.
    playAndDrop();
    const long before = allocations.load();
    playAndDrop();
    EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace
}  // namespace eng::test
