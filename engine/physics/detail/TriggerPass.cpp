/*
 * After a step, looks around the trigger fixtures of enabled bodies for overlapping fixtures of
 * other bodies and works out which pairs are new since the last run. Candidates come from the
 * world's bounding-box query and pass an exact shape test before they are recorded by collider
 * serials. The sorted list of one run is kept as the baseline for the next, so runs depend on each
 * other.
 */
#include "engine/physics/detail/TriggerPass.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/detail/BodyRecord.h"
#include "engine/physics/detail/PhysicsLink.h"

namespace eng::physics_detail {

namespace {

Collider2D& ColliderOf(b2Fixture& fixture) {
    return *reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
}

bool BothStatic(const b2Fixture& a, const b2Fixture& b) {
    return a.GetBody()->GetType() == b2_staticBody && b.GetBody()->GetType() == b2_staticBody;
}

// Tests one child of the trigger against the children of the other shape, stopping at the first
// hit, with both bodies' current transforms.
bool ShapesOverlap(const b2Fixture& a, int childA, const b2Fixture& b) {
    const b2Shape* shapeB = b.GetShape();
    for (int childB = 0; childB < shapeB->GetChildCount(); ++childB) {
        if (b2TestOverlap(a.GetShape(), childA, shapeB, childB, a.GetBody()->GetTransform(),
                          b.GetBody()->GetTransform())) {
            return true;
        }
    }
    return false;
}

// Reports every fixture of another body whose shape overlaps one child of a trigger fixture.
class OverlapQuery final : public b2QueryCallback {
public:
    OverlapQuery(b2Fixture& trigger, int child, std::vector<TouchingPair>& out)
        : trigger_(trigger), child_(child), out_(out) {}

    // Returning true asks Box2D to go on with the query; false would end it and lose the remaining
    // candidates.
    bool ReportFixture(b2Fixture* candidate) override {
        if (candidate->GetBody() == trigger_.GetBody() || BothStatic(trigger_, *candidate) ||
            !ShapesOverlap(trigger_, child_, *candidate)) {
            return true;
        }
        Collider2D& mine = ColliderOf(trigger_);
        Collider2D& theirs = ColliderOf(*candidate);
        const auto a = LinkOf(mine).serial;
        const auto b = LinkOf(theirs).serial;
        // Ordering the serials gives a pair the same key from either side: trigger 9 meeting 4 is
        // stored as (4, 9). The pointers are not swapped, so trigger still names the collider that
        // was queried.
        out_.push_back({std::min(a, b), std::max(a, b), &mine, &theirs});
        return true;
    }

private:
    b2Fixture& trigger_;
    int child_;
    std::vector<TouchingPair>& out_;
};

}  // namespace

void TriggerPass::Run(const std::vector<std::unique_ptr<BodyRecord>>& records) {
    current_.clear();
    for (const auto& record : records) {
        // A disabled body has no broad-phase proxies, so its fixtures have no box to query. Its
        // pairs drop out of the list and count as begun again if it overlaps once re-enabled.
        if (record->hasSensors && record->body->IsEnabled()) {
            CollectFrom(*record->body);
        }
    }
    Finish();
}

void TriggerPass::CollectFrom(b2Body& body) {
    b2World& world = *body.GetWorld();
    for (b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) {
        if (!f->IsSensor()) {
            continue;
        }
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            OverlapQuery query(*f, child, current_);
            world.QueryAABB(&query, f->GetAABB(child));
        }
    }
}

void TriggerPass::Finish() {
    // A pair of two triggers, or a trigger made of several segments, is found more than once.
    std::sort(current_.begin(), current_.end());
    // unique drops only neighbours, hence the sort before it. Of two triggers that found each
    // other, either may remain as the pair's trigger.
    current_.erase(
        std::unique(current_.begin(), current_.end(),
                    [](const TouchingPair& a, const TouchingPair& b) { return a.SamePair(b); }),
        current_.end());
    begun_.clear();
    // Needs both lists sorted. With (1,2), (3,5) before and (3,5), (4,9) now, only (4,9) has
    // begun. Serials alone are compared, so the collider pointers of the previous run are not
    // followed.
    std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(),
                        std::back_inserter(begun_));
    // This run's pairs become the baseline, and the old buffer is reused after the next run clears
    // it.
    std::swap(current_, previous_);
}

}  // namespace eng::physics_detail
