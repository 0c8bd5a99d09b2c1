// Picture files placed with their size and decoded only when their pixels are needed: on the
// offscreen software renderer (the window's) and on the headless recording renderer, which
// decodes only for a capture and lets go of the pictures shown longest ago past its budget.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/TextureFile.h"
#include "platform/headless/RecordingRenderer.h"
#include "platform/sdl/SdlRenderer.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

enum class Backend { Software, Recording };

std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Software ? "software" : "recording";
}

std::vector<char> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of pictures, and a renderer that draws one of them over the whole canvas and captures
// the frame.
class PictureFiles : public ::testing::Test {
public:
    PictureFiles() {
        folder = fs::path(::testing::TempDir()) /
                 ("rimblade_pictures_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        WritePng("knife.png", 40, 120, 200, 180, 40);
        WritePng("coin.png", 64, 64, 30, 90, 220);
    }
    ~PictureFiles() override { fs::remove_all(folder); }

    // Two colours side by side, so a picture drawn from the wrong pixels shows.
    void WritePng(const std::string& name, int w, int h, Uint8 r, Uint8 g, Uint8 b) const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
        SDL_Rect right{w / 2, 0, w - w / 2, h};
        SDL_FillRect(s, &right, SDL_MapRGBA(s->format, b, r, g, 160));
        IMG_SavePNG(s, (folder / name).string().c_str());
        SDL_FreeSurface(s);
    }

    // Captures a frame showing `texture` stretched over the canvas; true when it was written.
    static bool Capture(IRenderer& renderer, Texture texture, const fs::path& path) {
        DrawList list;
        list.AddTexture(DrawKind::Sprite, DrawLayer::UI, texture, Vec2{540.0f, 960.0f},
                        Vec2{1080.0f, 1920.0f}, Color::White());
        bool written = false;
        renderer.BeginFrame(Color{0.2f, 0.2f, 0.2f});
        renderer.Submit(list);
        renderer.RequestCapture(path.string(), 1.0f,
                                [&](bool ok, const std::string&) { written = ok; });
        renderer.EndFrame();
        return written;
    }

    fs::path folder;
};

class EachBackend : public PictureFiles, public ::testing::WithParamInterface<Backend> {
protected:
    EachBackend() {
        if (GetParam() == Backend::Software) {
            renderer = std::make_unique<SdlRenderer>(540, 960);
        } else {
            renderer = std::make_unique<RecordingRenderer>(540, 960);
        }
    }
    std::unique_ptr<IRenderer> renderer;
};

TEST_P(EachBackend, APictureFileDrawsTheSamePixelsAsThePictureDecodedAtOnce) {
    std::string error;
    const Texture placed = renderer->CreateTextureFromFile(folder / "knife.png", 40, 120, error);
    ASSERT_TRUE(placed.Valid()) << error;
    EXPECT_EQ(placed.width, 40);
    EXPECT_EQ(placed.height, 120);
    EXPECT_TRUE(renderer->IsLive(placed));
    const Texture decoded = LoadTextureFile(*renderer, folder / "knife.png", error);
    ASSERT_TRUE(decoded.Valid()) << error;

    ASSERT_TRUE(Capture(*renderer, placed, folder / "placed.png")) << renderer->LastError();
    ASSERT_TRUE(Capture(*renderer, decoded, folder / "decoded.png")) << renderer->LastError();
    const std::vector<char> fromPlaced = Bytes(folder / "placed.png");
    ASSERT_FALSE(fromPlaced.empty());
    EXPECT_TRUE(fromPlaced == Bytes(folder / "decoded.png"));
}

TEST_P(EachBackend, APictureFileFreedBeforeItWasEverDrawnIsGone) {
    std::string error;
    const Texture placed = renderer->CreateTextureFromFile(folder / "coin.png", 64, 64, error);
    ASSERT_TRUE(placed.Valid()) << error;
    EXPECT_EQ(renderer->LiveTextureCount(), 1u);
    renderer->FreeTexture(placed);
    EXPECT_FALSE(renderer->IsLive(placed));
    EXPECT_EQ(renderer->LiveTextureCount(), 0u);
    // A frame drawn with the stale handle skips it and still captures.
    EXPECT_TRUE(Capture(*renderer, placed, folder / "after.png")) << renderer->LastError();
}

// What happened to the file between its placing and its first capture, and a piece of the
// reason the capture must give.
struct ChangedFile {
    const char* name;
    void (*change)(const PictureFiles&, const fs::path&);
    const char* reason;
};

class ChangedPicture : public EachBackend {};

TEST_P(ChangedPicture, APictureThatCannotBeDrawnFailsTheCaptureWithTheFileAndTheReason) {
    const ChangedFile cases[] = {
        {"another size",
         [](const PictureFiles& self, const fs::path&) {
             self.WritePng("knife.png", 40, 100, 10, 10, 10);
         },
         "picture is 40 x 100, expected 40 x 120"},
        {"removed", [](const PictureFiles&, const fs::path& file) { fs::remove(file); },
         "not a file"},
        {"not a picture",
         [](const PictureFiles&, const fs::path& file) {
             std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a picture at all";
         },
         "cannot decode"},
    };
    for (const ChangedFile& c : cases) {
        SCOPED_TRACE(c.name);
        WritePng("knife.png", 40, 120, 200, 180, 40);
        std::string error;
        const fs::path file = folder / "knife.png";
        const Texture placed = renderer->CreateTextureFromFile(file, 40, 120, error);
        ASSERT_TRUE(placed.Valid()) << error;
        c.change(*this, file);
        const fs::path shot = folder / (std::string("shot of ") + c.name + ".png");
        EXPECT_FALSE(Capture(*renderer, placed, shot));
        EXPECT_FALSE(fs::exists(shot));
        const std::string& reason = renderer->LastError();
        EXPECT_NE(reason.find(file.string()), std::string::npos) << reason;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        renderer->FreeTexture(placed);
    }
    EXPECT_EQ(renderer->LiveTextureCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Backends, EachBackend,
                         ::testing::Values(Backend::Software, Backend::Recording), BackendName);
INSTANTIATE_TEST_SUITE_P(Backends, ChangedPicture,
                         ::testing::Values(Backend::Software, Backend::Recording), BackendName);

TEST_F(PictureFiles, TheRecordingRendererDecodesOnlyWhatACapturedFrameShows) {
    RecordingRenderer renderer;
    std::string error;
    const Texture knife = renderer.CreateTextureFromFile(folder / "knife.png", 40, 120, error);
    const Texture coin = renderer.CreateTextureFromFile(folder / "coin.png", 64, 64, error);
    ASSERT_TRUE(knife.Valid() && coin.Valid()) << error;
    // Frames nobody captures keep their draw lists only.
    DrawList list;
    list.AddTexture(DrawKind::Sprite, DrawLayer::UI, knife, Vec2{540.0f, 960.0f},
                    Vec2{400.0f, 1200.0f}, Color::White());
    for (int i = 0; i < 3; ++i) {
        renderer.BeginFrame(Color{});
        renderer.Submit(list);
        renderer.EndFrame();
    }
    EXPECT_EQ(renderer.decodedPictureCount(), 0u);
    ASSERT_TRUE(Capture(renderer, knife, folder / "knife shot.png")) << renderer.LastError();
    EXPECT_EQ(renderer.decodedPictureCount(), 1u);  // the coin was never shown
    EXPECT_EQ(renderer.decodedBytes(), std::size_t{40} * 120 * 4);
}

TEST_F(PictureFiles, PicturesLetGoPastTheBudgetAreDecodedAgainToTheSamePixels) {
    // Room for the coin alone: the knife passes it by itself and stays only while it is what
    // the latest capture showed.
    RecordingRenderer renderer(540, 960, {}, std::size_t{64} * 64 * 4);
    std::string error;
    const Texture knife = renderer.CreateTextureFromFile(folder / "knife.png", 40, 120, error);
    const Texture coin = renderer.CreateTextureFromFile(folder / "coin.png", 64, 64, error);
    ASSERT_TRUE(knife.Valid() && coin.Valid()) << error;
    ASSERT_TRUE(Capture(renderer, knife, folder / "first.png")) << renderer.LastError();
    ASSERT_TRUE(Capture(renderer, coin, folder / "coin shot.png")) << renderer.LastError();
    EXPECT_EQ(renderer.decodedBytes(), std::size_t{64} * 64 * 4);  // the knife was let go
    ASSERT_TRUE(Capture(renderer, knife, folder / "again.png")) << renderer.LastError();
    EXPECT_EQ(renderer.decodedPictureCount(), 3u);
    const std::vector<char> first = Bytes(folder / "first.png");
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == Bytes(folder / "again.png"));
    renderer.FreeTexture(knife);
    renderer.FreeTexture(coin);
    EXPECT_EQ(renderer.decodedBytes(), 0u);
}

}  // namespace
}  // namespace eng
