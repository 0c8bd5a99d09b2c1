#include "platform/headless/RecordingRenderer.h"

#include <utility>

namespace eng {

RecordingRenderer::RecordingRenderer(int width, int height, const SdlRendererOptions& options)
    : width_(width),
      height_(height),
      raster_(std::make_unique<SdlRenderer>(width, height, options)) {
    building_.Reserve(1024);
    lastFrame_.Reserve(1024);
}

RecordingRenderer::~RecordingRenderer() = default;

const std::string& RecordingRenderer::LastError() const {
    return error_.empty() ? raster_->LastError() : error_;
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
        PendingCapture request = std::move(*capture_);
        capture_.reset();
        Rasterise(std::move(request));
    }
}

void RecordingRenderer::RequestCapture(std::string path, float scale, CaptureDone done) {
    capture_ = PendingCapture{std::move(path), scale, std::move(done)};
}

void RecordingRenderer::Rasterise(PendingCapture request) {
    translated_.Clear();
    translated_.SetCamera(lastFrame_.GetCamera());
    for (DrawCommand command : lastFrame_.Commands()) {
        if (command.texture.Valid()) {
            command.texture = Materialise(command.texture);
            if (!command.texture.Valid()) {
                continue;
            }
        }
        translated_.Add(command);
    }
    raster_->BeginFrame(lastClear_);
    raster_->Submit(translated_);
    raster_->RequestCapture(std::move(request.path), request.scale, std::move(request.done));
    raster_->EndFrame();
    ++rasterised_;
}

RecordingRenderer::Slot* RecordingRenderer::Find(Texture handle) {
    if (handle.id == 0 || handle.id > slots_.size()) {
        return nullptr;
    }
    Slot& slot = slots_[handle.id - 1];
    return slot.live && slot.generation == handle.generation ? &slot : nullptr;
}

const RecordingRenderer::Slot* RecordingRenderer::Find(Texture handle) const {
    return const_cast<RecordingRenderer*>(this)->Find(handle);
}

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
    if (slot->isText && !slot->inner.Valid()) {
        slot->inner = raster_->CreateTextTexture(slot->style, slot->text);
    }
    return slot->inner;
}

Texture RecordingRenderer::CreateTextureFromImage(std::span<const std::uint8_t> bytes) {
    error_.clear();
    const Texture inner = raster_->CreateTextureFromImage(bytes);
    return inner.Valid() ? Adopt(inner, inner.width, inner.height) : Texture{};
}

Texture RecordingRenderer::CreateTextureFromPixels(int width, int height,
                                                   std::span<const std::uint8_t> rgba) {
    error_.clear();
    const Texture inner = raster_->CreateTextureFromPixels(width, height, rgba);
    return inner.Valid() ? Adopt(inner, width, height) : Texture{};
}

Texture RecordingRenderer::CreateTextTexture(const TextStyle& style, std::string_view text) {
    error_.clear();
    const Vec2 size = raster_->MeasureText(style, text);
    if (size.x <= 0.0f || size.y <= 0.0f) {
        if (!text.empty()) {
            error_ = "cannot lay out text: " + raster_->LastError();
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
    return raster_->MeasureText(style, text);
}

void RecordingRenderer::FreeTexture(Texture texture) {
    Slot* slot = Find(texture);
    if (slot == nullptr) {
        return;
    }
    if (slot->inner.Valid()) {
        raster_->FreeTexture(slot->inner);
    }
    slot->inner = Texture{};
    slot->live = false;
    slot->text.clear();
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
