#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/FolderLock.h"
#include "engine/render/QuadGeometry.h"
#include "engine/render/RenderError.h"
#include "engine/render/TextureFile.h"
#include "platform/sdl/PictureDecoder.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/WindowRendererChoice.h"

#ifndef RIMBLADE_FONT_FILE
#define RIMBLADE_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
#endif

namespace eng {

std::string SdlRendererOptions::FontPath() const {
    return fontPath.empty() ? BundledFontPath() : fontPath;
}

std::string BundledFontPath() {
    std::error_code ignored;
    if (std::filesystem::exists(RIMBLADE_FONT_FILE, ignored)) {
        return RIMBLADE_FONT_FILE;
    }
    // A build moved away from its folder still finds the system's copy of the same font.
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

namespace {

// An SDL stream that grows a byte vector, so a picture is encoded whole in memory before any of
// it reaches a file.
struct GrowingBytes {
    std::vector<std::uint8_t> bytes;
    std::size_t at = 0;
};

Sint64 BytesSize(SDL_RWops* stream) {
    return static_cast<Sint64>(
        static_cast<GrowingBytes*>(stream->hidden.unknown.data1)->bytes.size());
}

Sint64 BytesSeek(SDL_RWops* stream, Sint64 offset, int whence) {
    auto* out = static_cast<GrowingBytes*>(stream->hidden.unknown.data1);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(out->at)
                                                : static_cast<Sint64>(out->bytes.size());
    if (base + offset < 0) {
        return -1;
    }
    out->at = static_cast<std::size_t>(base + offset);
    return base + offset;
}

std::size_t BytesRead(SDL_RWops* /*stream*/, void* /*into*/, std::size_t /*size*/,
                      std::size_t /*count*/) {
    return 0;
}

std::size_t BytesWrite(SDL_RWops* stream, const void* from, std::size_t size, std::size_t count) {
    auto* out = static_cast<GrowingBytes*>(stream->hidden.unknown.data1);
    const std::size_t length = size * count;
    if (out->bytes.size() < out->at + length) {
        out->bytes.resize(out->at + length);
    }
    std::memcpy(out->bytes.data() + out->at, from, length);
    out->at += length;
    return count;
}

int BytesClose(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

std::optional<std::vector<std::uint8_t>> EncodePng(SDL_Surface* picture, std::string& error) {
    GrowingBytes out;
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        error = std::string("cannot encode the picture: ") + SDL_GetError();
        return std::nullopt;
    }
    stream->size = BytesSize;
    stream->seek = BytesSeek;
    stream->read = BytesRead;
    stream->write = BytesWrite;
    stream->close = BytesClose;
    stream->hidden.unknown.data1 = &out;
    if (IMG_SavePNG_RW(picture, stream, /*freedst=*/1) != 0) {
        error = std::string("cannot encode the picture: ") + IMG_GetError();
        return std::nullopt;
    }
    return std::move(out.bytes);
}

bool WriteAllTo(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Writes `bytes` to `path` and makes them durable; false with `error` set when it cannot.
bool WriteDurably(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                  std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && WriteAllTo(fd, bytes) && ::fsync(fd) == 0;
    if (fd >= 0) {
        ok = ::close(fd) == 0 && ok;
    }
    if (!ok) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
    }
    return ok;
}

bool SyncFolderOf(const std::filesystem::path& path, std::string& error) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    if (!ok) {
        error = "cannot sync " + folder.string() + ": " + std::strerror(errno);
    }
    return ok;
}

// Encodes the picture, writes it to a temporary file beside `path`, makes it durable and
// renames it over `path`, so a stop at any moment leaves either the previous picture or the new
// one whole. The temporary file has one fixed name and is removed when any step fails, so none
// pile up; games sharing the folder take turns with it.
bool SavePngReplacing(SDL_Surface* picture, const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    const std::optional<std::vector<std::uint8_t>> png = EncodePng(picture, error);
    if (!png) {
        return false;
    }
    const fs::path target(path);
    fs::path temp = target;
    temp += ".tmp";
    // Another game on the same folder may be saving its picture through the same file.
    const FolderLock lock(target.parent_path().empty() ? fs::path(".") : target.parent_path());
    bool ok = WriteDurably(temp, *png, error);
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        error = "cannot rename " + temp.string() + ": " + std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    return SyncFolderOf(target, error);
}

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(const Color& c) {
    return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

SDL_Rect ToSdl(const PixelRect& r) {
    return SDL_Rect{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
                    static_cast<int>(r.h)};
}

// A texture, or a picture file of a known size not decoded yet (`pending`); a file that could
// not be drawn stays live without a texture until it is freed.
struct TextureSlot {
    SDL_Texture* texture = nullptr;
    std::uint32_t generation = 0;
    bool live = false;
    bool pending = false;
    int width = 0;
    int height = 0;
    std::string file;                // the picture file, for the reason when it cannot be drawn
    std::optional<SDL_Color> plain;  // the one colour of a small picture that has only one
};

// The most pixels of a picture looked at for one plain colour.
constexpr std::size_t kLargestPlain = 16 * 16;

// The one colour of every pixel of a small picture (the game's plain white square that panels
// and fades tint), or none: a bigger picture is not looked at.
std::optional<SDL_Color> PlainColour(const std::uint8_t* rgba, std::size_t pixels) {
    if (pixels == 0 || pixels > kLargestPlain) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < pixels; ++i) {
        if (std::memcmp(rgba, rgba + i * 4, 4) != 0) {
            return std::nullopt;
        }
    }
    return SDL_Color{rgba[0], rgba[1], rgba[2], rgba[3]};
}

std::optional<SDL_Color> PlainColour(SDL_Surface* picture) {
    if (picture == nullptr ||
        static_cast<std::size_t>(picture->w) * static_cast<std::size_t>(picture->h) >
            kLargestPlain) {
        return std::nullopt;
    }
    const SdlSurface rgba(SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0));
    if (rgba == nullptr || rgba->pitch != rgba->w * 4) {
        return std::nullopt;
    }
    return PlainColour(static_cast<const std::uint8_t*>(rgba->pixels),
                       static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
}

// Whether a quad stands square on the screen: its sides along the screen's axes.
bool StandsSquare(const ScreenQuad& quad) {
    const Vec2* c = quad.corner;
    return (c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x) ||
           (c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y);
}

Uint8 Times(Uint8 a, Uint8 b) {
    return static_cast<Uint8>((a * b + 127) / 255);
}

// Threads that decode the pictures a frame shows for the first time.
constexpr unsigned kDecodeThreads = 4;

std::uint64_t DecoderKey(Texture handle) {
    return (std::uint64_t{handle.id} << 32) | handle.generation;
}

// SDL's software renderer (2.26) turns two triangles that form a screen-aligned rectangle into
// a plain copy, and gets it wrong when the texture is turned a quarter: it draws the picture
// unturned. Moving one corner by a thousandth of a pixel keeps such quads on the triangle path.
void AvoidSoftwareQuarterTurnCopy(ScreenQuad& quad) {
    const bool turnedQuarter = quad.corner[0].x == quad.corner[1].x;
    if (turnedQuarter) {
        quad.corner[1].x += 1e-3f;
    }
}

// The two triangles of a quad (corners counter-clockwise from the sprite's bottom-left), cut
// along one diagonal or the other. SDL's software renderer (2.26) recognises a rectangle in a
// quad standing square on the screen only when its triangles share the diagonal from corner 1
// to corner 3; along the other one it rasterises both triangles.
constexpr int kTrianglesAcross02[6] = {0, 1, 2, 0, 2, 3};
constexpr int kTrianglesAcross13[6] = {0, 1, 3, 1, 2, 3};

// The window's renderer: SDL's software one where the machine has no graphics card (a user's
// SDL_RENDER_DRIVER left to SDL), else the accelerated one; software when that fails.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, const SdlRendererOptions& options) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const WindowRendererKind kind =
        options.software ? WindowRendererKind::Software
                         : WindowRendererChoice::For(WindowRendererChoice::GraphicsCard(),
                                                     asked != nullptr ? asked : "");
    if (kind != WindowRendererKind::Software) {
        const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        if (SDL_Renderer* renderer =
                SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync)) {
            return renderer;
        }
    }
    // The window surface in shared memory rather than on a GL texture, which would bring GL
    // back into every frame; a value the user set still wins.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The picture files of `folder`, in name order; none when it cannot be read.
std::vector<std::filesystem::path> PictureFilesOf(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().extension() == ".png") {
            files.push_back(entry->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct PendingCapture {
    std::string path;
    float scale = 1.0f;
    CaptureDone done;
};

}  // namespace

struct SdlRenderer::Impl {
    SDL_Renderer* renderer = nullptr;
    SdlSurface target;  // the offscreen picture, when there is no window
    SdlRendererOptions options;
    SdlText text;
    std::vector<TextureSlot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* batchTexture = nullptr;
    bool software = false;
    Letterbox letterbox;
    std::optional<PendingCapture> capture;
    std::string error;
    PictureDecoder decoder;
    std::vector<std::uint64_t> newPictures;  // of the frame being drawn, not decoded yet
    bool pictureFailed = false;              // a picture of this frame could not be drawn

    explicit Impl(const SdlRendererOptions& o) : options(o), text(o.FontPath()) {
        vertices.reserve(std::size_t{4} * 512);
        indices.reserve(std::size_t{6} * 512);
    }

    ~Impl() {
        for (TextureSlot& slot : slots) {
            if (slot.texture != nullptr) {
                SDL_DestroyTexture(slot.texture);
            }
        }
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
    }

    Texture Store(SDL_Texture* texture);
    std::uint32_t TakeSlot();
    SDL_Texture* Find(Texture handle) const;
    TextureSlot* FindSlot(Texture handle);
    SDL_Texture* Resolve(Texture handle);
    void DecodeNewPictures(const DrawList& list);
    void Fail(std::string what) { error = std::move(what) + ": " + SDL_GetError(); }
    void AddQuad(const DrawCommand& command, const ScreenMapping& mapping);
    void FillSquare(const ScreenQuad& quad, SDL_Color colour);
    void Flush();
    void SaveCapture();
    SdlSurface ReadPicture();
};

std::uint32_t SdlRenderer::Impl::TakeSlot() {
    if (!freeSlots.empty()) {
        const std::uint32_t index = freeSlots.back();
        freeSlots.pop_back();
        return index;
    }
    slots.emplace_back();
    return static_cast<std::uint32_t>(slots.size() - 1);
}

Texture SdlRenderer::Impl::Store(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const std::uint32_t index = TakeSlot();
    TextureSlot& slot = slots[index];
    slot.texture = texture;
    slot.live = true;
    slot.pending = false;
    slot.plain.reset();
    ++slot.generation;
    ++live;
    Texture handle;
    handle.id = index + 1;
    handle.generation = slot.generation;
    SDL_QueryTexture(texture, nullptr, nullptr, &handle.width, &handle.height);
    return handle;
}

SDL_Texture* SdlRenderer::Impl::Find(Texture handle) const {
    if (handle.id == 0 || handle.id > slots.size()) {
        return nullptr;
    }
    const TextureSlot& slot = slots[handle.id - 1];
    return slot.generation == handle.generation ? slot.texture : nullptr;
}

TextureSlot* SdlRenderer::Impl::FindSlot(Texture handle) {
    if (handle.id == 0 || handle.id > slots.size()) {
        return nullptr;
    }
    TextureSlot& slot = slots[handle.id - 1];
    return slot.generation == handle.generation && slot.live ? &slot : nullptr;
}

// The texture to draw for a handle: a picture file is decoded (or taken from the worker) and
// uploaded the first time. A file that cannot be drawn is not tried again.
SDL_Texture* SdlRenderer::Impl::Resolve(Texture handle) {
    TextureSlot* slot = FindSlot(handle);
    if (slot == nullptr || !slot->pending) {
        return slot != nullptr ? slot->texture : nullptr;
    }
    slot->pending = false;
    const PictureDecoder::Picture picture = decoder.Take(DecoderKey(handle));
    std::string fault = picture.error;
    if (picture.surface != nullptr) {
        fault = SizeMismatch(picture.surface->w, picture.surface->h, slot->width, slot->height);
        if (!fault.empty()) {
            fault = slot->file + ": " + fault;
        }
    }
    SDL_Texture* texture = nullptr;
    if (fault.empty()) {
        texture = SDL_CreateTextureFromSurface(renderer, picture.surface.get());
        if (texture == nullptr) {
            fault = std::string("cannot create texture: ") + SDL_GetError();
        }
    }
    if (!fault.empty()) {
        error = "a picture could not be drawn: " + fault;
        pictureFailed = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    slot->texture = texture;
    slot->plain = PlainColour(picture.surface.get());
    return texture;
}

// Pictures that a frame shows for the first time are decoded side by side before it draws.
void SdlRenderer::Impl::DecodeNewPictures(const DrawList& list) {
    newPictures.clear();
    for (const DrawCommand& command : list.Commands()) {
        const TextureSlot* slot = FindSlot(command.texture);
        if (slot != nullptr && slot->pending) {
            newPictures.push_back(DecoderKey(command.texture));
        }
    }
    if (newPictures.size() > 1) {
        decoder.DecodeNow(newPictures, kDecodeThreads);
    }
}

void SdlRenderer::Impl::Flush() {
    if (!indices.empty()) {
        SDL_RenderGeometry(renderer, batchTexture, vertices.data(),
                           static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }
    vertices.clear();
    indices.clear();
}

// A plain picture standing square is a rectangle of its colour times the tint: SDL's software
// renderer fills one several times faster than it scales and blends even a copy.
void SdlRenderer::Impl::FillSquare(const ScreenQuad& quad, SDL_Color colour) {
    Flush();
    float x0 = quad.corner[0].x;
    float x1 = x0;
    float y0 = quad.corner[0].y;
    float y1 = y0;
    for (const Vec2& corner : quad.corner) {
        x0 = std::min(x0, corner.x);
        x1 = std::max(x1, corner.x);
        y0 = std::min(y0, corner.y);
        y1 = std::max(y1, corner.y);
    }
    const SDL_FRect rect{x0, y0, x1 - x0, y1 - y0};
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRectF(renderer, &rect);
}

void SdlRenderer::Impl::AddQuad(const DrawCommand& command, const ScreenMapping& mapping) {
    SDL_Texture* texture = nullptr;
    if (command.texture.Valid()) {
        texture = Resolve(command.texture);
        if (texture == nullptr) {
            return;  // freed since the command was made, or a picture that cannot be drawn
        }
    }
    ScreenQuad quad;
    BuildScreenQuad(command, mapping, quad);
    const SDL_Color color = ToSdl(command.tint);
    const bool copied = software && options.softwareCopies;
    // The slot is looked up again only where a plain picture can become a filled rectangle.
    const TextureSlot* slot = copied && texture != nullptr ? FindSlot(command.texture) : nullptr;
    if (slot != nullptr && slot->plain && StandsSquare(quad)) {
        const SDL_Color& plain = *slot->plain;
        FillSquare(quad, SDL_Color{Times(plain.r, color.r), Times(plain.g, color.g),
                                   Times(plain.b, color.b), Times(plain.a, color.a)});
        return;
    }
    if (texture != batchTexture) {
        Flush();
        batchTexture = texture;
    }
    if (software) {
        AvoidSoftwareQuarterTurnCopy(quad);
    }
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i) {
        vertices.push_back(SDL_Vertex{SDL_FPoint{quad.corner[i].x, quad.corner[i].y}, color,
                                      SDL_FPoint{quad.uv[i].x, quad.uv[i].y}});
    }
    for (int i : copied ? kTrianglesAcross13 : kTrianglesAcross02) {
        indices.push_back(base + i);
    }
}

SdlSurface SdlRenderer::Impl::ReadPicture() {
    const SDL_Rect rect = ToSdl(letterbox.Viewport());
    SdlSurface picture(
        SDL_CreateRGBSurfaceWithFormat(0, rect.w, rect.h, 24, SDL_PIXELFORMAT_RGB24));
    if (picture == nullptr) {
        Fail("cannot create capture surface");
        return nullptr;
    }
    if (SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGB24, picture->pixels,
                             picture->pitch) != 0) {
        Fail("cannot read the frame");
        return nullptr;
    }
    const float scale = capture->scale;
    if (scale <= 0.0f || scale == 1.0f) {
        return picture;
    }
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(rect.w) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(rect.h) * scale)));
    SdlSurface scaled(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
    if (scaled == nullptr || SDL_BlitScaled(picture.get(), nullptr, scaled.get(), nullptr) != 0) {
        Fail("cannot scale the capture");
        return nullptr;
    }
    return scaled;
}

// A frame missing a picture is not captured: the capture fails with the picture's reason.
void SdlRenderer::Impl::SaveCapture() {
    PendingCapture request = std::move(*capture);
    const SdlSurface picture = pictureFailed ? nullptr : ReadPicture();
    capture.reset();
    bool ok = false;
    if (picture != nullptr) {
        ok = SavePngReplacing(picture.get(), request.path, error);
    }
    if (request.done) {
        request.done(ok, request.path);
    }
}

SdlRenderer::SdlRenderer(SDL_Window* window, const SdlRendererOptions& options)
    : impl_(std::make_unique<Impl>(options)) {
    if (!options.pictureFolder.empty()) {
        impl_->decoder.DecodeAhead(PictureFilesOf(options.pictureFolder), kDecodeThreads);
    }
    impl_->renderer = CreateWindowRenderer(window, options);
    if (impl_->renderer == nullptr) {
        throw RenderError(std::string("cannot create a renderer for the window: ") +
                          SDL_GetError());
    }
    impl_->software = IsSoftware();
}

SdlRenderer::SdlRenderer(int width, int height, const SdlRendererOptions& options)
    : impl_(std::make_unique<Impl>(options)) {
    impl_->target.reset(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height),
                                                       32, SDL_PIXELFORMAT_ARGB8888));
    if (impl_->target == nullptr) {
        throw RenderError(std::string("cannot create the offscreen picture: ") + SDL_GetError());
    }
    impl_->renderer = SDL_CreateSoftwareRenderer(impl_->target.get());
    if (impl_->renderer == nullptr) {
        throw RenderError(std::string("cannot create the software renderer: ") + SDL_GetError());
    }
    impl_->software = true;
}

SdlRenderer::~SdlRenderer() = default;

Letterbox SdlRenderer::Output() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return Letterbox(w, h);
}

void SdlRenderer::BeginFrame(Color clear) {
    Impl& m = *impl_;
    m.pictureFailed = false;
    m.letterbox = Output();
    SDL_RenderSetClipRect(m.renderer, nullptr);
    const SDL_Rect picture = ToSdl(m.letterbox.Viewport());
    // Bars only where the window is not 9:16 (the software renderer pays for every pixel).
    if (picture.w != m.letterbox.WindowWidth() || picture.h != m.letterbox.WindowHeight()) {
        const SDL_Color bars = ToSdl(m.options.barColor);
        SDL_SetRenderDrawColor(m.renderer, bars.r, bars.g, bars.b, 255);
        SDL_RenderClear(m.renderer);
    }
    const SDL_Color fill = ToSdl(clear);
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m.renderer, fill.r, fill.g, fill.b, 255);
    SDL_RenderFillRect(m.renderer, &picture);
    // Nothing is drawn over the bars.
    SDL_RenderSetClipRect(m.renderer, &picture);
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::Submit(const DrawList& list) {
    Impl& m = *impl_;
    const PixelRect& picture = m.letterbox.Viewport();
    const ScreenMapping world = MappingFor(DrawLayer::World, list.GetCamera(), picture);
    const ScreenMapping ui = MappingFor(DrawLayer::UI, list.GetCamera(), picture);
    m.batchTexture = nullptr;
    m.DecodeNewPictures(list);
    if (m.options.decodeAhead) {
        m.decoder.Start();  // the first frame has its pictures: the rest come ahead of their use
    }
    for (const DrawCommand& command : list.Commands()) {
        m.AddQuad(command, command.layer == DrawLayer::UI ? ui : world);
    }
    m.Flush();
}

void SdlRenderer::EndFrame() {
    Impl& m = *impl_;
    m.Flush();
    if (m.capture) {
        m.SaveCapture();
    }
    SDL_RenderPresent(m.renderer);
}

void SdlRenderer::RequestCapture(std::string path, float scale, CaptureDone done) {
    impl_->capture = PendingCapture{std::move(path), scale, std::move(done)};
}

Texture SdlRenderer::CreateTextureFromImage(std::span<const std::uint8_t> bytes) {
    Impl& m = *impl_;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const SdlSurface image(stream != nullptr ? IMG_Load_RW(stream, 1) : nullptr);
    if (image == nullptr) {
        m.error = std::string("cannot decode image: ") + IMG_GetError();
        return Texture{};
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m.renderer, image.get());
    if (texture == nullptr) {
        m.Fail("cannot create texture");
        return Texture{};
    }
    return m.Store(texture);
}

Texture SdlRenderer::CreateTextureFromFile(const std::filesystem::path& path, int width, int height,
                                           std::string& error) {
    Impl& m = *impl_;
    if (width <= 0 || height <= 0) {
        error = path.string() + ": no picture is " + std::to_string(width) + " x " +
                std::to_string(height);
        return Texture{};
    }
    const std::uint32_t index = m.TakeSlot();
    TextureSlot& slot = m.slots[index];
    slot.live = true;
    slot.pending = true;
    slot.width = width;
    slot.height = height;
    slot.file = path.string();
    ++slot.generation;
    ++m.live;
    Texture handle;
    handle.id = index + 1;
    handle.generation = slot.generation;
    handle.width = width;
    handle.height = height;
    m.decoder.Queue(DecoderKey(handle), path);
    return handle;
}

Texture SdlRenderer::CreateTextureFromPixels(int width, int height,
                                             std::span<const std::uint8_t> rgba) {
    Impl& m = *impl_;
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        m.error = "pixels do not match " + std::to_string(width) + " x " + std::to_string(height);
        return Texture{};
    }
    SDL_Texture* texture = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) {
        m.Fail("cannot create texture");
        return Texture{};
    }
    if (SDL_UpdateTexture(texture, nullptr, rgba.data(), width * 4) != 0) {
        m.Fail("cannot fill texture");
        SDL_DestroyTexture(texture);
        return Texture{};
    }
    const Texture handle = m.Store(texture);
    m.slots[handle.id - 1].plain = PlainColour(rgba.data(), rgba.size() / 4);
    return handle;
}

Texture SdlRenderer::CreateTextTexture(const TextStyle& style, std::string_view text) {
    Impl& m = *impl_;
    const SdlSurface surface = m.text.Render(style, text);
    if (surface == nullptr) {
        if (!text.empty()) {
            m.error = m.text.Error();
        }
        return Texture{};
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m.renderer, surface.get());
    if (texture == nullptr) {
        m.Fail("cannot create text texture");
        return Texture{};
    }
    return m.Store(texture);
}

Vec2 SdlRenderer::MeasureText(const TextStyle& style, std::string_view text) {
    return impl_->text.Measure(style, text);
}

void SdlRenderer::FreeTexture(Texture texture) {
    Impl& m = *impl_;
    TextureSlot* found = m.FindSlot(texture);
    if (found == nullptr) {
        return;
    }
    TextureSlot& slot = *found;
    if (slot.pending) {
        m.decoder.Forget(DecoderKey(texture));
    }
    if (slot.texture != nullptr) {
        SDL_DestroyTexture(slot.texture);
    }
    slot.texture = nullptr;
    slot.live = false;
    slot.pending = false;
    slot.plain.reset();
    ++slot.generation;  // any handle still around now reads as gone
    m.freeSlots.push_back(texture.id - 1);
    --m.live;
}

bool SdlRenderer::IsLive(Texture texture) const {
    return impl_->FindSlot(texture) != nullptr;
}

std::size_t SdlRenderer::LiveTextureCount() const {
    return impl_->live;
}

const std::string& SdlRenderer::LastError() const {
    return impl_->error;
}

bool SdlRenderer::IsSoftware() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(impl_->renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_Renderer* SdlRenderer::NativeRenderer() const {
    return impl_->renderer;
}

SDL_Texture* SdlRenderer::NativeTexture(Texture texture) const {
    return impl_->Find(texture);
}

}  // namespace eng
