/*
 * Draws four obstacle pictures on square canvases and adds them to a sprite set. Each drawing
 * function fills its silhouette grown by three pixels in kInk, then paints body, facets and
 * highlights over it, so the order of the fills is the order of the layers. One table pairs names
 * with drawing functions, and both public methods walk it, which keeps the list of looks and the
 * sprites in step.
 */
#include "tools/artgen/ObstacleArt.h"

#include <cmath>
#include <numbers>

namespace rimblade::artgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kMid = ObstacleArt::kSize * 0.5f;
const Vec2 kCentre{kMid, kMid};

Canvas spikeball() {
    Canvas c(ObstacleArt::kSize, ObstacleArt::kSize);
    // A tiny seed circle gives the union something to start from; the ball hides it.
    Shape spikes = Shape::circle(kCentre, 1.0f);
    for (int i = 0; i < 8; ++i) {
        // Picture y grows downwards, so starting at -pi/2 points the first spike up; the rest
        // follow every 45 degrees.
        const float a = kPi * 2.0f * static_cast<float>(i) / 8.0f - kPi / 2.0f;
        const Vec2 dir{std::cos(a), std::sin(a)};
        const Vec2 side{-dir.y, dir.x};
        // The base corners lie about 25.6 from the centre, inside the ball's radius of 31, so no
        // gap shows. The tips reach 50, or 53 with the rim, which still fits the half size of 56.
        spikes =
            spikes | Shape::polygon({kCentre + dir * 50.0f, kCentre + dir * 22.0f + side * 13.0f,
                                     kCentre + dir * 22.0f - side * 13.0f});
    }
    const Shape ball = Shape::circle(kCentre, 31.0f);
    c.fill((spikes | ball).offset(3.0f), kInk);
    c.fill(spikes, Paint::linear({20, 20}, Color::hex(0xD8DEE6), {92, 92}, Color::hex(0x5A6270)));
    // The light spot sits up and left of the centre, matching the spikes' gradient, which starts
    // at the top left.
    c.fill(ball, Paint::radial(kCentre - Vec2{11, 12}, 44.0f, Color::hex(0x7A8494),
                               Color::hex(0x262B34)));
    c.fill(Shape::circle(kCentre - Vec2{11, 12}, 8.0f), kWhite.withAlpha(0.75f), 5.0f);
    c.fill(Shape::arc(kCentre, 22.0f, kPi * 0.15f, kPi * 0.6f, 4.0f), kWhite.withAlpha(0.25f),
           2.0f);
    return c;
}

Canvas apple() {
    Canvas c(ObstacleArt::kSize, ObstacleArt::kSize);
    // Two circles side by side make the shoulders, and a lower one rounds off the bottom.
    const Shape body = Shape::circle({kMid - 14, kMid + 6}, 30.0f) |
                       Shape::circle({kMid + 14, kMid + 6}, 30.0f) |
                       Shape::circle({kMid, kMid + 16}, 30.0f);
    const Shape dimple = Shape::circle({kMid, kMid - 32}, 11.0f);
    const Shape fruit = body - dimple;
    const Shape stem = Shape::line({kMid, kMid - 22}, {kMid + 5, kMid - 44}, 6.0f);
    const Shape leaf =
        Shape::ellipse({kMid + 20, kMid - 38}, 16.0f, 8.0f).rotated(-0.5f, {kMid + 20, kMid - 38});
    c.fill((fruit | stem | leaf).offset(3.0f), kInk);
    // The stem is painted before the fruit so that the fruit covers its lower end.
    c.fill(stem, Color::hex(0x6A3E1E));
    c.fill(fruit,
           Paint::radial({kMid - 16, kMid - 6}, 58.0f, Color::hex(0xFF6A5A), Color::hex(0xA8101E)));
    c.fill(leaf, Paint::linear({kMid + 6, kMid - 42}, Color::hex(0x8AE05A), {kMid + 34, kMid - 34},
                               Color::hex(0x2E8A2A)));
    c.fill(Shape::line({kMid + 8, kMid - 37}, {kMid + 32, kMid - 40}, 1.5f), Color::hex(0x2E6A1E));
    c.fill(Shape::ellipse({kMid - 20, kMid - 2}, 7.0f, 12.0f).rotated(0.4f, {kMid - 20, kMid - 2}),
           kWhite.withAlpha(0.8f), 2.0f);
    return c;
}

Canvas rock() {
    Canvas c(ObstacleArt::kSize, ObstacleArt::kSize);
    // The facets below repeat these corners as plain numbers, so moving one means moving it in
    // each facet that uses it.
    const std::vector<Vec2> outline{{22, 70}, {28, 38}, {50, 20}, {78, 26},
                                    {94, 50}, {92, 80}, {70, 94}, {38, 92}};
    const Shape stone = Shape::polygon(outline);
    c.fill(stone.offset(3.0f), kInk);
    // No facet covers the triangle (22, 70), (28, 38), (40, 52), so this colour stays visible
    // there as the left face.
    c.fill(stone, Color::hex(0x7A7E88));
    // Facets: lit top, shaded bottom right, a mid facet.
    c.fill(Shape::polygon({{28, 38}, {50, 20}, {78, 26}, {62, 46}, {40, 52}}),
           Color::hex(0xB4B8C2));
    c.fill(Shape::polygon({{94, 50}, {92, 80}, {70, 94}, {62, 68}, {78, 26}}),
           Color::hex(0x565A64));
    c.fill(Shape::polygon({{22, 70}, {40, 52}, {62, 68}, {70, 94}, {38, 92}}),
           Color::hex(0x686C76));
    c.fill(Shape::polygon({{40, 52}, {62, 46}, {78, 26}, {62, 68}}), Color::hex(0x9498A2));
    c.fill(Shape::line({34, 40}, {48, 28}, 3.0f), kWhite.withAlpha(0.6f));
    return c;
}

Canvas gem() {
    Canvas c(ObstacleArt::kSize, ObstacleArt::kSize);
    const Shape outline = Shape::polygon({{30, 34}, {82, 34}, {98, 52}, {56, 100}, {14, 52}});
    c.fill(outline.offset(3.0f), kInk);
    // The six facets that follow tile the whole outline, so this blue only lies beneath their
    // edges.
    c.fill(outline, Color::hex(0x1E7AE0));
    c.fill(Shape::polygon({{30, 34}, {82, 34}, {72, 52}, {40, 52}}), Color::hex(0x8AD4FF));
    c.fill(Shape::polygon({{14, 52}, {30, 34}, {40, 52}}), Color::hex(0x5AB4FF));
    c.fill(Shape::polygon({{98, 52}, {82, 34}, {72, 52}}), Color::hex(0x3A96F0));
    c.fill(Shape::polygon({{14, 52}, {40, 52}, {56, 100}}), Color::hex(0x2A8AF0));
    c.fill(Shape::polygon({{40, 52}, {72, 52}, {56, 100}}), Color::hex(0x4AA8FF));
    c.fill(Shape::polygon({{72, 52}, {98, 52}, {56, 100}}), Color::hex(0x1260C0));
    // The top tip at y 28 passes the rim, which ends at y 31, so the glint sticks out of the gem.
    c.fill(Shape::star({38, 40}, 4, 12, 2.5f), kWhite);
    return c;
}

struct Look {
    const char* name;
    Canvas (*draw)();
};

// Built on the first call, so it does not depend on the order in which globals are initialised. A
// new look needs only a drawing function and an entry here.
const std::vector<Look>& lookList() {
    static const std::vector<Look> list{
        {"spikeball", spikeball}, {"apple", apple}, {"rock", rock}, {"gem", gem}};
    return list;
}

}  // namespace

// The names are copied from the table once, and the returned reference stays valid for later
// calls.
const std::vector<std::string>& ObstacleArt::looks() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Look& l : lookList()) {
            n.emplace_back(l.name);
        }
        return n;
    }();
    return names;
}

void ObstacleArt::addAll(SpriteSet& out) {
    for (const Look& look : lookList()) {
        SpriteMeta meta;
        meta.kind = "obstacle";
        // The metadata holds the bare name and the sprite gets the prefix: "rock" is stored as
        // obstacle_rock.
        meta.extra["look"] = look.name;
        out.add(std::string("obstacle_") + look.name, look.draw(), std::move(meta));
    }
}

}  // namespace rimblade::artgen
