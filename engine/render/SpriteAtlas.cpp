#include "engine/render/SpriteAtlas.h"

#include <algorithm>

#include "engine/render/ArtManifest.h"
#include "engine/render/TextureFile.h"

namespace eng {

namespace {

// The picture's size: the manifest's, or, where the entry gives none, the one in the picture
// file's header. Returns "" or what is wrong.
std::string ReadSize(const ArtManifest::Entry& entry, const std::filesystem::path& file, int& width,
                     int& height) {
    if (entry.hasSize) {
        width = entry.width;
        height = entry.height;
        return "";
    }
    std::string reason;
    return ReadPngSize(file, width, height, reason) ? "" : reason;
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
    std::vector<ArtManifest::Entry> manifest;
    std::string faultyEntry;
    std::string fault;
    if (!ArtManifest::Read(bytes, manifest, faultyEntry, fault)) {
        error_ = manifestName + ": " + (faultyEntry.empty() ? "" : faultyEntry + ": ") + fault;
        return false;
    }
    entries_.reserve(manifest.size());
    for (ArtManifest::Entry& entry : manifest) {
        const std::filesystem::path file = folder / entry.file;
        int width = 0;
        int height = 0;
        fault = ReadSize(entry, file, width, height);
        Entry loaded;
        if (fault.empty()) {
            // The file is read only when its pixels are first needed; the renderer refuses it
            // then if it is not a picture of this size.
            loaded.sprite.texture = renderer.CreateTextureFromFile(file, width, height, fault);
        }
        if (!fault.empty()) {
            error_ = manifestName + ": " + entry.name + ": " + fault;
            Release();
            return false;
        }
        loaded.sprite.name = entry.name;
        loaded.sprite.pivot = entry.pivot;
        loaded.sprite.pixelsPerUnit = entry.pixelsPerUnit;
        loaded.kind = std::move(entry.kind);
        entries_.emplace(std::move(entry.name), std::move(loaded));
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
