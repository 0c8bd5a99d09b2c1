#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/SpriteAtlas.h"
#include "platform/headless/RecordingRenderer.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// An art folder of the generator's shape: NAME.png files and manifest.json.
class ArtFolder : public ::testing::Test {
protected:
    ArtFolder() {
        folder = fs::path(::testing::TempDir()) /
                 ("rimblade_atlas_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
    void WriteManifest(const std::string& knifeEntry) {
        std::ofstream(folder / "manifest.json") << R"({"version": 1, "sprites": {
            "coin": {"file": "coin.png", "width": 64, "height": 64, "pivot": [0.5, 0.5],
                     "pixels_per_unit": 192, "kind": "coin"},
            "knife": )" << knifeEntry << "}}";
    }

    fs::path folder;
    RecordingRenderer renderer;
    SpriteAtlas atlas;
};

TEST_F(ArtFolder, LoadsEverySpriteWithItsPlacement) {
    WriteManifest(R"({"file": "knife.png", "width": 40, "height": 120, "pivot": [0.5, 0.1],
                      "pixels_per_unit": 100, "kind": "knife", "extra": 3})");
    ASSERT_TRUE(atlas.Load(renderer, folder)) << atlas.Error();
    EXPECT_EQ(atlas.Size(), 2u);
    const Sprite* knife = atlas.Find("knife");
    ASSERT_NE(knife, nullptr);
    EXPECT_EQ(knife->name, "knife");
    EXPECT_EQ(knife->pivot, (Vec2{0.5f, 0.1f}));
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

class BrokenArt : public ArtFolder, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(BrokenArt, NamesTheFileAndEntryAndKeepsNothing) {
    WriteManifest(GetParam().entry);
    EXPECT_FALSE(atlas.Load(renderer, folder));
    const std::string& error = atlas.Error();
    EXPECT_NE(error.find("manifest.json: knife: "), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    EXPECT_EQ(atlas.Size(), 0u);
    EXPECT_EQ(renderer.LiveTextureCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, BrokenArt,
    ::testing::Values(
        BadEntry{R"({"file": "knife.png", "width": 40, "height": 100, "pivot": [0.5, 0.1],
                     "pixels_per_unit": 100})",
                 "manifest says 40 x 100"},
        BadEntry{R"({"file": "gone.png", "width": 40, "height": 120, "pivot": [0.5, 0.1],
                     "pixels_per_unit": 100})",
                 "gone.png"},
        BadEntry{R"({"file": "knife.png", "width": 40, "height": 120, "pivot": 0.5,
                     "pixels_per_unit": 100})",
                 "pivot"},
        BadEntry{R"({"file": "knife.png", "width": 40, "height": 120, "pivot": [0.5, 0.1],
                     "pixels_per_unit": 0})",
                 "pixels_per_unit"}));

TEST_F(ArtFolder, MissingOrUnreadableManifestIsOneClearError) {
    EXPECT_FALSE(atlas.Load(renderer, folder));
    EXPECT_NE(atlas.Error().find("manifest.json"), std::string::npos);
    std::ofstream(folder / "manifest.json") << "{ not json";
    EXPECT_FALSE(atlas.Load(renderer, folder));
    EXPECT_NE(atlas.Error().find("manifest.json"), std::string::npos);
}

}  // namespace
}  // namespace eng
