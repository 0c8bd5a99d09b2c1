/*
 * Records the draw commands of each frame and, when a capture is pending, replays the finished
 * frame through a software renderer. Callers hold handles to slots of this class, not to the
 * software renderer's textures, and a slot may have no inner texture until a capture shows it.
 * Submit fills building_, EndFrame swaps it into lastFrame_, and Rasterise copies that list with
 * valid handles exchanged for their inner textures before drawing it. The texture calls and the
 * capture path share raster_ and the slots, and an inner texture exists only once raster_ does.
 */
#include "platform/headless/RecordingRenderer.h"

#include <utility>

#include "engine/render/RenderError.h"
#include "engine/render/TextureFile.h"

namespace eng {

namespace {

// Both sides are widened before multiplying, so the product is not computed in int. 540 x 960
// gives 2,073,600 bytes at 4 per pixel.
std::size_t PixelBytes(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace

RecordingRenderer::RecordingRenderer(int width, int height, const SdlRendererOptions& options,
                                     std::size_t decodedBudgetBytes)
    : width_(width),
      height_(height),
      options_(options),
      text_(options.FontPath()),
      decodedBudget_(decodedBudgetBytes) {
    building_.Reserve(1024);
    lastFrame_.Reserve(1024);
}

RecordingRenderer::~RecordingRenderer() = default;

// An error of this class hides the software renderer's, which is why the calls that create
// textures clear error_ first.
const std::string& RecordingRenderer::LastError() const {
    return error_.empty() && raster_ ? raster_->LastError() : error_;
}

SdlRenderer* RecordingRenderer::Raster() {
    if (!raster_) {
        try {
            raster_ = std::make_unique<SdlRenderer>(width_, height_, options_);
        } catch (const RenderError& failure) {
            error_ = failure.what();
        }
    }
    return raster_.get();
}

void RecordingRenderer::BeginFrame(Color clear) {
    building_.Clear();
    clear_ = clear;
}

void RecordingRenderer::Submit(const DrawList& list) {
    building_.SetCamera(list.GetCamera());
    for (const DrawCommand& command : list.Commands()) {
        building_.Add(command);
    }
}

void RecordingRenderer::EndFrame() {
    std::swap(building_, lastFrame_);
    building_.Clear();
    lastClear_ = clear_;
    ++frames_;
    if (capture_) {
        // The request is taken out of capture_ before drawing, so a done callback that asks for
        // another capture does not have its request wiped.
        PendingCapture request = std::move(*capture_);
        capture_.reset();
        Rasterise(std::move(request));
    }
}

void RecordingRenderer::RequestCapture(std::string path, float scale, CaptureDone done) {
    capture_ = PendingCapture{std::move(path), scale, std::move(done)};
}

// Only this frame's pictures are decoded, and a picture file that cannot be read fails the
// capture rather than leaving a hole in it.
void RecordingRenderer::Rasterise(PendingCapture request) {
    // Counted before anything is materialised, because Materialise stamps slots with this number
    // and KeepWithinBudget spares the slots that carry it.
    ++captures_;
    decodeError_.clear();
    SdlRenderer* raster = Raster();
    if (raster == nullptr) {
        error_ = "cannot capture " + request.path + ": " + error_;
        if (request.done) {
            request.done(false, request.path);
        }
        return;
    }
    translated_.Clear();
    translated_.SetCamera(lastFrame_.GetCamera());
    // Each command is copied, so lastFrame_ keeps the handles its readers know and only
    // translated_ holds inner ones.
    for (DrawCommand command : lastFrame_.Commands()) {
        if (command.texture.Valid()) {
            command.texture = Materialise(command.texture);
            if (!command.texture.Valid()) {
                continue;
            }
        }
        translated_.Add(command);
    }
    // The loop runs to its end even after a failure, so pictures decoded along the way still
    // count, and the budget is applied on this path too.
    if (!decodeError_.empty()) {
        error_ = "cannot capture " + request.path + ": " + decodeError_;
        KeepWithinBudget();
        if (request.done) {
            request.done(false, request.path);
        }
        return;
    }
    raster->BeginFrame(lastClear_);
    raster->Submit(translated_);
    raster->RequestCapture(std::move(request.path), request.scale, std::move(request.done));
    raster->EndFrame();
    ++rasterised_;
    KeepWithinBudget();
}

// Needs raster_ to exist, which Rasterise has checked before it calls Materialise. The slot
// changes only on success, so a failed file is tried again at the next capture that shows it.
bool RecordingRenderer::DecodeFile(Slot& slot) {
    std::string reason;
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(slot.file, bytes, reason)) {
        decodeError_ = reason;
        return false;
    }
    const Texture inner = raster_->CreateTextureFromImage(bytes);
    if (!inner.Valid()) {
        decodeError_ = slot.file.string() + ": " + raster_->LastError();
        return false;
    }
    const std::string mismatch = SizeMismatch(inner.width, inner.height, slot.width, slot.height);
    if (!mismatch.empty()) {
        raster_->FreeTexture(inner);
        decodeError_ = slot.file.string() + ": " + mismatch;
        return false;
    }
    slot.inner = inner;
    decodedBytes_ += PixelBytes(slot.width, slot.height);
    ++decodedPictures_;
    return true;
}

// The slot keeps its file here, so unless FreeTexture goes on to end it, the next capture that
// shows it decodes the file again. The size subtracted is the one DecodeFile added.
void RecordingRenderer::LetGoOfFile(Slot& slot) {
    raster_->FreeTexture(slot.inner);
    slot.inner = Texture{};
    decodedBytes_ -= PixelBytes(slot.width, slot.height);
}

// Lets go of the decoded picture files shown longest ago until the rest fit the budget; those
// of the latest capture stay even when they alone pass it.
void RecordingRenderer::KeepWithinBudget() {
    // With the default budget of 12,582,912 bytes, three 1024 x 1024 pictures of 4,194,304 bytes
    // fit exactly; a fourth makes the total 16,777,216 and an older picture goes.
    while (decodedBytes_ > decodedBudget_) {
        Slot* oldest = nullptr;
        for (Slot& slot : slots_) {
            const bool decodedFile = slot.live && !slot.file.empty() && slot.inner.Valid();
            if (decodedFile && slot.lastShown < captures_ &&
                (oldest == nullptr || slot.lastShown < oldest->lastShown)) {
                oldest = &slot;
            }
        }
        if (oldest == nullptr) {
            return;
        }
        LetGoOfFile(*oldest);
    }
}

RecordingRenderer::Slot* RecordingRenderer::Find(Texture handle) {
    // Ids start at 1, so 0 means no texture and id 1 is slots_[0].
    if (handle.id == 0 || handle.id > slots_.size()) {
        return nullptr;
    }
    Slot& slot = slots_[handle.id - 1];
    return slot.live && slot.generation == handle.generation ? &slot : nullptr;
}

const RecordingRenderer::Slot* RecordingRenderer::Find(Texture handle) const {
    return const_cast<RecordingRenderer*>(this)->Find(handle);
}

// Reuses the last freed slot or grows slots_, which can move the slots, so no Slot pointer may be
// held across this call. The generation goes up here and in FreeTexture: a first handle has 1,
// freeing makes it 2 and reuse 3, so the old handle no longer matches in Find.
Texture RecordingRenderer::Adopt(Texture inner, int width, int height) {
    std::uint32_t index = 0;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.inner = inner;
    slot.live = true;
    slot.isText = false;
    slot.text.clear();
    slot.file.clear();
    slot.width = width;
    slot.height = height;
    slot.lastShown = 0;
    ++slot.generation;
    ++live_;
    Texture handle;
    handle.id = index + 1;
    handle.generation = slot.generation;
    handle.width = width;
    handle.height = height;
    return handle;
}

Texture RecordingRenderer::Materialise(Texture handle) {
    Slot* slot = Find(handle);
    if (slot == nullptr) {
        return Texture{};
    }
    slot->lastShown = captures_;
    if (slot->isText && !slot->inner.Valid()) {
        slot->inner = raster_->CreateTextTexture(slot->style, slot->text);
    }
    // A file failure leaves its reason in decodeError_, which makes Rasterise give up the capture.
    if (!slot->file.empty() && !slot->inner.Valid() && !DecodeFile(*slot)) {
        return Texture{};
    }
    return slot->inner;
}

Texture RecordingRenderer::CreateTextureFromImage(std::span<const std::uint8_t> bytes) {
    error_.clear();
    SdlRenderer* raster = Raster();
    if (raster == nullptr) {
        return Texture{};
    }
    const Texture inner = raster->CreateTextureFromImage(bytes);
    if (!inner.Valid()) {
        return Texture{};
    }
    ++decodedPictures_;
    // The slot has no file to read again, so KeepWithinBudget passes it over and it stays decoded
    // until freed.
    return Adopt(inner, inner.width, inner.height);
}

Texture RecordingRenderer::CreateTextureFromFile(const std::filesystem::path& path, int width,
                                                 int height, std::string& error) {
    error_.clear();
    if (width <= 0 || height <= 0) {
        error = path.string() + ": no picture is " + std::to_string(width) + " x " +
                std::to_string(height);
        return Texture{};
    }
    const Texture handle = Adopt(Texture{}, width, height);
    // Set after Adopt, which clears the field. The file is not opened here, so an unreadable one
    // shows up only at a capture.
    slots_[handle.id - 1].file = path;
    return handle;
}

Texture RecordingRenderer::CreateTextureFromPixels(int width, int height,
                                                   std::span<const std::uint8_t> rgba) {
    error_.clear();
    SdlRenderer* raster = Raster();
    if (raster == nullptr) {
        return Texture{};
    }
    const Texture inner = raster->CreateTextureFromPixels(width, height, rgba);
    return inner.Valid() ? Adopt(inner, width, height) : Texture{};
}

Texture RecordingRenderer::CreateTextTexture(const TextStyle& style, std::string_view text) {
    error_.clear();
    const Vec2 size = text_.Measure(style, text);
    if (size.x <= 0.0f || size.y <= 0.0f) {
        if (!text.empty()) {
            error_ = "cannot lay out text: " + text_.Error();
        }
        return Texture{};
    }
    const Texture handle = Adopt(Texture{}, static_cast<int>(size.x), static_cast<int>(size.y));
    Slot& slot = slots_[handle.id - 1];
    slot.isText = true;
    slot.style = style;
    slot.text.assign(text);
    return handle;
}

Vec2 RecordingRenderer::MeasureText(const TextStyle& style, std::string_view text) {
    return text_.Measure(style, text);
}

void RecordingRenderer::FreeTexture(Texture texture) {
    Slot* slot = Find(texture);
    if (slot == nullptr) {
        return;
    }
    if (!slot->file.empty() && slot->inner.Valid()) {
        // Goes through LetGoOfFile so that decodedBytes_ drops as well.
        LetGoOfFile(*slot);
    } else if (slot->inner.Valid()) {
        raster_->FreeTexture(slot->inner);
    }
    slot->inner = Texture{};
    slot->live = false;
    slot->text.clear();
    slot->file.clear();
    ++slot->generation;
    freeSlots_.push_back(texture.id - 1);
    --live_;
}

bool RecordingRenderer::IsLive(Texture texture) const {
    return Find(texture) != nullptr;
}

const std::string& RecordingRenderer::TextOf(Texture texture) const {
    static const std::string kNone;
    const Slot* slot = Find(texture);
    return slot != nullptr ? slot->text : kNone;
}

}  // namespace eng
