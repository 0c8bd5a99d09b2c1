/*
 * Holds finished pictures in memory, then saves them as PNG files with a JSON manifest describing
 * them. Adding touches no disk; write saves the pictures first and the manifest last, stopping at
 * the first failure and leaving earlier files in place. The manifest is built afresh from the
 * entries on each call.
 */
#include "tools/artgen/SpriteSet.h"

#include <cmath>
#include <cstdio>
#include <system_error>

#include "tools/artgen/PngFile.h"

namespace rimblade::artgen {

// Names are not checked for duplicates: find returns the first match, while in the manifest and on
// disk the last one replaces the others.
void SpriteSet::add(std::string name, Canvas canvas, SpriteMeta meta) {
    entries_.push_back(Entry{std::move(name), std::move(canvas), std::move(meta)});
}

// The pointer refers into the vector, so a later add may invalidate it.
const SpriteSet::Entry* SpriteSet::find(const std::string& name) const {
    for (const Entry& e : entries_) {
        if (e.name == name) {
            return &e;
        }
    }
    return nullptr;
}

nlohmann::json SpriteSet::manifest() const {
    nlohmann::json sprites = nlohmann::json::object();
    for (const Entry& e : entries_) {
        // Starting from the extra data lets the fixed keys below override any of the same name. It
        // has to be a JSON object or null, because string keys throw on other types.
        nlohmann::json s = e.meta.extra;
        s["file"] = e.name + ".png";
        s["width"] = e.canvas.width();
        s["height"] = e.canvas.height();
        s["pivot"] = {manifestNumber(e.meta.pivot.x), manifestNumber(e.meta.pivot.y)};
        s["pixels_per_unit"] = manifestNumber(e.meta.pixelsPerUnit);
        s["kind"] = e.meta.kind;
        sprites[e.name] = std::move(s);
    }
    return {
        {"version", 1},
        {"generator", "rimblade_artgen"},
        {"pivot_origin", "bottom-left: pivot x counts from the left edge, y from the bottom edge"},
        {"world",
         "pixels_per_unit 192 = reference scale (10 units = 1920 px); offsets in units, "
         "y up"},
        {"sprites", std::move(sprites)},
    };
}

bool SpriteSet::write(const std::filesystem::path& folder, std::string& error) const {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = folder.string() + ": " + ec.message();
        return false;
    }
    for (const Entry& e : entries_) {
        const std::filesystem::path path = folder / (e.name + ".png");
        if (!PngFile::write(path, e.canvas.width(), e.canvas.height(), e.canvas.rgba8(), error)) {
            error = path.string() + ": " + error;
            return false;
        }
    }
    const std::filesystem::path manifestPath = folder / "manifest.json";
    std::FILE* file = std::fopen(manifestPath.string().c_str(), "wb");
    if (file == nullptr) {
        error = manifestPath.string() + ": cannot open for writing";
        return false;
    }
    const std::string text = manifest().dump(2) + "\n";
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Closing happens even after a short write, and its result counts because buffered bytes may
    // only reach the disk here.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = manifestPath.string() + ": write failed";
        return false;
    }
    return true;
}

}  // namespace rimblade::artgen
