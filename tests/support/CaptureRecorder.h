#pragma once

#include <string>
#include <vector>

#include "engine/render/IRenderer.h"

namespace testsupport {

// A renderer that draws nothing and writes no file; it keeps the path and scale of every
// screen capture asked of it, in order.
class CaptureRecorder final : public eng::IRenderer {
public:
    struct Capture {
        std::string path;
        float scale = 1.0f;
    };

    eng::Letterbox Output() const override { return {}; }
    void BeginFrame(eng::Color) override {}
    void Submit(const eng::DrawList&) override {}
    void EndFrame() override {}
    void RequestCapture(std::string path, float scale, eng::CaptureDone) override {
        captures.push_back({std::move(path), scale});
    }
    eng::Texture CreateTextureFromImage(std::span<const std::uint8_t>) override { return {}; }
    eng::Texture CreateTextureFromPixels(int, int, std::span<const std::uint8_t>) override {
        return {};
    }
    eng::Texture CreateTextTexture(const eng::TextStyle&, std::string_view) override { return {}; }
    eng::Vec2 MeasureText(const eng::TextStyle&, std::string_view) override { return {}; }
    void FreeTexture(eng::Texture) override {}
    bool IsLive(eng::Texture) const override { return false; }
    std::size_t LiveTextureCount() const override { return 0; }
    const std::string& LastError() const override { return error_; }

    std::vector<Capture> captures;

private:
    std::string error_;
};

}  // namespace testsupport
