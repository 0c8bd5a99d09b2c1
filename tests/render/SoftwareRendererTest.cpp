/*
 * Draws frames through SdlRenderer, writes them to PNG files and judges the pixels read back with
 * PngImage. A frame goes through BeginFrame, Submit and EndFrame, and a requested capture is on
 * disk once EndFrame returns, so pictures are loaded only after it. The 1080 x 1920 canvas has y
 * pointing up while picture rows count down, so canvas y lands on row (1920 - y) / 2 of a 540 x
 * 960 picture. Other tests follow texture handles, text labels and text measuring through the same
 * renderer without looking at pixels.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/TextTexture.h"
#include "platform/sdl/SdlRenderer.h"
#include "tests/render/PngImage.h"

namespace eng {
namespace {

using test::PngImage;

// The process id keeps test processes that run at the same time from writing over each other's
// pictures.
std::string TempPng(const std::string& name) {
    return ::testing::TempDir() + "rimblade_render_" + std::to_string(getpid()) + "_" + name +
           ".png";
}

// A 32 x 64 blade-like picture: a light body with a dark edge, transparent around it.
std::vector<std::uint8_t> BladePixels() {
    // Everything starts fully transparent; only columns 8 to 23 are painted below, which leaves 8
    // clear columns on either side.
    std::vector<std::uint8_t> rgba(32 * 64 * 4, 0);
    for (int y = 0; y < 64; ++y) {
        for (int x = 8; x < 24; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 32 + x) * 4];
            const bool edge = x == 8 || x == 23 || y == 0 || y == 63;
            p[0] = edge ? 40 : 230;
            p[1] = edge ? 40 : 230;
            p[2] = edge ? 60 : 240;
            p[3] = 255;
        }
    }
    return rgba;
}

class SoftwareRenderer : public ::testing::Test {
protected:
    // A capture requested before this call is taken in this frame, and its callback has run by the
    // time this returns.
    void Frame(Color clear, const DrawList& list) {
        renderer.BeginFrame(clear);
        renderer.Submit(list);
        renderer.EndFrame();
    }
    // The rectangle is placed by its centre, so (540, 960) with the full canvas size covers every
    // pixel.
    DrawList FilledWith(Color color) {
        DrawList list;
        list.AddRect(DrawLayer::UI, Vec2{540.0f, 960.0f}, Vec2{1080.0f, 1920.0f}, color);
        return list;
    }

    SdlRenderer renderer{540, 960};
};

TEST_F(SoftwareRenderer, DrawsSpritesAndTextIntoTheCapture) {
    const std::vector<std::uint8_t> pixels = BladePixels();
    Sprite blade;
    blade.texture = renderer.CreateTextureFromPixels(32, 64, pixels);
    // 32 pixels per unit make the 32 x 64 picture 1 x 2 world units.
    blade.pixelsPerUnit = 32.0f;
    ASSERT_TRUE(blade.Valid()) << renderer.LastError();

    TextStyle style;
    style.size = 96;
    style.outline = 6;
    TextTexture title;
    const Texture text = title.Update(renderer, "RIMBLADE", style);
    ASSERT_TRUE(text.Valid()) << renderer.LastError();

    DrawList list;
    // Eight blades stand 0.55 units apart from x = -2 to x = 1.85, each turned 22.5 degrees
    // further than the last, up to 157.5, and each with its own green tint. At 96 picture pixels
    // per unit, y = -2.5 lands on row 480 + 240 = 720, the middle of the band checked at the end.
    for (int i = 0; i < 8; ++i) {
        SpritePlacement place;
        place.position = Vec2{-2.0f + 0.55f * static_cast<float>(i), -2.5f};
        place.rotation = 22.5f * static_cast<float>(i);
        place.tint = Color{1.0f, 0.6f + 0.05f * static_cast<float>(i), 0.3f, 1.0f};
        list.AddSprite(blade, place);
    }
    const Vec2 textAt{540.0f, 1500.0f};
    const Vec2 textSize{static_cast<float>(text.width), static_cast<float>(text.height)};
    list.AddTexture(DrawKind::Text, DrawLayer::UI, text, textAt, textSize, Color::White());
    list.Sort();

    const std::string path = TempPng("scene");
    renderer.BeginFrame(Color{0.1f, 0.1f, 0.25f});
    renderer.Submit(list);
    // Asking after Submit is still in time, because the picture is taken in EndFrame.
    renderer.RequestCapture(path);
    renderer.EndFrame();

    const PngImage png = PngImage::Load(path);
    ASSERT_EQ(png.width, 540);
    ASSERT_EQ(png.height, 960);
    EXPECT_GT(png.Colours(), 10u);
    // The text's place on the picture (canvas pixels are half a picture pixel here) holds the
    // white glyphs, the dark outline and the background in between.
    const int x0 = static_cast<int>((textAt.x - textSize.x / 2) / 2);
    // The top edge of the text is at canvas y 1500 + height / 2, so a text 100 high starts at row
    // (1920 - 1500 - 50) / 2 = 185.
    const int y0 = static_cast<int>((1920.0f - textAt.y - textSize.y / 2) / 2);
    EXPECT_GT(png.ColoursIn(x0, y0, x0 + text.width / 2, y0 + text.height / 2), 5u);
    const test::Rgba centreOfText = png.At(270, static_cast<int>((1920.0f - textAt.y) / 2));
    (void)centreOfText;
    // The sprites' row is not background either.
    EXPECT_GT(png.ColoursIn(0, 680, 540, 760), 3u);
}

// Quadrants of a 4 x 4 texture: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
constexpr std::uint8_t kQuadrantRed[4] = {250, 10, 130, 60};

// Angles turn counter-clockwise: at 90 degrees the texture's top-right quadrant comes to the
// picture's top-left, hence the pair 1 and 2. Two opposite corners are enough to tell the listed
// turns and mirrorings from a wrong one.
struct TurnCase {
    float rotation;
    bool flipX;
    int shownTopLeft;  // which quadrant of the texture shows at the picture's top-left
    int shownBottomRight;
};

// Each turn drawn both ways the software renderer can be handed a quad: as two triangles, and
// (quads standing square) as the rectangle SDL copies, as the game's window has it.
class QuadrantTurns : public ::testing::TestWithParam<std::tuple<TurnCase, bool>> {};

TEST_P(QuadrantTurns, TurnsAndMirrorsThePicture) {
    const auto& [turn, copies] = GetParam();
    SdlRendererOptions options;
    // This switch chooses between the two drawing paths; both must meet the same expectations.
    options.softwareCopies = copies;
    SdlRenderer renderer(540, 960, options);
    // (SDL's software triangles sample a 2 x 2 texture as one colour, hence 4 x 4.)
    std::vector<std::uint8_t> rgba(4 * 4 * 4, 255);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Halving x and y gives the quadrant: pixel (3, 0) is 0 * 2 + 1 = 1, the top-right
            // one. Only red differs, as the other channels stay at 255.
            rgba[static_cast<std::size_t>(y * 4 + x) * 4] = kQuadrantRed[(y / 2) * 2 + x / 2];
        }
    }
    Sprite sprite;
    sprite.texture = renderer.CreateTextureFromPixels(4, 4, rgba);
    sprite.pixelsPerUnit = 1.0f;  // 4 x 4 world units
    DrawList list;
    SpritePlacement place;
    place.rotation = turn.rotation;
    // The mirroring applies before the turn. Flipping puts quadrant 0 at the top-right, and a turn
    // of 90 degrees then brings it to the top-left, as the case {90, true, 0, 3} expects; the
    // other order would show 3 there.
    place.flipX = turn.flipX;
    list.AddSprite(sprite, place);
    const std::string path = TempPng(copies ? "turn_copied" : "turn");
    renderer.RequestCapture(path);
    renderer.BeginFrame(Color{});
    renderer.Submit(list);
    renderer.EndFrame();
    const PngImage png = PngImage::Load(path);
    // One world unit is 96 pixels; the sprite spans 192 pixels each way from the centre.
    EXPECT_EQ(png.At(270 - 96, 480 - 96).r, kQuadrantRed[turn.shownTopLeft]);
    // An offset of 96 pixels is the middle of a quadrant, well away from the edges where filtering
    // could mix neighbouring colours.
    EXPECT_EQ(png.At(270 + 96, 480 + 96).r, kQuadrantRed[turn.shownBottomRight]);
}

// Seven turns combined with both drawing paths give fourteen tests.
INSTANTIATE_TEST_SUITE_P(
    Turns, QuadrantTurns,
    ::testing::Combine(::testing::Values(TurnCase{0.0f, false, 0, 3}, TurnCase{90.0f, false, 1, 2},
                                         TurnCase{180.0f, false, 3, 0},
                                         TurnCase{270.0f, false, 2, 1}, TurnCase{0.0f, true, 1, 2},
                                         TurnCase{90.0f, true, 0, 3}, TurnCase{180.0f, true, 2, 1}),
                       ::testing::Bool()));

// The text in what only labels failure messages.
struct PlainCase {
    float rotation;
    const char* what;
};

class PlainSquares : public ::testing::TestWithParam<PlainCase> {
protected:
    // A tinted, see-through plain white square of 4 x 4 world units over a dark picture with a
    // red stripe, drawn the way the game's window draws it (or with triangles only), captured.
    PngImage Draw(bool copies) {
        SdlRendererOptions options;
        options.softwareCopies = copies;
        SdlRenderer renderer(540, 960, options);
        const std::vector<std::uint8_t> white(8 * 8 * 4, 255);
        Sprite square;
        square.texture = renderer.CreateTextureFromPixels(8, 8, white);
        square.pixelsPerUnit = 2.0f;  // 4 x 4 world units
        DrawList list;
        // The stripe is 576 x 48 pixels, so it crosses the whole picture from row 456 to row 504
        // and passes under the centre of the square.
        list.AddRect(DrawLayer::World, Vec2{0.0f, 0.0f}, Vec2{6.0f, 0.5f},
                     Color{0.9f, 0.1f, 0.1f, 1.0f});
        SpritePlacement place;
        place.rotation = GetParam().rotation;
        // Half opacity lets the stripe show through: red over it is about 0.2 * 0.5 + 0.9 * 0.5 =
        // 0.55. A path that ignored alpha or tint would differ clearly.
        place.tint = Color{0.2f, 0.4f, 1.0f, 0.5f};
        // The higher order puts the square above the stripe once the list is sorted; blending
        // depends on which is drawn first.
        place.sortOrder = 1;
        list.AddSprite(square, place);
        list.Sort();
        const std::string path = TempPng(copies ? "plain_copied" : "plain");
        renderer.RequestCapture(path);
        renderer.BeginFrame(Color{0.05f, 0.05f, 0.1f});
        renderer.Submit(list);
        renderer.EndFrame();
        return PngImage::Load(path);
    }
};

// The plain square the window fills in place of scaling and blending it looks as the square
// drawn as two triangles does: the same tint and see-through over what lies below, the same
// place, and a turned one keeps its shape.
TEST_P(PlainSquares, AFilledPlainSquareLooksAsItsTrianglesDo) {
    const PngImage triangles = Draw(false);
    const PngImage filled = Draw(true);
    // The centre over the stripe, points inside, a corner of the square (outside it when
    // turned an eighth) and a point outside.
    const int points[][2] = {{270, 480}, {270, 440}, {180, 390},
                             {360, 570}, {100, 310}, {100, 200}};
    // The square reaches 192 pixels from the centre. Point (100, 310) is 170 away on both axes, so
    // it is inside a square that stands straight. Turned by 45 degrees, the two distances may sum
    // to about 271 at most, and 340 puts it outside. Point (100, 200) is outside in every case.
    for (const auto& p : points) {
        const test::Rgba want = triangles.At(p[0], p[1]);
        const test::Rgba got = filled.At(p[0], p[1]);
        // A difference of 2 out of 255 leaves room for the two paths to round their blending
        // differently.
        EXPECT_NEAR(got.r, want.r, 2) << GetParam().what << " at " << p[0] << ", " << p[1];
        EXPECT_NEAR(got.g, want.g, 2) << GetParam().what << " at " << p[0] << ", " << p[1];
        EXPECT_NEAR(got.b, want.b, 2) << GetParam().what << " at " << p[0] << ", " << p[1];
    }
}

// The quarter turn still stands square to the picture, while the eighth does not, so both kinds of
// quad are compared.
INSTANTIATE_TEST_SUITE_P(Turns, PlainSquares,
                         ::testing::Values(PlainCase{0.0f, "standing square"},
                                           PlainCase{90.0f, "turned a quarter"},
                                           PlainCase{45.0f, "turned an eighth"}));

// The points within a frame at which a capture may be requested; every one of them must catch that
// same frame.
enum class AskedAt { BeforeBegin, AfterBegin, AfterSubmit };

class CaptureMoment : public SoftwareRenderer, public ::testing::WithParamInterface<AskedAt> {};

// Three frames are drawn in red, blue and green, and the request falls in or just before the blue
// one. Red in the file would mean a stale picture, green a request that lived on into the next
// frame.
TEST_P(CaptureMoment, TakesTheFrameInWhichItWasAsked) {
    const std::string path = TempPng("moment");
    int calls = 0;
    bool succeeded = false;
    auto ask = [&] {
        renderer.RequestCapture(path, 1.0f, [&](bool ok, const std::string& written) {
            // Counting the calls shows both a callback that never came and one that came twice.
            ++calls;
            succeeded = ok && written == path;
        });
    };
    Frame(Color{}, FilledWith(Color{1.0f, 0.0f, 0.0f}));

    if (GetParam() == AskedAt::BeforeBegin) {
        ask();
    }
    renderer.BeginFrame(Color{});
    if (GetParam() == AskedAt::AfterBegin) {
        ask();
    }
    renderer.Submit(FilledWith(Color{0.0f, 0.0f, 1.0f}));
    if (GetParam() == AskedAt::AfterSubmit) {
        ask();
    }
    renderer.EndFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(succeeded);

    Frame(Color{}, FilledWith(Color{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(calls, 1);  // one request, one file

    const PngImage png = PngImage::Load(path);
    // A failed load has no pixels, so the width is checked before At reads the centre.
    ASSERT_GT(png.width, 0);
    const test::Rgba centre = png.At(png.width / 2, png.height / 2);
    EXPECT_EQ(centre.r, 0);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(centre.b, 255);
}

INSTANTIATE_TEST_SUITE_P(Moments, CaptureMoment,
                         ::testing::Values(AskedAt::BeforeBegin, AskedAt::AfterBegin,
                                           AskedAt::AfterSubmit));

// A 9:16 picture 960 high is 540 wide, which leaves bars of 230 on each side of the 1000 wide
// output. The capture leaves them out, and its scale of 0.5 makes 270 x 480 from the picture
// alone. A single colour proves that no bar got in.
TEST(SoftwareRendererShape, CaptureIsThePictureWithoutBarsAtItsScale) {
    SdlRenderer wide(1000, 960);
    const std::string path = TempPng("wide");
    DrawList list;
    // A quad far larger than the picture: the bars stay clear of it.
    list.AddRect(DrawLayer::World, Vec2{}, Vec2{100.0f, 100.0f}, Color{0.0f, 1.0f, 0.0f});
    wide.BeginFrame(Color{});
    wide.Submit(list);
    wide.RequestCapture(path, 0.5f);
    wide.EndFrame();
    const PngImage png = PngImage::Load(path);
    EXPECT_EQ(png.width, 270);
    EXPECT_EQ(png.height, 480);
    EXPECT_EQ(png.Colours(), 1u);
    EXPECT_EQ(png.At(0, 0).g, 255);
}

TEST_F(SoftwareRenderer, CaptureToAnUnwritablePlaceReportsFailure) {
    bool reported = false;
    // Starts as true, so the final check passes only if the callback really delivered a failure.
    bool ok = true;
    renderer.RequestCapture("/nonexistent-folder/x.png", 1.0f,
                            [&](bool success, const std::string&) {
                                reported = true;
                                ok = success;
                            });
    Frame(Color{}, DrawList{});
    EXPECT_TRUE(reported);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(renderer.LastError().empty());
}

TEST_F(SoftwareRenderer, CaptureCutShortLeavesThePreviousPictureWholeAndNoTempFile) {
    namespace fs = std::filesystem;
    const std::string path = TempPng("replaced");
    // The renderer writes to this name beside the target first; it must be gone after success and
    // after failure alike.
    const fs::path temp = path + ".tmp";
    // Clears and fills with the same colour, so any pixel of the result tells which capture the
    // file holds.
    auto capture = [&](Color colour) {
        bool ok = false;
        renderer.RequestCapture(path, 1.0f,
                                [&](bool success, const std::string&) { ok = success; });
        Frame(colour, FilledWith(colour));
        return ok;
    };
    ASSERT_TRUE(capture(Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_FALSE(fs::exists(temp));
    const auto before = fs::file_size(path);

    // A limit on file sizes cuts the next picture short, as a full disk or a stop would.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with an error instead, and the renderer gets to handle it.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit cut = saved;
    // Only the soft limit is lowered to 100 bytes. The hard limit stays, since a process without
    // privileges could not raise it again.
    cut.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &cut), 0);
    const bool cutOk = capture(Color{0.0f, 1.0f, 0.0f, 1.0f});
    // The limit and the handler are restored before anything is checked, so a failed check cannot
    // leave later tests with cut files.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(cutOk);
    // The same size and a red pixel show that the first picture was not touched by the cut
    // capture.
    EXPECT_EQ(fs::file_size(path), before);
    EXPECT_EQ(PngImage::Load(path).At(10, 10).r, 255);
    EXPECT_FALSE(fs::exists(temp));

    // With the limit lifted, the same path can be replaced again, so the failure left nothing
    // behind that blocks a later capture.
    ASSERT_TRUE(capture(Color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(PngImage::Load(path).At(10, 10).g, 255);
    EXPECT_FALSE(fs::exists(temp));
    fs::remove(path);
}

// A capture serves as a known image file: a quarter of 540 x 960 is 135 x 240, the size the
// decoded texture must have.
TEST_F(SoftwareRenderer, TexturesComeFromImageBytes) {
    const std::string path = TempPng("bytes");
    renderer.RequestCapture(path, 0.25f);
    Frame(Color{0.5f, 0.2f, 0.1f}, DrawList{});
    const std::vector<std::uint8_t> bytes = test::ReadBytes(path);
    ASSERT_FALSE(bytes.empty());

    const Texture texture = renderer.CreateTextureFromImage(bytes);
    ASSERT_TRUE(texture.Valid()) << renderer.LastError();
    EXPECT_EQ(texture.width, 135);
    EXPECT_EQ(texture.height, 240);

    const std::vector<std::uint8_t> garbage{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(renderer.CreateTextureFromImage(garbage).Valid());
    EXPECT_FALSE(renderer.LastError().empty());
    // A 4 x 4 picture needs 4 * 4 * 4 = 64 bytes, so 10 must be refused before any are read as
    // pixels.
    const std::vector<std::uint8_t> tooShort(10, 0);
    EXPECT_FALSE(renderer.CreateTextureFromPixels(4, 4, tooShort).Valid());
    // Only the good image counts; neither refused call may leave a texture behind.
    EXPECT_EQ(renderer.LiveTextureCount(), 1u);
}

TEST_F(SoftwareRenderer, FreedHandleStaysGoneWhenItsSlotIsReused) {
    const std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
    const Texture first = renderer.CreateTextureFromPixels(4, 4, pixels);
    renderer.FreeTexture(first);
    const Texture second = renderer.CreateTextureFromPixels(4, 4, pixels);
    // The ids are equal, so a slot number alone cannot tell the old handle from the new one;
    // liveness must rest on more than the id.
    EXPECT_EQ(first.id, second.id);
    EXPECT_FALSE(renderer.IsLive(first));
    EXPECT_TRUE(renderer.IsLive(second));
    renderer.FreeTexture(first);  // a stale handle frees nothing
    EXPECT_TRUE(renderer.IsLive(second));
    EXPECT_EQ(renderer.LiveTextureCount(), 1u);

    // Drawing with the stale handle draws nothing.
    DrawList list;
    // The quad would cover the whole canvas, so if it were drawn with the new texture in the
    // reused slot the picture would turn white. The background colour counts as the one colour
    // expected.
    list.AddTexture(DrawKind::Sprite, DrawLayer::UI, first, Vec2{540.0f, 960.0f},
                    Vec2{1080.0f, 1920.0f}, Color::White());
    const std::string path = TempPng("stale");
    renderer.RequestCapture(path);
    Frame(Color{0.0f, 0.0f, 0.0f}, list);
    EXPECT_EQ(PngImage::Load(path).Colours(), 1u);
}

TEST_F(SoftwareRenderer, TextIsRenderedAgainOnlyWhenItChanges) {
    TextStyle style;
    style.size = 40;
    TextTexture label;
    const Texture first = label.Update(renderer, "Score 1", style);
    ASSERT_TRUE(first.Valid());
    // The same text and style return the handle already held, without another texture being made.
    EXPECT_EQ(label.Update(renderer, "Score 1", style), first);
    EXPECT_EQ(renderer.LiveTextureCount(), 1u);

    for (int i = 2; i < 200; ++i) {
        // Each change replaces the label's texture and frees the one before, so 198 updates still
        // leave a single live texture.
        label.Update(renderer, "Score " + std::to_string(i), style);
    }
    EXPECT_FALSE(renderer.IsLive(first));
    EXPECT_EQ(renderer.LiveTextureCount(), 1u);

    // A change of style alone also makes the held texture out of date, even though the text stays
    // the same.
    style.outline = 3;
    const Texture outlined = label.Update(renderer, "Score 199", style);
    EXPECT_TRUE(renderer.IsLive(outlined));
    EXPECT_EQ(renderer.LiveTextureCount(), 1u);

    // An empty string has no texture; a copied label renders its own.
    EXPECT_FALSE(label.Update(renderer, "", style).Valid());
    EXPECT_EQ(renderer.LiveTextureCount(), 0u);
    label.Update(renderer, "Again", style);
    {
        // The copy starts without a texture, so the two labels never free the same one. Its own
        // texture makes two, and leaving the scope brings the count back to one.
        TextTexture copy = label;
        EXPECT_FALSE(copy.Get().Valid());
        copy.Update(renderer, "Again", style);
        EXPECT_EQ(renderer.LiveTextureCount(), 2u);
    }
    EXPECT_EQ(renderer.LiveTextureCount(), 1u);
}

TEST_F(SoftwareRenderer, OutlineAndLinesGrowTheTextAsMeasured) {
    TextStyle plain;
    plain.size = 40;
    TextStyle outlined = plain;
    outlined.outline = 4;
    const Vec2 a = renderer.MeasureText(plain, "RIMBLADE");
    const Vec2 b = renderer.MeasureText(outlined, "RIMBLADE");
    // An outline of 4 is added on both sides, so each dimension grows by 8.
    EXPECT_FLOAT_EQ(b.x, a.x + 8.0f);
    EXPECT_FLOAT_EQ(b.y, a.y + 8.0f);
    const Vec2 two = renderer.MeasureText(plain, "RIM\nBLADE");
    // Two lines need nearly twice the height, with some slack for line spacing, while the width is
    // that of the longer line, BLADE, and so less than the whole word's.
    EXPECT_GT(two.y, 1.8f * a.y);
    EXPECT_LT(two.x, a.x);

    TextStyle wrapped = plain;
    // At 70 percent of the width of RIMBLADE the longer sentence cannot fit on one line, but its
    // short words can each fit, so wrapping keeps within the limit.
    wrapped.wrapWidth = static_cast<int>(a.x * 0.7f);
    const Vec2 w = renderer.MeasureText(wrapped, "Check out my new score");
    EXPECT_LE(w.x, static_cast<float>(wrapped.wrapWidth));
    EXPECT_GT(w.y, 1.8f * a.y);

    // The texture must come out at the measured size, outline included, or text laid out by
    // MeasureText would be stretched.
    const Texture t = renderer.CreateTextTexture(outlined, "RIMBLADE");
    EXPECT_FLOAT_EQ(static_cast<float>(t.width), b.x);
    EXPECT_FLOAT_EQ(static_cast<float>(t.height), b.y);
    EXPECT_EQ(renderer.MeasureText(plain, "").x, 0.0f);
}

}  // namespace
}  // namespace eng
