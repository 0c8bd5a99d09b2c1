/*
 * Checks how a partly filled image is cut into rectangles, first as plain geometry and then
 * through a drawn frame. The geometry tests call ComputeFillPieces through the Pieces helper and
 * work in a unit square with y pointing up. They look at the box around the pieces, their summed
 * area and whether their edges fall on texels. The last test puts an Image on a widget and
 * compares the submitted commands with the texels and screen area that should show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/ImageFill.h"
#include "tests/ui/UiFixture.h"

namespace eng::test {
namespace {

// Overlapping pieces would be counted twice, so overlaps show up as too large an area.
float Area(const std::vector<FillPiece>& pieces) {
    float area = 0.0f;
    for (const FillPiece& p : pieces) {
        area += (p.max.x - p.min.x) * (p.max.y - p.min.y);
    }
    return area;
}

// The texel count goes to both axes. With the default of zero the cases expect edges at the exact
// fraction, such as 0.3.
std::vector<FillPiece> Pieces(FillMethod method, FillOrigin origin, bool clockwise, float amount,
                              int texels = 0) {
    FillSpec spec;
    spec.method = method;
    spec.origin = origin;
    spec.clockwise = clockwise;
    spec.amount = amount;
    spec.texelsX = texels;
    spec.texelsY = texels;
    std::vector<FillPiece> out;
    ComputeFillPieces(spec, out);
    return out;
}

struct BoundsCase {
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    FillPiece bounds;  // the pieces stay inside and reach every edge of this box
    float area;
    float edgeTolerance = 1e-5f;  // a partial wedge's edge is a staircase of strips
};

class FillBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(FillBounds, ShowsTheFilledPartOnly) {
    const BoundsCase& c = GetParam();
    const std::vector<FillPiece> pieces = Pieces(c.method, c.origin, c.clockwise, c.amount);
    ASSERT_FALSE(pieces.empty());
    // Starts inside out, with its minimum at 1 and its maximum at 0, so the first piece already
    // sets all four sides.
    FillPiece box{{1.0f, 1.0f}, {0.0f, 0.0f}};
    for (const FillPiece& p : pieces) {
        box.min = Vec2{std::min(box.min.x, p.min.x), std::min(box.min.y, p.min.y)};
        box.max = Vec2{std::max(box.max.x, p.max.x), std::max(box.max.y, p.max.y)};
    }
    // Staying inside the box is checked tightly for each case, while reaching its edges gets the
    // case's own tolerance, because strips may stop short along a slanted edge.
    EXPECT_GE(box.min.x, c.bounds.min.x - 1e-5f);
    EXPECT_GE(box.min.y, c.bounds.min.y - 1e-5f);
    EXPECT_LE(box.max.x, c.bounds.max.x + 1e-5f);
    EXPECT_LE(box.max.y, c.bounds.max.y + 1e-5f);
    EXPECT_NEAR(box.min.x, c.bounds.min.x, c.edgeTolerance);
    EXPECT_NEAR(box.min.y, c.bounds.min.y, c.edgeTolerance);
    EXPECT_NEAR(box.max.x, c.bounds.max.x, c.edgeTolerance);
    EXPECT_NEAR(box.max.y, c.bounds.max.y, c.edgeTolerance);
    // The three-quarter wedge has the whole square as its bounds, so there the area alone shows
    // that a quadrant is missing.
    EXPECT_NEAR(Area(pieces), c.area, 0.01f);
}

// The radial amounts are multiples of an eighth, because there the wedge's share of the square
// equals the amount. The eighth is a triangle with two sides of 0.5, so its area is 0.5 x 0.5 / 2
// = 0.125. At other angles the two differ: a sixth of a turn covers about 0.178.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillBounds,
    ::testing::Values(BoundsCase{"VerticalFromBottom",
                                 FillMethod::Vertical,
                                 FillOrigin::Bottom,
                                 true,
                                 0.3f,
                                 {{0, 0}, {1, 0.3f}},
                                 0.3f},
                      BoundsCase{"VerticalFromTop",
                                 FillMethod::Vertical,
                                 FillOrigin::Top,
                                 true,
                                 0.25f,
                                 {{0, 0.75f}, {1, 1}},
                                 0.25f},
                      BoundsCase{"HorizontalFromRight",
                                 FillMethod::Horizontal,
                                 FillOrigin::Right,
                                 true,
                                 0.4f,
                                 {{0.6f, 0}, {1, 1}},
                                 0.4f},
                      BoundsCase{"RadialHalfFromTopClockwise",
                                 FillMethod::Radial360,
                                 FillOrigin::Top,
                                 true,
                                 0.5f,
                                 {{0.5f, 0}, {1, 1}},
                                 0.5f},
                      BoundsCase{"RadialQuarterFromTopAnticlockwise",
                                 FillMethod::Radial360,
                                 FillOrigin::Top,
                                 false,
                                 0.25f,
                                 {{0, 0.5f}, {0.5f, 1}},
                                 0.25f},
                      BoundsCase{"RadialThreeQuartersFromBottom",
                                 FillMethod::Radial360,
                                 FillOrigin::Bottom,
                                 true,
                                 0.75f,
                                 {{0, 0}, {1, 1}},
                                 0.75f},
                      // An eighth from the top, clockwise: the triangle between the top edge's
                      // middle, the top-right corner and the centre.
                      BoundsCase{"RadialEighth",
                                 FillMethod::Radial360,
                                 FillOrigin::Top,
                                 true,
                                 0.125f,
                                 {{0.5f, 0.5f}, {1, 1}},
                                 0.125f,
                                 0.5f / kRadialStrips}),
    [](const ::testing::TestParamInfo<BoundsCase>& param) { return param.param.name; });

TEST(ImageFill, EmptyShowsNothingAndFullShowsOneWholePiece) {
    // Amounts outside 0 to 1 act like the nearer end: -1 shows nothing, and 1.5 shows the whole
    // image as a single piece, not as a set of strips.
    EXPECT_TRUE(Pieces(FillMethod::Radial360, FillOrigin::Top, true, 0.0f).empty());
    EXPECT_TRUE(Pieces(FillMethod::Radial360, FillOrigin::Top, true, -1.0f).empty());
    const auto full = Pieces(FillMethod::Radial360, FillOrigin::Top, true, 1.5f);
    ASSERT_EQ(full.size(), 1u);
    EXPECT_NEAR(Area(full), 1.0f, 1e-6f);
}

TEST(ImageFill, PartialWedgeStaysOnItsSideOfTheEdge) {
    // A sixth from the top clockwise ends at 60 degrees: every piece lies right of the start
    // axis, and its inner corner lies inside the wedge.
    const auto pieces = Pieces(FillMethod::Radial360, FillOrigin::Top, true, 1.0f / 6.0f);
    for (const FillPiece& p : pieces) {
        EXPECT_GE(p.min.x, 0.5f - 1e-6f);
        // Passing x before y makes atan2 measure from the top: an offset of (0.5, 0.5) gives 45
        // degrees. Just this corner is tested, since a rectangle can't follow the slanted edge and
        // its lower-right corner may pass it.
        const Vec2 inner{p.min.x - 0.5f, p.min.y - 0.5f};
        const float angle = std::atan2(inner.x, inner.y) * kRad2Deg;  // from the top, clockwise
        EXPECT_LE(angle, 60.0f + 1e-3f);
    }
}

TEST(ImageFill, EdgesFallOnWholeTexels) {
    // 0.333 of 10 texels is 3.33, which lands on 3 whole texels, or 0.3.
    const auto pieces = Pieces(FillMethod::Vertical, FillOrigin::Bottom, true, 0.333f, 10);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_FLOAT_EQ(pieces[0].max.y, 0.3f);
    for (const FillPiece& p : Pieces(FillMethod::Radial360, FillOrigin::Left, true, 0.3f, 64)) {
        for (float v : {p.min.x, p.min.y, p.max.x, p.max.y}) {
            EXPECT_FLOAT_EQ(v * 64.0f, std::round(v * 64.0f));
        }
    }
}

using FilledImage = UiFixture;

TEST_F(FilledImage, DrawsOnlyTheFilledTexelsOfItsSprite) {
    GameObject& cover = Widget("ReviveCover", {540.0f, 960.0f}, {400.0f, 400.0f});
    Image& image = cover.AddComponent<Image>();
    image.sprite.texture = Texture{7, 1, 128, 128};
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Vertical;
    image.fillOrigin = FillOrigin::Bottom;
    image.SetFillAmount(0.5f);
    engine.Frame();
    ASSERT_EQ(renderer.submitted.size(), 1u);
    const DrawCommand& c = renderer.submitted[0];
    // Texture rows count from the top, so the lower half of 128 rows starts at row 64. On screen
    // the widget spans y 760 to 1160, and its lower half, 760 to 960, has its centre at 860.
    EXPECT_EQ(c.region, (TextureRegion{0, 64, 128, 64}));  // the lower half of the picture
    EXPECT_EQ(c.size, (Vec2{400.0f, 200.0f}));
    EXPECT_EQ(c.position, (Vec2{540.0f, 860.0f}));

    // Nothing filled must mean no command at all, not one of zero height.
    image.SetFillAmount(0.0f);
    engine.Frame();
    EXPECT_TRUE(renderer.submitted.empty());

    image.fillMethod = FillMethod::Radial360;
    image.SetFillAmount(0.6f);
    engine.Frame();
    float area = 0.0f;
    for (const DrawCommand& d : renderer.submitted) {
        area += d.size.x * d.size.y;
        // Each piece keeps the sprite's scale of 400 / 128 = 3.125 units a texel; otherwise the
        // picture would be stretched.
        EXPECT_NEAR(static_cast<float>(d.region.w) / 128.0f * 400.0f, d.size.x, 1e-3f);
    }
    // 0.6 of a turn lies between a half and three quarters, whose areas are known exactly, so the
    // sum must fall between 80000 and 120000.
    EXPECT_GT(area, 0.5f * 400.0f * 400.0f);
    EXPECT_LT(area, 0.75f * 400.0f * 400.0f);
}

}  // namespace
}  // namespace eng::test
