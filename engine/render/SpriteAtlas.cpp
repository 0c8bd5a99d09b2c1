#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/render/TextureFile.h"

namespace eng {

namespace {

using nlohmann::json;

// Reads the placement fields of one entry; returns "" or what is wrong with them.
std::string ReadPlacement(const json& entry, Sprite& sprite, int& width, int& height) {
    if (!entry.is_object()) {
        return "not an object";
    }
    const auto file = entry.find("file");
    if (file == entry.end() || !file->is_string() || file->get<std::string>().empty()) {
        return "missing \"file\"";
    }
    const auto w = entry.find("width");
    const auto h = entry.find("height");
    if (w == entry.end() || h == entry.end() || !w->is_number_integer() ||
        !h->is_number_integer() || w->get<int>() <= 0 || h->get<int>() <= 0) {
        return "\"width\" and \"height\" must be positive integers";
    }
    width = w->get<int>();
    height = h->get<int>();
    const auto pivot = entry.find("pivot");
    if (pivot == entry.end() || !pivot->is_array() || pivot->size() != 2 ||
        !(*pivot)[0].is_number() || !(*pivot)[1].is_number()) {
        return "\"pivot\" must be [x, y]";
    }
    sprite.pivot = Vec2{(*pivot)[0].get<float>(), (*pivot)[1].get<float>()};
    const auto ppu = entry.find("pixels_per_unit");
    if (ppu == entry.end() || !ppu->is_number() || !(ppu->get<float>() > 0.0f) ||
        !std::isfinite(ppu->get<float>())) {
        return "\"pixels_per_unit\" must be a positive number";
    }
    sprite.pixelsPerUnit = ppu->get<float>();
    return "";
}

// The picture's texture, its pixels left to the renderer to decode when first needed: the
// file's header must be a PNG's of the manifest's size. Returns "" or what is wrong.
std::string Place(IRenderer& renderer, const std::filesystem::path& file, int width, int height,
                  Sprite& sprite) {
    std::string reason;
    int fileWidth = 0;
    int fileHeight = 0;
    if (!ReadPngSize(file, fileWidth, fileHeight, reason)) {
        return reason;
    }
    if (fileWidth != width || fileHeight != height) {
        return "picture is " + std::to_string(fileWidth) + " x " + std::to_string(fileHeight) +
               ", manifest says " + std::to_string(width) + " x " + std::to_string(height);
    }
    sprite.texture = renderer.CreateTextureFromFile(file, width, height, reason);
    return sprite.texture.Valid() ? "" : reason;
}

}  // namespace

bool SpriteAtlas::Load(IRenderer& renderer, const std::filesystem::path& folder) {
    Release();
    renderer_ = &renderer;
    error_.clear();
    const std::filesystem::path manifestPath = folder / "manifest.json";
    const std::string manifestName = manifestPath.string();
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(manifestPath, bytes, error_)) {
        return false;
    }
    const json manifest = json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (manifest.is_discarded() || !manifest.is_object() || !manifest.contains("sprites") ||
        !manifest["sprites"].is_object()) {
        error_ = manifestName + ": not a manifest with a \"sprites\" object";
        return false;
    }
    for (const auto& [name, entry] : manifest["sprites"].items()) {
        Entry loaded;
        loaded.sprite.name = name;
        int width = 0;
        int height = 0;
        std::string fault = ReadPlacement(entry, loaded.sprite, width, height);
        if (fault.empty()) {
            fault = Place(renderer, folder / entry["file"].get<std::string>(), width, height,
                          loaded.sprite);
        }
        if (!fault.empty()) {
            error_ = manifestName + ": " + name + ": " + fault;
            Release();
            return false;
        }
        if (entry.contains("kind") && entry["kind"].is_string()) {
            loaded.kind = entry["kind"].get<std::string>();
        }
        entries_.emplace(name, std::move(loaded));
    }
    return true;
}

void SpriteAtlas::Release() {
    if (renderer_ != nullptr) {
        // In the order of the names, the same from one run to the next.
        for (const std::string& name : Names()) {
            renderer_->FreeTexture(entries_.find(name)->second.sprite.texture);
        }
    }
    entries_.clear();
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
    const auto found = entries_.find(name);
    return found == entries_.end() ? nullptr : &found->second.sprite;
}

const std::string& SpriteAtlas::Kind(std::string_view name) const {
    static const std::string kNone;
    const auto found = entries_.find(name);
    return found == entries_.end() ? kNone : found->second.kind;
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& [name, entry] : entries_) {
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace eng
