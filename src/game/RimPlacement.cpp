/*
 * Spreads objects over the rim of a turning target without using a point twice. Measure must run
 * first: it stores the points in world coordinates together with the target's centre and turn.
 * Place draws one, moves it by what the target has done since, and removes it from the caller's
 * list.
 */
#include "src/game/RimPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "src/playfield/TargetController.h"

namespace {

eng::Vec2 Norm(eng::Vec2 v) {
    const float length = v.Length();
    // A zero vector stays zero instead of being divided by its length of 0.
    return length > 0.0f ? v / length : eng::Vec2{};
}

// The 16 rim directions in their placement order: the four sides, the four diagonals, then
// the eight between them.
std::vector<eng::Vec2> RimDirections() {
    const eng::Vec2 u{0.0f, 1.0f};
    const eng::Vec2 d{0.0f, -1.0f};
    const eng::Vec2 l{-1.0f, 0.0f};
    const eng::Vec2 r{1.0f, 0.0f};
    // The diagonals are normalised before reuse, because only vectors of equal length add up to
    // the halfway direction: l + ul points 22.5 degrees above left, while l + (-1, 1) would give
    // about 26.6.
    const eng::Vec2 ul = Norm(u + l);
    const eng::Vec2 ur = Norm(u + r);
    const eng::Vec2 dl = Norm(d + l);
    const eng::Vec2 dr = Norm(d + r);
    return {u,
            d,
            l,
            r,
            ul,
            ur,
            dl,
            dr,
            Norm(l + ul),
            Norm(u + ul),
            Norm(r + ur),
            Norm(u + ur),
            Norm(l + dl),
            Norm(d + dl),
            Norm(r + dr),
            Norm(d + dr)};
}

// `v` turned anticlockwise by `degrees`.
eng::Vec2 Turned(eng::Vec2 v, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

}  // namespace

void RimPlacement::Measure(const TargetController& target, std::vector<eng::Vec2>& points) {
    const eng::CircleCollider2D* circle = target.circleCollider.get();
    if (circle == nullptr) {
        circle = target.GetComponent<eng::CircleCollider2D>();
    }
    // With no circle the radius is 0 and all 16 points fall on the centre.
    const float radius = circle != nullptr ? circle->radius() : 0.0f;
    const eng::Vec2 centre = target.transform().position().xy();
    for (const eng::Vec2 direction : RimDirections()) {
        points.push_back(centre + direction * radius);
    }
    centre_ = centre;
    turn_ = target.transform().rotation();
}

eng::GameObject& RimPlacement::Place(eng::Scene& scene, eng::Random& random,
                                     const eng::GameObject& objectTemplate,
                                     TargetController& target,
                                     std::vector<eng::Vec2>& points) const {
    const int index = random.Range(0, static_cast<int>(points.size()));
    const eng::Vec2 point = points[static_cast<std::size_t>(index)];
    const eng::Transform& pose = target.transform();
    const eng::Vec2 c = pose.position().xy();
    // With the centre at (0, 2) in both poses, the point (0, 3.5) and a turn of 90 since
    // measuring, the offset (0, 1.5) becomes (-1.5, 0), so p is (-1.5, 2) and the object is turned
    // by 90.
    const eng::Vec2 p = c + Turned(point - centre_, pose.rotation() - turn_);
    eng::GameObject& object =
        scene.Instantiate(objectTemplate, eng::Vec3(p, 0.0f), OutwardRotation(c, p));
    object.transform().SetParent(&target.gameObject(), true);
    // The list keeps the measured coordinates, so the unturned point is looked up, not p.
    points.erase(std::find(points.begin(), points.end(), point));
    return object;
}

float RimPlacement::OutwardRotation(eng::Vec2 c, eng::Vec2 p) {
    const eng::Vec2 out = Norm(p - c);
    // Rounding can push the dot product just past 1, where acos gives NaN.
    const float cosine = std::clamp(out.Dot(eng::Vec2{0.0f, 1.0f}), -1.0f, 1.0f);
    const float a = std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
    // acos gives 0 to 180 without telling left from right, so points right of the centre take the
    // rest of the circle: the upper right diagonal has a = 45 and gets 315.
    return c.x < p.x ? 360.0f - a : a;
}
