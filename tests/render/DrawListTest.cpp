#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/QuadGeometry.h"

namespace eng {
namespace {

Sprite TestSprite() {
    Sprite s;
    s.texture = Texture{1, 1, 200, 100};
    s.pivot = Vec2{0.5f, 0.0f};
    s.pixelsPerUnit = 100.0f;
    return s;
}

TEST(DrawList, SortsByLayerThenOrderThenDepthThenAddition) {
    DrawList list;
    list.AddRect(DrawLayer::UI, {}, {1, 1}, Color::White(), -5);    // 0
    list.AddRect(DrawLayer::World, {}, {1, 1}, Color::White(), 3);  // 1
    list.AddRect(DrawLayer::World, {}, {1, 1}, Color::White(), 0);  // 2
    DrawCommand far;
    far.kind = DrawKind::Rect;
    far.depth = 5.0f;
    list.Add(far);                                                  // 3
    list.AddRect(DrawLayer::World, {}, {1, 1}, Color::White(), 0);  // 4
    list.Sort();
    std::vector<std::uint32_t> order;
    for (const DrawCommand& c : list.Commands()) {
        order.push_back(c.sequence);
    }
    EXPECT_EQ(order, (std::vector<std::uint32_t>{3, 2, 4, 1, 0}));
}

// Every mix of layer, sort order and depth, extremes and both zeros included, added in a
// scrambled order, comes out as the rule says: layer, sort order, farther first, then addition.
TEST(DrawList, SortsExtremeOrdersAndDepthsAndBothZerosByTheRule) {
    const DrawLayer layers[] = {DrawLayer::UI, DrawLayer::World};
    const int orders[] = {std::numeric_limits<int>::max(), -1, 0, 1,
                          std::numeric_limits<int>::min(), 7};
    const float depths[] = {0.0f,   -std::numeric_limits<float>::infinity(), 3.0f,    -0.0f, -2.5f,
                            1e-30f, std::numeric_limits<float>::infinity(),  -1e-30f, 0.0f};
    std::vector<DrawCommand> added;
    for (const DrawLayer layer : layers) {
        for (const int order : orders) {
            for (const float depth : depths) {
                DrawCommand c;
                c.layer = layer;
                c.sortOrder = order;
                c.depth = depth;
                added.push_back(c);
            }
        }
    }
    // A fixed shuffle: step through the combinations with a stride prime to their count.
    DrawList list;
    const std::size_t count = added.size();
    for (std::size_t i = 0, at = 0; i < count; ++i, at = (at + 37) % count) {
        list.Add(added[at]);
    }
    std::vector<DrawCommand> expected(list.Commands().begin(), list.Commands().end());
    std::stable_sort(expected.begin(), expected.end(),
                     [](const DrawCommand& a, const DrawCommand& b) {
                         if (a.layer != b.layer) {
                             return a.layer < b.layer;
                         }
                         if (a.sortOrder != b.sortOrder) {
                             return a.sortOrder < b.sortOrder;
                         }
                         return a.depth > b.depth;
                     });
    list.Sort();
    ASSERT_EQ(list.Size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list.Commands()[i].sequence, expected[i].sequence) << "place " << i;
    }
}

TEST(DrawList, SteadyFramesReuseTheStorage) {
    DrawList list;
    const Sprite sprite = TestSprite();
    auto build = [&] {
        list.Clear();
        for (int i = 0; i < 1000; ++i) {
            list.AddSprite(sprite, SpritePlacement{});
        }
        list.Sort();
    };
    build();
    const DrawCommand* storage = list.Commands().data();
    const std::size_t capacity = list.Capacity();
    build();
    EXPECT_EQ(list.Commands().data(), storage);
    EXPECT_EQ(list.Capacity(), capacity);
    EXPECT_EQ(list.Commands().front().sequence, 0u);  // numbering restarts each frame
}

TEST(DrawList, SpriteSizeFollowsPixelsPerUnitScaleAndFlip) {
    DrawList list;
    SpritePlacement place;
    place.scale = Vec2{2.0f, 3.0f};
    place.flipX = true;
    list.AddSprite(TestSprite(), place);
    Sprite none;  // no texture: nothing to draw
    list.AddSprite(none, place);
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_FLOAT_EQ(list.Commands()[0].size.x, -4.0f);
    EXPECT_FLOAT_EQ(list.Commands()[0].size.y, 3.0f);
}

// A 540 x 960 picture: one world unit is 96 pixels and the world origin is its centre.
TEST(QuadGeometry, TurnsAboutThePivotCounterClockwise) {
    const PixelRect picture{0, 0, 540, 960};
    const ScreenMapping world = MappingFor(DrawLayer::World, Camera{}, picture);
    DrawCommand c;
    c.size = Vec2{2.0f, 1.0f};
    c.pivot = Vec2{0.0f, 0.0f};
    c.position = Vec2{0.0f, 0.0f};
    c.rotation = 90.0f;
    ScreenQuad quad;
    BuildScreenQuad(c, world, quad);
    // The bottom-right corner (2, 0) turns to (0, 2): straight up on screen.
    EXPECT_NEAR(quad.corner[0].x, 270.0f, 1e-3f);
    EXPECT_NEAR(quad.corner[0].y, 480.0f, 1e-3f);
    EXPECT_NEAR(quad.corner[1].x, 270.0f, 1e-3f);
    EXPECT_NEAR(quad.corner[1].y, 480.0f - 192.0f, 1e-3f);
    // (0, 1) turns to (-1, 0): to the left.
    EXPECT_NEAR(quad.corner[3].x, 270.0f - 96.0f, 1e-3f);
    EXPECT_NEAR(quad.corner[3].y, 480.0f, 1e-3f);
}

TEST(QuadGeometry, UiIsInCanvasPixelsAndRegionsPickTexels) {
    const PixelRect picture{100, 0, 540, 960};  // half the canvas size, bar of 100 on the left
    const ScreenMapping ui = MappingFor(DrawLayer::UI, Camera{}, picture);
    DrawCommand c;
    c.layer = DrawLayer::UI;
    c.texture = Texture{1, 1, 100, 50};
    c.region = TextureRegion{50, 0, 50, 25};  // top-right quarter
    c.size = Vec2{200.0f, 100.0f};
    c.pivot = Vec2{0.0f, 0.0f};
    c.position = Vec2{0.0f, 0.0f};
    ScreenQuad quad;
    BuildScreenQuad(c, ui, quad);
    EXPECT_NEAR(quad.corner[0].x, 100.0f, 1e-3f);  // canvas origin = bottom-left of the picture
    EXPECT_NEAR(quad.corner[0].y, 960.0f, 1e-3f);
    EXPECT_NEAR(quad.corner[2].x, 200.0f, 1e-3f);
    EXPECT_NEAR(quad.corner[2].y, 910.0f, 1e-3f);
    EXPECT_FLOAT_EQ(quad.uv[0].x, 0.5f);  // bottom-left texel of the region
    EXPECT_FLOAT_EQ(quad.uv[0].y, 0.5f);
    EXPECT_FLOAT_EQ(quad.uv[2].x, 1.0f);  // top-right
    EXPECT_FLOAT_EQ(quad.uv[2].y, 0.0f);
}

}  // namespace
}  // namespace eng
