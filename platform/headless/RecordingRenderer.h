#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/IRenderer.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlText.h"

namespace eng {

// The headless renderer: keeps each frame's draw list and rasterises nothing, until a capture
// is asked for; that frame alone is drawn, through SDL's software renderer into an offscreen
// picture of the output's size. The software renderer and its picture are made when first
// needed (a capture, or an image given as bytes or pixels), so a run that asks for none never
// sets them up. Picture files of a known size (the art) are decoded only when a
// captured frame first shows them, and let go again, least recently shown first, once the
// decoded ones pass `decodedBudgetBytes`; images given as bytes are decoded when they arrive
// (their sizes matter); text is only measured, and drawn into a texture the first time a
// captured frame shows it.
class RecordingRenderer final : public IRenderer {
public:
    // Decoded picture files kept between captures, in bytes of pixels.
    static constexpr std::size_t kDecodedBudgetBytes = std::size_t{12} << 20;

    explicit RecordingRenderer(int width = 540, int height = 960,
                               const SdlRendererOptions& options = {},
                               std::size_t decodedBudgetBytes = kDecodedBudgetBytes);
    ~RecordingRenderer() override;
    RecordingRenderer(const RecordingRenderer&) = delete;
    RecordingRenderer& operator=(const RecordingRenderer&) = delete;

    Letterbox Output() const override { return Letterbox(width_, height_); }
    void BeginFrame(Color clear) override;
    void Submit(const DrawList& list) override;
    void EndFrame() override;
    void RequestCapture(std::string path, float scale = 1.0f, CaptureDone done = {}) override;
    // Every frame is looked at while frames are kept (the default: whoever holds the renderer
    // may read lastFrame()); otherwise only a frame with a capture pending.
    bool FrameLookedAt() const override { return keepEveryFrame_ || capture_.has_value(); }
    // Off for a run that reads no frame but its captures: the frames in between are then not
    // built, and recorded empty.
    void KeepEveryFrame(bool keep) { keepEveryFrame_ = keep; }

    Texture CreateTextureFromImage(std::span<const std::uint8_t> bytes) override;
    Texture CreateTextureFromFile(const std::filesystem::path& path, int width, int height,
                                  std::string& error) override;
    Texture CreateTextureFromPixels(int width, int height,
                                    std::span<const std::uint8_t> rgba) override;
    Texture CreateTextTexture(const TextStyle& style, std::string_view text) override;
    Vec2 MeasureText(const TextStyle& style, std::string_view text) override;
    void FreeTexture(Texture texture) override;
    bool IsLive(Texture texture) const override;
    std::size_t LiveTextureCount() const override { return live_; }
    const std::string& LastError() const override;

    // The latest finished frame: every command submitted to it, in drawing order.
    const DrawList& lastFrame() const { return lastFrame_; }
    Color lastClearColor() const { return lastClear_; }
    std::uint64_t frameCount() const { return frames_; }
    // Frames that were drawn into pixels (one per capture).
    std::uint64_t rasterisedFrameCount() const { return rasterised_; }
    // The text of a live text texture ("" for other textures).
    const std::string& TextOf(Texture texture) const;
    // Pictures decoded so far: every image given as bytes, and each decode of a picture file
    // (one read again after being let go counts again); and the bytes of pixels of the picture
    // files held decoded now.
    std::uint64_t decodedPictureCount() const { return decodedPictures_; }
    std::size_t decodedBytes() const { return decodedBytes_; }

private:
    struct Slot {
        Texture inner;  // the software renderer's texture, once there is one
        std::uint32_t generation = 0;
        bool live = false;
        bool isText = false;
        TextStyle style;
        std::string text;
        std::filesystem::path file;  // a picture file decoded on demand
        int width = 0;
        int height = 0;
        std::uint64_t lastShown = 0;  // the capture that last showed it
    };
    struct PendingCapture {
        std::string path;
        float scale = 1.0f;
        CaptureDone done;
    };

    Texture Adopt(Texture inner, int width, int height);
    Slot* Find(Texture handle);
    const Slot* Find(Texture handle) const;
    Texture Materialise(Texture handle);
    bool DecodeFile(Slot& slot);
    void LetGoOfFile(Slot& slot);
    void KeepWithinBudget();
    void Rasterise(PendingCapture request);
    // The software renderer, made on first use; null (with error_ set) when it cannot start.
    SdlRenderer* Raster();

    int width_;
    int height_;
    SdlRendererOptions options_;
    // Text is measured here, with the font the software renderer draws it in.
    SdlText text_;
    std::unique_ptr<SdlRenderer> raster_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t live_ = 0;
    DrawList building_;
    DrawList lastFrame_;
    DrawList translated_;
    Color clear_;
    Color lastClear_;
    std::optional<PendingCapture> capture_;
    bool keepEveryFrame_ = true;
    std::uint64_t frames_ = 0;
    std::uint64_t rasterised_ = 0;
    std::uint64_t captures_ = 0;  // asked for, drawn or not
    std::size_t decodedBudget_;
    std::size_t decodedBytes_ = 0;
    std::uint64_t decodedPictures_ = 0;
    std::string decodeError_;  // why a picture of the frame being rasterised could not be read
    std::string error_;
};

}  // namespace eng
