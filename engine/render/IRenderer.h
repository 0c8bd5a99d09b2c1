#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"
#include "engine/render/TextStyle.h"
#include "engine/render/Texture.h"

namespace eng {

// Called once the capture's file is written (ok) or could not be (not ok).
using CaptureDone = std::function<void(bool ok, const std::string& path)>;

// Draws the game's frames and owns its textures. One frame is BeginFrame, any number of Submit,
// EndFrame (which shows the frame and completes a capture asked for since the last EndFrame).
class IRenderer {
public:
    virtual ~IRenderer() = default;

    // The output's size in pixels and the game picture's place in it.
    virtual Letterbox Output() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    // Draws the list's commands in the order they stand in (sort the list first).
    virtual void Submit(const DrawList& list) = 0;
    virtual void EndFrame() = 0;

    // Captures the frame being built, once it is rendered, into a PNG file. The picture is the
    // game's 9:16 area at `scale` times its size in the output (bars are not part of it).
    // A second request in the same frame replaces the first one's file name.
    virtual void RequestCapture(std::string path, float scale = 1.0f, CaptureDone done = {}) = 0;
    // Whether anybody looks at the frame about to be drawn. A window shows every frame; a
    // renderer that only records may answer no while no capture is pending, and the frame's
    // draw list is then not built (the frame still begins and ends).
    virtual bool FrameLookedAt() const { return true; }

    // An encoded image (PNG and the other formats SDL_image reads). Invalid on failure.
    virtual Texture CreateTextureFromImage(std::span<const std::uint8_t> bytes) = 0;
    // A picture file whose size is known beforehand (the art's manifest says it). The handle
    // stands for a picture of that size at once; a renderer may read and decode the file only
    // when its pixels are first needed. This one decodes it at once. Invalid, with the reason
    // in `error`, when the file cannot be read or decoded or its size is not the one given.
    virtual Texture CreateTextureFromFile(const std::filesystem::path& path, int width, int height,
                                          std::string& error);
    // Rows of RGBA bytes, top row first, width * height * 4 bytes.
    virtual Texture CreateTextureFromPixels(int width, int height,
                                            std::span<const std::uint8_t> rgba) = 0;
    // The string as one texture (its lines wrapped as the style says). Invalid for an empty
    // string or on failure.
    virtual Texture CreateTextTexture(const TextStyle& style, std::string_view text) = 0;
    // The size CreateTextTexture would give, without drawing anything.
    virtual Vec2 MeasureText(const TextStyle& style, std::string_view text) = 0;
    virtual void FreeTexture(Texture texture) = 0;
    virtual bool IsLive(Texture texture) const = 0;
    virtual std::size_t LiveTextureCount() const = 0;

    // The reason of the latest failure, for the log.
    virtual const std::string& LastError() const = 0;
};

}  // namespace eng
