#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace eng {

// Which of SDL's renderers draws the window.
enum class WindowRendererKind : std::uint8_t {
    Accelerated,  // SDL's GL renderer, on the graphics card
    Software,     // SDL's software renderer into a shared-memory window surface
    UsersDriver,  // the one SDL_RENDER_DRIVER names: SDL picks it, nothing of ours is changed
};

// Without a graphics card GL is itself a software rasteriser (Mesa's llvmpipe): loading it and
// its LLVM takes most of the window's start, and every frame then goes through a GL texture
// upload and a shader on the processor. SDL's own software renderer draws the same picture
// straight into a shared-memory window surface (with SDL_FRAMEBUFFER_ACCELERATION off, which
// would otherwise put that surface back on a GL texture), starts in a millisecond and spends
// about half the processor time a frame. With a card the accelerated renderer stays.
class WindowRendererChoice {
public:
    // The choice for a machine with or without a graphics card, `usersDriver` being what
    // SDL_RENDER_DRIVER holds (empty when it is not set).
    static WindowRendererKind For(bool graphicsCard, std::string_view usersDriver);

    // Whether `devices` (the system's /dev) holds a device a GL driver renders through: a DRM
    // render node (dri/renderD*), which every Mesa hardware driver needs, or NVIDIA's own
    // (nvidia*). A display-only DRM device (dri/card* alone, as a virtual machine's or a
    // server's framebuffer has) leaves GL in software, so it does not count. Outside Linux
    // (desktop) there is no such folder to look at: there is always a card.
    static bool GraphicsCardIn(const std::filesystem::path& devices);
    static bool GraphicsCard() { return GraphicsCardIn("/dev"); }
};

}  // namespace eng
