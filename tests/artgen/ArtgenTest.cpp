/*
 * Checks the generated PNG files and their manifest in RIMBLADE_ART_DIR. The manifest is parsed
 * once before the first test, and pictures are decoded on first use through their manifest entry
 * and then shared by the later tests, which only read them. The checks go from the file list and
 * sizes to the pixels: cover, colour, pieces that add up to their whole, and families whose shapes
 * agree. Two tests also run generator code in this process, one to compare a fresh set with the
 * files and one to make a write fail.
 */
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tools/artgen/ArtGenerator.h"
#include "tools/artgen/PngFile.h"
#include "tools/artgen/SpriteSet.h"
#include "tools/artgen/TargetArt.h"

namespace rimblade::artgen {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// which the JSON parser rejects with an exception and which no manifest text equals.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pictures the build wrote and their manifest. Only the determinism check draws a fresh
// set; the rest reads the files, which is what the game will load.
class ArtgenTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. Every sprites() and image() call relies on
    // it.
    static void SetUpTestSuite() {
        manifest_ = nlohmann::json::parse(readFile(builtDir() / "manifest.json"));
    }
    static void TearDownTestSuite() { images_.clear(); }

    static fs::path builtDir() { return RIMBLADE_ART_DIR; }
    static const nlohmann::json& sprites() { return manifest_.at("sprites"); }

    // The decoded picture of a sprite, loaded once.
    static const PngFile::Image& image(const std::string& name) {
        // The cache is keyed by sprite name, not by file name. A name the manifest lacks makes
        // at() throw, which fails the test that asked.
        auto found = images_.find(name);
        if (found == images_.end()) {
            PngFile::Image loaded;
            std::string error;
            const std::string file = sprites().at(name).at("file");
            // An EXPECT, since ASSERT needs a function that returns void. After a failed read the
            // picture is cached all the same, so the error is reported once and later callers get
            // what was stored.
            EXPECT_TRUE(PngFile::read(builtDir() / file, loaded, error)) << name << ": " << error;
            found = images_.emplace(name, std::move(loaded)).first;
        }
        // A std::map never moves its elements on insertion, so this reference stays good while
        // more pictures load. Callers hold several at once.
        return found->second;
    }

private:
    static inline nlohmann::json manifest_;
    static inline std::map<std::string, PngFile::Image> images_;
};

// Cover of one pixel from 0 to 1. Rows run from the top, four bytes a pixel with alpha last: in a
// picture 10 wide, x 3 and y 2 is pixel 23 and byte 95. Nothing checks the range, so callers must
// keep x and y inside the picture.
float alphaAt(const PngFile::Image& image, int x, int y) {
    return static_cast<float>(image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3]) /
           255.0f;
}

TEST_F(ArtgenTest, ManifestListsExactlyTheFilesWithTheirSizes) {
    std::set<std::string> listed;
    for (const auto& [name, s] : sprites().items()) {
        const std::string file = s.at("file");
        listed.insert(file);
        const PngFile::Image& picture = image(name);
        EXPECT_EQ(picture.width, s.at("width").get<int>()) << name;
        EXPECT_EQ(picture.height, s.at("height").get<int>()) << name;
        const float px = s.at("pivot")[0];
        const float py = s.at("pivot")[1];
        // The pivot is a fraction of the picture's size, so it has to lie within 0 and 1 on both
        // axes.
        EXPECT_TRUE(px >= 0.0f && px <= 1.0f && py >= 0.0f && py <= 1.0f) << name;
        EXPECT_GT(s.at("pixels_per_unit").get<float>(), 0.0f) << name;
    }
    std::set<std::string> onDisk;
    for (const fs::directory_entry& entry : fs::directory_iterator(builtDir())) {
        if (entry.path().extension() == ".png") {
            onDisk.insert(entry.path().filename().string());
        }
    }
    // Comparing the sets catches both a listed file that is missing and a stray picture nobody
    // lists.
    EXPECT_EQ(listed, onDisk);
}

// The build ran the generator in another process; drawing again here must give the same
// pixels and the same manifest text, so the art never changes between builds by accident.
TEST_F(ArtgenTest, AFreshRunDrawsWhatTheBuildWrote) {
    const SpriteSet fresh = ArtGenerator::generate();
    // dump() ends without a newline while the written file has one, so it is added before
    // comparing.
    EXPECT_EQ(fresh.manifest().dump(2) + "\n", readFile(builtDir() / "manifest.json"));
    // With equal counts, the loop over the fresh entries cannot pass over sprites that only the
    // build wrote.
    ASSERT_EQ(fresh.entries().size(), sprites().size());
    for (const SpriteSet::Entry& e : fresh.entries()) {
        // Compared inside EXPECT_TRUE so that a difference prints the sprite's name and not every
        // byte.
        EXPECT_TRUE(e.canvas.rgba8() == image(e.name).rgba) << e.name << " differs";
    }
}

TEST_F(ArtgenTest, WritingIntoAFileReportsTheFailure) {
    // A plain file stands where the parent folder should be, so "art" cannot be created below it.
    // The process id keeps test runs that overlap from sharing the path.
    const fs::path blocker =
        fs::temp_directory_path() / ("rimblade_artgen_block_" + std::to_string(::getpid()));
    std::ofstream(blocker) << "not a folder";
    SpriteSet one;
    one.add("white", Canvas(2, 2), SpriteMeta{});
    std::string error;
    EXPECT_FALSE(one.write(blocker / "art", error));
    EXPECT_NE(error.find("art"), std::string::npos) << error;
    // Reached even when the checks above fail, because they are EXPECTs.
    fs::remove(blocker);
}

// Puts the pieces of `whole` back where the manifest says (pivot and offset) and compares the
// summed coverage with the whole picture's.
void expectPiecesRebuild(const nlohmann::json& sprites,
                         const std::function<const PngFile::Image&(const std::string&)>& image,
                         const std::string& whole, const std::vector<std::string>& pieces) {
    const PngFile::Image& full = image(whole);
    const float cx = static_cast<float>(full.width) * 0.5f;
    const float cy = static_cast<float>(full.height) * 0.5f;
    std::vector<float> sum(static_cast<std::size_t>(full.width) * full.height, 0.0f);
    for (const std::string& name : pieces) {
        const nlohmann::json& s = sprites.at(name);
        const PngFile::Image& piece = image(name);
        const float ppu = s.at("pixels_per_unit");
        // Offsets are in units with y pointing up, while rows count downwards, hence the minus for
        // y. With the centre at 50, 50, 100 pixels per unit and offset 0.1, 0.2, the pivot lands
        // on 60, 30. A piece 40 by 20 with pivot 0.5, 0.25 then starts at left 60 - 20 = 40 and
        // top 30 - 15 = 15.
        const float pivotX = cx + s.at("offset")[0].get<float>() * ppu;
        const float pivotY = cy - s.at("offset")[1].get<float>() * ppu;
        const int left = static_cast<int>(
            std::lround(pivotX - s.at("pivot")[0].get<float>() * static_cast<float>(piece.width)));
        const int top = static_cast<int>(std::lround(
            pivotY - (1.0f - s.at("pivot")[1].get<float>()) * static_cast<float>(piece.height)));
        for (int y = 0; y < piece.height; ++y) {
            for (int x = 0; x < piece.width; ++x) {
                const float a = alphaAt(piece, x, y);
                // Empty pixels are skipped before the bounds check, so a piece's clear margin may
                // reach past the whole picture but its visible part may not.
                if (a == 0.0f) {
                    continue;
                }
                const int tx = left + x;
                const int ty = top + y;
                ASSERT_TRUE(tx >= 0 && ty >= 0 && tx < full.width && ty < full.height) << name;
                // The sum is not capped at 1, so overlapping pieces show up as an error just as
                // gaps do.
                sum[static_cast<std::size_t>(ty) * full.width + tx] += a;
            }
        }
    }
    // Two limits work together: the worst pixel, leaving out 3 pixels round the centre, and the
    // mean over the whole picture, centre included. A pixel may be off by 7 of 255 levels but not
    // by 8, and a picture of 100 by 100 may gather a total error of just under 20.
    double totalError = 0.0;
    float worst = 0.0f;
    for (int y = 0; y < full.height; ++y) {
        for (int x = 0; x < full.width; ++x) {
            const float d =
                std::abs(sum[static_cast<std::size_t>(y) * full.width + x] - alphaAt(full, x, y));
            totalError += d;
            // The cracks all meet in the centre, where the masks are only approximate.
            if (std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) >
                3.0f) {
                worst = std::max(worst, d);
            }
        }
    }
    EXPECT_LT(worst, 0.03f) << whole;
    EXPECT_LT(totalError / static_cast<double>(sum.size()), 0.002) << whole;
}

// The skins come from TargetArt, so a skin added there is tested too and needs its four pieces in
// the manifest.
TEST_F(ArtgenTest, PiecesPutBackTogetherGiveTheWholePicture) {
    for (const std::string& skin : TargetArt::skins()) {
        const std::string name = "target_" + skin;
        expectPiecesRebuild(
            sprites(), image, name,
            {name + "_piece1", name + "_piece2", name + "_piece3", name + "_piece4"});
    }
    expectPiecesRebuild(sprites(), image, "coin_0", {"coin_half_left", "coin_half_right"});
}

TEST_F(ArtgenTest, EveryPictureHasVisiblePixelsAndSoftEdges) {
    for (const auto& [name, s] : sprites().items()) {
        const std::vector<std::uint8_t>& bytes = image(name).rgba;
        std::size_t visible = 0;
        bool varied = false;
        bool softEdge = false;
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            visible += bytes[i + 3] > 0 ? 1 : 0;
            // Each pixel is compared with the first one, all four bytes, so a single different
            // pixel is enough.
            varied = varied || !std::equal(&bytes[i], &bytes[i] + 4, bytes.data());
            softEdge = softEdge || (bytes[i + 3] > 0 && bytes[i + 3] < 255);
        }
        // More than a twentieth of the pixels must show: 100 by 100 pixels are 40000 bytes, so at
        // least 501 visible ones.
        EXPECT_GT(visible, bytes.size() / 4 / 20) << name << " is nearly empty";
        // The white sprite is the one picture that must be flat, so it skips the variety check.
        // Backgrounds need variety but no soft edge, as they may be opaque throughout.
        if (name == "white") {
            EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](auto b) { return b == 255; }));
        } else if (s.at("kind") == "background") {
            EXPECT_TRUE(varied) << name << " is flat";
        } else {
            EXPECT_TRUE(varied && softEdge) << name << " is flat or has hard edges";
        }
    }
}

// The colour a picture shows on average, each pixel counted by its cover.
struct Shade {
    float r = 0.0f, g = 0.0f, b = 0.0f;
};
// Weighting by alpha keeps clear pixels from darkening the result: an opaque red of 200 beside a
// clear pixel of 0 averages 200, not 100. A picture with no cover at all divides 0 by 0, and the
// NaN fails every comparison made with it.
Shade averageShade(const PngFile::Image& image) {
    double r = 0.0, g = 0.0, b = 0.0, cover = 0.0;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        const double a = image.rgba[i + 3] / 255.0;
        r += a * image.rgba[i];
        g += a * image.rgba[i + 1];
        b += a * image.rgba[i + 2];
        cover += a;
    }
    return {static_cast<float>(r / cover), static_cast<float>(g / cover),
            static_cast<float>(b / cover)};
}

// A collected coin stays on the target until the level ends: it keeps the coin's gold, bright
// and warm, and never turns into a grey stone among the coins and the obstacles.
TEST_F(ArtgenTest, ACollectedCoinKeepsTheGoldOfTheCoin) {
    for (const char* name : {"coin_0", "coin_dead"}) {
        const Shade shade = averageShade(image(name));
        EXPECT_GT(shade.r, 160.0f) << name << " is dull";
        EXPECT_GT(shade.g, 120.0f) << name << " is not gold";
        // Brightness alone would let a light grey through: 170, 170, 170 passes the two checks
        // above but has a red to blue gap of 0.
        EXPECT_GT(shade.r - shade.b, 90.0f) << name << " is grey";
    }
}

TEST_F(ArtgenTest, FamiliesAreCompleteAndConsistent) {
    std::map<std::string, int> kinds;
    for (const auto& [name, s] : sprites().items()) {
        ++kinds[s.at("kind").get<std::string>()];
    }
    // operator[] gives 0 for a kind that never occurred, so a missing family fails its count
    // without throwing.
    EXPECT_EQ(kinds["target"], 10);
    // Four pieces for each of the ten targets.
    EXPECT_EQ(kinds["target_piece"], 40);
    EXPECT_EQ(kinds["boss"], 10);
    EXPECT_EQ(kinds["background"], 10);
    EXPECT_GE(kinds["knife"], 8);
    EXPECT_EQ(kinds["knife_static"], kinds["knife"]);
    EXPECT_EQ(kinds["knife_locked"], kinds["knife"]);
    EXPECT_GE(kinds["obstacle"], 3);
    EXPECT_EQ(kinds["coin"], 3);

    // Every target and boss has the same size and radius, so one collider fits them all.
    const nlohmann::json& first = sprites().at("target_" + TargetArt::skins().front());
    for (const auto& [name, s] : sprites().items()) {
        if (s.at("kind") == "target" || s.at("kind") == "boss") {
            EXPECT_EQ(s.at("width"), first.at("width")) << name;
            EXPECT_EQ(s.at("height"), first.at("height")) << name;
            EXPECT_EQ(s.at("radius"), first.at("radius")) << name;
        }
    }

    // A pre-placed knife is its thrown knife turned tip down; the locked look keeps its shape.
    for (const auto& [name, s] : sprites().items()) {
        if (s.at("kind") != "knife") {
            continue;
        }
        const PngFile::Image& knife = image(name);
        const PngFile::Image& fixed = image(name + "_static");
        const PngFile::Image& locked = image(name + "_locked");
        ASSERT_EQ(fixed.height, knife.height);
        ASSERT_EQ(locked.width, knife.width);
        for (int y = 0; y < knife.height; ++y) {
            for (int x = 0; x < knife.width; ++x) {
                // Row 0 of one picture is held against the last row of the other, with x
                // unchanged. Only alpha is compared, so the colours may differ. Exact equality is
                // fair because both values are a byte divided by 255.
                ASSERT_EQ(alphaAt(fixed, x, knife.height - 1 - y), alphaAt(knife, x, y)) << name;
                ASSERT_EQ(alphaAt(locked, x, y), alphaAt(knife, x, y)) << name;
            }
        }
    }
}

}  // namespace
}  // namespace rimblade::artgen
