/*
 * Checks the conversions between viewport fractions, world units, canvas pixels with y up and
 * window pixels with y down. Tables of known points drive the camera and letterbox suites, which
 * convert in both directions so that a mistake in one cannot hide. The letterbox suite also hands
 * its picture rectangle to a camera, so both classes must place a point on the same window pixel.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Letterbox.h"

namespace eng {
namespace {

// Tight enough for world units. Several pixel checks pass a looser value, because neighbouring
// floats near 1920 are already about 0.00012 apart.
constexpr float kEps = 1e-4f;

void ExpectNear(Vec2 actual, Vec2 expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

struct ViewportCase {
    Vec2 viewport;
    Vec2 world;  // for a camera at (1, 2)
};

class CameraViewport : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(CameraViewport, MapsBothWaysInsideAndOutsideTheView) {
    Camera camera;
    camera.position = Vec2{1.0f, 2.0f};
    const ViewportCase& c = GetParam();
    ExpectNear(camera.ViewportToWorldPoint(c.viewport), c.world);
    ExpectNear(camera.WorldToViewportPoint(c.world), c.viewport);
    // The distance argument does not move the point.
    const Vec3 far = camera.ViewportToWorldPoint(Vec3{c.viewport.x, c.viewport.y, 10.0f});
    ExpectNear(far.xy(), c.world);
}

// The view is 5.625 by 10 units around (1, 2), and points outside it are extrapolated, not
// clamped. For viewport (-0.2, 1.5), x is 1 + (-0.2 - 0.5) * 5.625 and y is 2 + (1.5 - 0.5) * 10 =
// 12.
INSTANTIATE_TEST_SUITE_P(Points, CameraViewport,
                         ::testing::Values(ViewportCase{{0.5f, 0.5f}, {1.0f, 2.0f}},
                                           ViewportCase{{0.0f, 0.0f}, {1.0f - 2.8125f, -3.0f}},
                                           ViewportCase{{1.0f, 1.0f}, {1.0f + 2.8125f, 7.0f}},
                                           // below the bottom edge, where knives wait
                                           ViewportCase{{0.5f, -0.1f}, {1.0f, -4.0f}},
                                           ViewportCase{{-0.2f, 1.5f},
                                                        {1.0f - 0.7f * 5.625f, 12.0f}}));

// The width follows from the height: 10 * 9 / 16 = 5.625. A default camera looks at the world
// origin, so (0, 5) is the middle of the top edge.
TEST(Camera, IsTenUnitsTallAndNineBySixteen) {
    Camera camera;
    EXPECT_FLOAT_EQ(camera.Width(), 5.625f);
    ExpectNear(camera.WorldToCanvas(Vec2{0.0f, 5.0f}), Vec2{540.0f, 1920.0f}, 1e-2f);
    ExpectNear(camera.CanvasToWorld(Vec2{0.0f, 0.0f}), Vec2{-2.8125f, -5.0f});
}

struct LetterboxCase {
    int width;
    int height;
    PixelRect picture;
    Vec2 bottomCentre;  // where viewport (0.5, 0) lands in window pixels
};

class LetterboxShapes : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxShapes, CentresTheNineBySixteenPicture) {
    const LetterboxCase& c = GetParam();
    const Letterbox box(c.width, c.height);
    EXPECT_FLOAT_EQ(box.Viewport().x, c.picture.x);
    EXPECT_FLOAT_EQ(box.Viewport().y, c.picture.y);
    EXPECT_FLOAT_EQ(box.Viewport().w, c.picture.w);
    EXPECT_FLOAT_EQ(box.Viewport().h, c.picture.h);
    ExpectNear(box.ViewportToWindow(Vec2{0.5f, 0.0f}), c.bottomCentre);

    // The camera's screen mapping and the letterbox agree.
    Camera camera;
    // The same bottom-centre point goes through the world this time, and must land on the pixel
    // the letterbox gave.
    const Vec2 bottom = camera.ViewportToWorldPoint(Vec2{0.5f, 0.0f});
    ExpectNear(camera.WorldToScreen(bottom, box.Viewport()), c.bottomCentre, 1e-3f);
    ExpectNear(camera.ScreenToWorld(c.bottomCentre, box.Viewport()), bottom, 1e-3f);

    // Window pixel -> canvas -> window, also on a bar.
    for (Vec2 p : {Vec2{1.0f, 1.0f}, Vec2{c.picture.x + 10.0f, c.picture.y + 20.0f}}) {
        // Pixel (1, 1) is on a bar in the wide and tall windows but on the picture in the 9:16
        // one; the second point is on the picture in all three.
        ExpectNear(box.CanvasToWindow(box.WindowToCanvas(p)), p, 1e-3f);
    }
}

// In the wide window the height limits the picture: 1080 * 9 / 16 = 607.5, expected as 608 whole
// pixels, leaving (1920 - 608) / 2 = 656 on each side. In the tall one the width limits it,
// leaving (2400 - 1920) / 2 = 240 above and below, so the bottom edge is at 2160.
INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxShapes,
    ::testing::Values(
        // wide: bars left and right
        LetterboxCase{1920, 1080, {656.0f, 0.0f, 608.0f, 1080.0f}, {960.0f, 1080.0f}},
        // tall: bars above and below
        LetterboxCase{1080, 2400, {0.0f, 240.0f, 1080.0f, 1920.0f}, {540.0f, 2160.0f}},
        // exactly 9:16
        LetterboxCase{540, 960, {0.0f, 0.0f, 540.0f, 960.0f}, {270.0f, 960.0f}}));

TEST(Letterbox, BarsLieOutsideTheCanvas) {
    const Letterbox box(1920, 1080);
    const Vec2 leftBar{100.0f, 540.0f};
    EXPECT_FALSE(box.IsOnPicture(leftBar));
    // A bar gives coordinates beyond the canvas instead of being clamped to its edge: (100 - 656)
    // / 608 * 1080 is about -988.
    EXPECT_LT(box.WindowToCanvas(leftBar).x, 0.0f);
    EXPECT_TRUE(box.IsOnPicture(Vec2{960.0f, 540.0f}));
    ExpectNear(box.WindowToCanvas(Vec2{960.0f, 540.0f}), Vec2{540.0f, 960.0f}, 1e-2f);
    // The canvas origin is the picture's bottom-left corner.
    ExpectNear(box.CanvasToWindow(Vec2{0.0f, 0.0f}), Vec2{656.0f, 1080.0f});
    ExpectNear(Letterbox::CanvasToViewport(Vec2{1080.0f, 1920.0f}), Vec2{1.0f, 1.0f});
}

// A window of no size would give a picture of no size, and dividing by that would yield infinity
// or NaN.
TEST(Letterbox, MinimisedWindowKeepsConversionsFinite) {
    const Letterbox box(0, 0);
    const Vec2 p = box.WindowToCanvas(Vec2{0.0f, 0.0f});
    EXPECT_TRUE(std::isfinite(p.x));
    EXPECT_TRUE(std::isfinite(p.y));
}

}  // namespace
}  // namespace eng
