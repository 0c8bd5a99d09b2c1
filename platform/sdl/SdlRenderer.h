#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/IRenderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace eng {

struct SdlRendererOptions {
    std::string fontPath;  // the text's default font; empty = BundledFontPath()
    bool vsync = true;
    // A window renderer without the graphics card, whatever the machine has. Without this the
    // window draws in software where there is no card (see WindowRendererChoice).
    bool software = false;
    // Software only: quads that stand square on the screen reach SDL as the rectangles its
    // software renderer copies (scaled with the texture's filter, as the graphics card draws
    // them) in place of two triangles it rasterises texel by texel, several times faster for
    // big pictures. The game's window asks for it; an offscreen picture keeps by default the
    // triangles its pictures have always been drawn with.
    bool softwareCopies = false;
    Color barColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Picture files are decoded when first drawn, those new to a frame side by side; with this,
    // once the first frame has its pictures, a worker thread decodes the rest ahead of their
    // first draw.
    bool decodeAhead = false;
    // The pictures (.png) of this folder are decoded from the renderer's start on, on worker
    // threads, while SDL sets up its renderer for the window; picture files of the folder
    // placed later come from there.
    std::filesystem::path pictureFolder;

    // The text's default font: fontPath, or the bundled one when that is empty.
    std::string FontPath() const;
};

// The bold font that the build copies next to the game's other assets.
std::string BundledFontPath();

// IRenderer on an SDL_Renderer. Quads go to SDL_RenderGeometry in batches of one texture each,
// turned and mirrored by their corners; the picture is letterboxed to 9:16 inside the output with
// bars in `barColor`. Needs the SDL video subsystem only for a window.
class SdlRenderer final : public IRenderer {
public:
    // Draws into a window: on the graphics card when there is one, else in software into a
    // shared-memory window surface; a driver SDL_RENDER_DRIVER names is left to SDL. Throws
    // RenderError with SDL's reason.
    explicit SdlRenderer(SDL_Window* window, const SdlRendererOptions& options = {});
    // Draws into an offscreen picture of this many pixels with SDL's software renderer; needs
    // no display. Throws RenderError with SDL's reason.
    SdlRenderer(int width, int height, const SdlRendererOptions& options = {});
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    Letterbox Output() const override;
    void BeginFrame(Color clear) override;
    void Submit(const DrawList& list) override;
    void EndFrame() override;
    void RequestCapture(std::string path, float scale = 1.0f, CaptureDone done = {}) override;

    Texture CreateTextureFromImage(std::span<const std::uint8_t> bytes) override;
    Texture CreateTextureFromFile(const std::filesystem::path& path, int width, int height,
                                  std::string& error) override;
    Texture CreateTextureFromPixels(int width, int height,
                                    std::span<const std::uint8_t> rgba) override;
    Texture CreateTextTexture(const TextStyle& style, std::string_view text) override;
    Vec2 MeasureText(const TextStyle& style, std::string_view text) override;
    void FreeTexture(Texture texture) override;
    bool IsLive(Texture texture) const override;
    std::size_t LiveTextureCount() const override;
    const std::string& LastError() const override;

    bool IsSoftware() const;
    // For measuring our overhead against plain SDL calls.
    SDL_Renderer* NativeRenderer() const;
    // Null for a picture file not drawn yet.
    SDL_Texture* NativeTexture(Texture texture) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
