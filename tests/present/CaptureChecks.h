#pragma once

// Looks at a captured picture of the demo through the canvas: boxes in canvas pixels
// (1080 x 1920, origin bottom-left) map onto the picture at whatever size it was taken.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>

#include "engine/ui/UiTypes.h"
#include "tests/present/DemoScene.h"
#include "tests/render/PngImage.h"

namespace eng::demo {

using test::PngImage;
using test::Rgba;

// Where the demo's captures go, to be looked at: /tmp/present-NAME.png on this system.
inline std::string CapturePath(const std::string& name) {
    return ::testing::TempDir() + "present-" + name + ".png";
}

struct PictureBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::size_t Area() const { return static_cast<std::size_t>(x1 - x0) * (y1 - y0); }
};

inline PictureBox OnPicture(const PngImage& png, const UiBox& canvas) {
    const float sx = static_cast<float>(png.width) / 1080.0f;
    const float sy = static_cast<float>(png.height) / 1920.0f;
    PictureBox box;
    box.x0 = std::clamp(static_cast<int>(canvas.min.x * sx), 0, png.width);
    box.x1 = std::clamp(static_cast<int>(canvas.max.x * sx), 0, png.width);
    box.y0 = std::clamp(static_cast<int>((1920.0f - canvas.max.y) * sy), 0, png.height);
    box.y1 = std::clamp(static_cast<int>((1920.0f - canvas.min.y) * sy), 0, png.height);
    return box;
}

template <class Visit>
void ForEachPixel(const PngImage& png, const UiBox& canvas, Visit visit) {
    const PictureBox box = OnPicture(png, canvas);
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            visit(png.At(x, y), x, y);
        }
    }
}

inline std::size_t ColoursIn(const PngImage& png, const UiBox& canvas) {
    const PictureBox box = OnPicture(png, canvas);
    return png.ColoursIn(box.x0, box.y0, box.x1, box.y1);
}

inline float MeanBrightness(const PngImage& png, const UiBox& canvas) {
    double sum = 0.0;
    std::size_t n = 0;
    ForEachPixel(png, canvas, [&](Rgba p, int, int) {
        sum += (p.r + p.g + p.b) / 3.0;
        ++n;
    });
    return n == 0 ? 0.0f : static_cast<float>(sum / static_cast<double>(n));
}

// The share of the box's pixels within `tolerance` of the colour on every channel.
inline float ShareNear(const PngImage& png, const UiBox& canvas, Rgba colour, int tolerance) {
    std::size_t near = 0;
    std::size_t n = 0;
    ForEachPixel(png, canvas, [&](Rgba p, int, int) {
        near += std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
                        std::abs(p.b - colour.b) <= tolerance
                    ? 1
                    : 0;
        ++n;
    });
    return n == 0 ? 0.0f : static_cast<float>(near) / static_cast<float>(n);
}

// The share of the box's pixels that differ between two pictures of one size.
inline float ShareChanged(const PngImage& a, const PngImage& b, const UiBox& canvas) {
    std::size_t changed = 0;
    std::size_t n = 0;
    ForEachPixel(a, canvas, [&](Rgba p, int x, int y) {
        changed += p.Key() != b.At(x, y).Key() ? 1 : 0;
        ++n;
    });
    return n == 0 ? 0.0f : static_cast<float>(changed) / static_cast<float>(n);
}

// The title's glyph colour, as the capture shows it.
constexpr Rgba kTitleGold{255, 219, 82, 255};

// A picture of the demo that shows it: many colours, the title's glyphs and outline in the title
// box, the status line's glyphs in its box.
inline void ExpectDemoContent(const PngImage& png) {
    ASSERT_GT(png.width, 0) << "no picture";
    EXPECT_GT(png.Colours(), 200u) << "the picture is (nearly) one flat colour";
    EXPECT_GT(ColoursIn(png, DemoLayout::kTitle), 20u);
    EXPECT_GT(ShareNear(png, DemoLayout::kTitle, kTitleGold, 12), 0.05f)
        << "the title's glyphs are missing";
    EXPECT_GT(ShareNear(png, DemoLayout::kStatus, Rgba{255, 255, 255, 255}, 12), 0.02f)
        << "the status line's glyphs are missing";
}

}  // namespace eng::demo
