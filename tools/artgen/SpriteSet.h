#pragma once

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/artgen/Canvas.h"

namespace rimblade::artgen {

// World sprites are drawn at the UI's reference scale: the view is 10 units and 1920 reference
// pixels tall, so one unit is 192 pixels and a sprite shows pixel for pixel on a 1080x1920 screen.
inline constexpr float kPixelsPerUnit = 192.0f;

// A number for the manifest, rounded to 4 decimals so it reads well and never differs in the
// last float digit.
inline double manifestNumber(float v) {
    return std::round(static_cast<double>(v) * 10000.0) / 10000.0;
}

// How the game should place a picture: its pivot (0..1 from the left and from the bottom, as the
// renderer's sprites count it), its scale and what family it belongs to.
struct SpriteMeta {
    std::string kind;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = kPixelsPerUnit;
    nlohmann::json extra = nlohmann::json::object();
};

// Every picture of one run of the generator, by name, in the order they were drawn.
class SpriteSet {
public:
    struct Entry {
        std::string name;
        Canvas canvas;
        SpriteMeta meta;
    };

    void add(std::string name, Canvas canvas, SpriteMeta meta);
    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* find(const std::string& name) const;

    // The manifest: one object per sprite under "sprites", keyed by name.
    nlohmann::json manifest() const;
    // Writes NAME.png for every sprite and manifest.json into `folder` (created if missing).
    // Returns false with a reason in `error` when a file cannot be written.
    bool write(const std::filesystem::path& folder, std::string& error) const;

private:
    std::vector<Entry> entries_;
};

}  // namespace rimblade::artgen
