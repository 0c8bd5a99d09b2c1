/*
 * Checks how the sprite atlas turns an art folder's manifest.json into sprites, and what its
 * caller sees when the manifest or a picture is bad. The fixture makes a temporary folder with two
 * real PNG files; a test then writes the manifest, calls Load with a recording renderer, and reads
 * the outcome through Find, Size and Error. The renderer's live texture count shows whether
 * textures are still held. Faulty entries fail in Load, while a wrong or missing picture whose
 * entry states a size passes Load and fails only when a frame drawing it is captured.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/SpriteAtlas.h"
#include "platform/headless/RecordingRenderer.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// An art folder of the generator's shape: NAME.png files and manifest.json.
class ArtFolder : public ::testing::Test {
protected:
    ArtFolder() {
        // The process id and test name keep test processes that run side by side out of each
        // other's folders.
        folder = fs::path(::testing::TempDir()) /
                 ("rimblade_atlas_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A parameterised test's name holds a slash, as in
        // "NamesTheFileAndEntryAndKeepsNothing/0", so more than one level may have to be made.
        fs::create_directories(folder);
        WritePng("knife.png", 40, 120);
        WritePng("coin.png", 64, 64);
    }
    ~ArtFolder() override { fs::remove_all(folder); }

    void WritePng(const std::string& name, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 180, 40, 255));
        IMG_SavePNG(s, (folder / name).string().c_str());
        SDL_FreeSurface(s);
    }
    // The knife entry goes in as raw text, so a case can supply something that is not even an
    // object, such as [1, 2]. The temporary stream closes at the end of the statement, so the file
    // is complete before Load reads it, and a second call replaces the first manifest.
    void WriteManifest(const std::string& knifeEntry) {
        std::ofstream(folder / "manifest.json") << R"({"version": 1, "sprites": {
            "coin": {"file": "coin.png", "width": 64, "height": 64, "pivot": [0.5, 0.5],
                     "pixels_per_unit": 192, "kind": "coin"},
            "knife": )" << knifeEntry << "}}";
    }

    fs::path folder;
    RecordingRenderer renderer;
    // Declared after the renderer, so it is destroyed first, while the renderer it loaded with
    // still exists.
    SpriteAtlas atlas;
};

// The nested "note" has a pivot and kind of its own: a reader that let inner fields leak into the
// entry would report a pivot of (9, 9).
TEST_F(ArtFolder, LoadsEverySpriteWithItsPlacement) {
    // Fields the atlas does not read, arrays and objects among them, are passed over.
    WriteManifest(R"({"file": "knife.png", "width": 40, "height": 120, "pivot": [0.5, 0.1],
                      "pixels_per_unit": 100, "kind": "knife", "extra": 3,
                      "levels": [1, 20, 3], "note": {"pivot": [9, 9], "kind": "other"}})");
    ASSERT_TRUE(atlas.Load(renderer, folder)) << atlas.Error();
    EXPECT_EQ(atlas.Size(), 2u);
    const Sprite* knife = atlas.Find("knife");
    ASSERT_NE(knife, nullptr);
    EXPECT_EQ(knife->name, "knife");
    EXPECT_EQ(knife->pivot, (Vec2{0.5f, 0.1f}));
    // 120 pixels at 100 pixels per unit make 1.2 world units.
    EXPECT_NEAR(knife->WorldSize().y, 1.2f, 1e-5f);
    EXPECT_EQ(atlas.Kind("coin"), "coin");
    EXPECT_EQ(atlas.Find("missing"), nullptr);
    EXPECT_EQ(renderer.LiveTextureCount(), 2u);
    atlas.Release();
    EXPECT_EQ(renderer.LiveTextureCount(), 0u);
}

struct BadEntry {
    const char* entry;
    const char* reason;  // a piece of the error
};

// ArtFolder is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class BrokenArt : public ArtFolder, public ::testing::WithParamInterface<BadEntry> {};

// The coin entry beside the bad one is valid, yet the atlas must end empty with no live texture:
// one bad entry fails the whole load.
TEST_P(BrokenArt, NamesTheFileAndEntryAndKeepsNothing) {
    WriteManifest(GetParam().entry);
    EXPECT_FALSE(atlas.Load(renderer, folder));
    const std::string& error = atlas.Error();
    EXPECT_NE(error.find("manifest.json: knife: "), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    EXPECT_EQ(atlas.Size(), 0u);
    EXPECT_EQ(renderer.LiveTextureCount(), 0u);
}

// Width and height must come together as whole numbers. 4294967336 is 2^32 + 40, so cut to 32 bits
// it would pass for the correct 40. The gone.png entry states no size, which makes Load itself
// need the picture. A pivot is exactly two numbers, and a string holding a number does not count.
// Zero pixels per unit would leave no finite world size.
INSTANTIATE_TEST_SUITE_P(
    Entries, BrokenArt,
    ::testing::Values(
        BadEntry{R"({"file": "gone.png", "pivot": [0.5, 0.1], "pixels_per_unit": 100})",
                 "gone.png"},
        BadEntry{R"({"file": "knife.png", "width": 40, "pivot": [0.5, 0.1],
                     "pixels_per_unit": 100})",
                 "\"width\" and \"height\""},
        BadEntry{R"([1, 2])", "not an object"},
        BadEntry{R"({"file": 7, "width": 40, "height": 120, "pivot": [0.5, 0.1],
                     "pixels_per_unit": 100})",
                 "missing \"file\""},
        BadEntry{R"({"file": "knife.png", "width": 40.5, "height": 120, "pivot": [0.5, 0.1],
                     "pixels_per_unit": 100})",
                 "\"width\" and \"height\""},
        BadEntry{R"({"file": "knife.png", "width": 4294967336, "height": 120,
                     "pivot": [0.5, 0.1], "pixels_per_unit": 100})",
                 "\"width\" and \"height\""},
        BadEntry{R"({"file": "knife.png", "width": 40, "height": 120, "pivot": 0.5,
                     "pixels_per_unit": 100})",
                 "pivot"},
        BadEntry{R"({"file": "knife.png", "width": 40, "height": 120, "pivot": [0.5, 0.1, 0],
                     "pixels_per_unit": 100})",
                 "pivot"},
        BadEntry{R"({"file": "knife.png", "width": 40, "height": 120, "pivot": ["0.5", 0.1],
                     "pixels_per_unit": 100})",
                 "pivot"},
        BadEntry{R"({"file": "knife.png", "width": 40, "height": 120, "pivot": [0.5, 0.1],
                     "pixels_per_unit": 0})",
                 "pixels_per_unit"}));

TEST_F(ArtFolder, AnEntryWithoutASizeTakesThePicturesOwn) {
    WriteManifest(R"({"file": "knife.png", "pivot": [0.5, 0.1], "pixels_per_unit": 100})");
    ASSERT_TRUE(atlas.Load(renderer, folder)) << atlas.Error();
    const Sprite* knife = atlas.Find("knife");
    ASSERT_NE(knife, nullptr);
    EXPECT_EQ(knife->texture.width, 40);
    EXPECT_EQ(knife->texture.height, 120);
}

// The atlas takes the manifest's word for the size and opens no picture: a picture that is not
// what its entry says is refused where it is first drawn, naming the file, and never drawn as
// a picture of the wrong size.
TEST_F(ArtFolder, APictureUnlikeItsEntryIsNeverDrawnAndTheCaptureNamesIt) {
    const struct {
        const char* entry;
        const char* file;
        const char* reason;
    } cases[] = {
        {R"({"file": "knife.png", "width": 40, "height": 100, "pivot": [0.5, 0.1],
             "pixels_per_unit": 100})",
         "knife.png", "picture is 40 x 120, expected 40 x 100"},
        {R"({"file": "gone.png", "width": 40, "height": 120, "pivot": [0.5, 0.1],
             "pixels_per_unit": 100})",
         "gone.png", "not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        WriteManifest(c.entry);
        // The second pass loads over an atlas that still holds the first pass's sprites, with no
        // Release between.
        ASSERT_TRUE(atlas.Load(renderer, folder)) << atlas.Error();
        const Sprite* knife = atlas.Find("knife");
        ASSERT_NE(knife, nullptr);
        DrawList list;
        list.AddTexture(DrawKind::Sprite, DrawLayer::UI, knife->texture, Vec2{540.0f, 960.0f},
                        Vec2{1080.0f, 1920.0f}, Color::White());
        const fs::path shot = folder / "shot.png";
        // Starts true so that a callback that never runs fails the test as surely as one reporting
        // success; the answer has to arrive by the end of EndFrame.
        bool written = true;
        renderer.BeginFrame(Color{0.2f, 0.2f, 0.2f});
        renderer.Submit(list);
        renderer.RequestCapture(shot.string(), 1.0f,
                                [&](bool ok, const std::string&) { written = ok; });
        renderer.EndFrame();
        EXPECT_FALSE(written);
        EXPECT_FALSE(fs::exists(shot));
        const std::string& reason = renderer.LastError();
        EXPECT_NE(reason.find((folder / c.file).string()), std::string::npos) << reason;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
}

// The first Load finds no manifest at all, as the fixture writes only pictures. The texts after it
// are broken JSON, a missing "sprites", "sprites" as an array, an array at the top, and a valid
// object followed by stray text.
TEST_F(ArtFolder, MissingOrUnreadableManifestIsOneClearError) {
    EXPECT_FALSE(atlas.Load(renderer, folder));
    EXPECT_NE(atlas.Error().find("manifest.json"), std::string::npos);
    for (const char* text : {"{ not json", R"({"version": 1})", R"({"sprites": [1]})",
                             R"([{"sprites": {}}])", R"({"sprites": {}} trailing)"}) {
        SCOPED_TRACE(text);
        std::ofstream(folder / "manifest.json", std::ios::trunc) << text;
        EXPECT_FALSE(atlas.Load(renderer, folder));
        EXPECT_NE(atlas.Error().find("manifest.json: not a manifest"), std::string::npos)
            << atlas.Error();
    }
}

}  // namespace
}  // namespace eng
