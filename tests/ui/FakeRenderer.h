/*
 * Implements the renderer interface without drawing: it records the latest frame's commands and
 * hands out texture records with no pixels behind them. BeginFrame empties the record and Submit
 * fills it, so a frame that submits nothing reads as empty. Created textures stay in a table until
 * they are freed, which is what the live count and IsLive go by.
 */
#pragma once

// A renderer that draws nothing and keeps count of its textures, for the UI and effects suites.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/IRenderer.h"

namespace eng::test {

class FakeRenderer final : public IRenderer {
public:
    Letterbox Output() const override { return Letterbox(1080, 1920); }
    void BeginFrame(Color) override { submitted.clear(); }
    void Submit(const DrawList& list) override {
        // Replaces the record and doesn't add to it, so after several submits in one frame just
        // the last list is left.
        submitted.assign(list.Commands().begin(), list.Commands().end());
    }
    void EndFrame() override { ++frames; }
    // The completion callback is dropped and never runs.
    void RequestCapture(std::string, float, CaptureDone) override {}

    Texture CreateTextureFromImage(std::span<const std::uint8_t>) override { return Make(64, 64); }
    Texture CreateTextureFromPixels(int width, int height, std::span<const std::uint8_t>) override {
        return Make(width, height);
    }
    Texture CreateTextTexture(const TextStyle& style, std::string_view text) override {
        // Empty text gets a default texture that is neither stored nor counted as a render.
        if (text.empty()) {
            return Texture{};
        }
        ++textRenders;
        lastTextStyle = style;
        const Vec2 size = MeasureText(style, text);
        return Make(static_cast<int>(size.x), static_cast<int>(size.y));
    }
    Vec2 MeasureText(const TextStyle& style, std::string_view text) override {
        // Half the style size for each byte of text: 10 bytes at size 40 measure 200 x 40.
        return Vec2{static_cast<float>(text.size()) * static_cast<float>(style.size) * 0.5f,
                    static_cast<float>(style.size)};
    }
    void FreeTexture(Texture texture) override {
        // Goes by id alone; freeing the same texture twice finds nothing the second time and is
        // not counted.
        if (live_.erase(texture.id) > 0) {
            ++frees;
        }
    }
    bool IsLive(Texture texture) const override {
        auto it = live_.find(texture.id);
        return it != live_.end() && it->second == texture.generation;
    }
    std::size_t LiveTextureCount() const override { return live_.size(); }
    const std::string& LastError() const override { return error_; }

    std::vector<DrawCommand> submitted;  // the latest frame, in drawing order
    int frames = 0;
    int textRenders = 0;
    int frees = 0;
    TextStyle lastTextStyle;

private:
    Texture Make(int width, int height) {
        // Ids are not reused after a free, so an old handle can't match a newer texture.
        const std::uint32_t id = nextId_++;
        live_[id] = 1;
        return Texture{id, 1, width, height};
    }

    std::unordered_map<std::uint32_t, std::uint32_t> live_;
    std::uint32_t nextId_ = 1;
    std::string error_;
};

}  // namespace eng::test
