// A steady game steps its physics without touching the heap: a turning target with knives and
// coins on it, a knife passing through coins again and again, a body spinning, rays every step.
// Its own executable, since it counts every allocation of the process.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "tests/physics/PhysicsFixture.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace physicstest {
namespace {

using eng::RigidbodyType2D;
using eng::Vec2;

class SteadyStepTest : public PhysicsTest {
protected:
    void SetUp() override {
        target = &Object("target", {0, 5});
        Circle(*target, 1.5f);
        for (int i = 0; i < 12; ++i) {
            auto& onRim = Object(i % 3 == 0 ? "coin" : "stuck", {0, 5}, target);
            const float angle = 30.0f * float(i);
            onRim.transform().SetLocalRotation(angle);
            onRim.transform().SetLocalPosition(Vec2{1.8f * std::sin(angle * eng::kDeg2Rad),
                                                    -1.8f * std::cos(angle * eng::kDeg2Rad)});
            Box(onRim, {0.3f, 0.6f}, i % 3 == 0);
            Body(onRim, RigidbodyType2D::Kinematic);
            onRim.AddComponent<TriggerLog>().met.reserve(10000);
        }
        knife = &Object("knife", {0, 0});
        Box(*knife, {0.3f, 1.0f});
        Body(*knife, RigidbodyType2D::Kinematic);
        auto& spinner = Object("spinner", {3, 0});
        Box(spinner, {1, 1});
        Body(spinner, RigidbodyType2D::Dynamic).SetGravityScale(0.0f);
        spinner.GetComponent<eng::Rigidbody2D>()->SetAngularVelocity(200.0f);
    }
    void Play(int steps) {
        for (int i = 0; i < steps; ++i) {
            target->transform().Rotate(2.0f);
            // Up into the rim and back down, through whatever passes above.
            const float y = 2.0f + 1.5f * std::sin(0.1f * float(i));
            knife->transform().SetPosition(Vec2{0, y});
            (void)physics.Raycast({0.15f, -2.0f}, {0, 1}, 10.0f);
            physics.Step(kStep);
        }
    }
    eng::GameObject* target = nullptr;
    eng::GameObject* knife = nullptr;
};

TEST_F(SteadyStepTest, NoHeapAllocationOnceWarmedUp) {
    Play(400);  // every pair has met at least once: all storage has grown to its size
    const long before = allocations.load();
    Play(400);
    EXPECT_EQ(allocations.load() - before, 0);
    long reports = 0;
    for (eng::GameObject* o : scene().objects()) {
        if (auto* log = o->GetComponent<TriggerLog>()) {
            reports += static_cast<long>(log->met.size());
        }
    }
    EXPECT_GT(reports, 10) << "the knife did pass through coins while counted";
}

}  // namespace
}  // namespace physicstest
