/*
 * Turns the share manager's screenshot file into a texture, reading it anew on each call.
 */
#include "src/game/ScreenshotPicture.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/render/IRenderer.h"
#include "engine/render/TextureFile.h"
#include "src/share/ShareManager.h"

eng::Texture ScreenshotPicture::Load(const eng::Component& owner) {
    const Tessaro::ShareManager* share = Tessaro::ShareManager::Instance();
    auto* renderer = owner.engine().Services().Get<eng::IRenderer>();
    // These cases return without a log line; one is written only when a path was there but gave no
    // valid texture.
    if (share == nullptr || renderer == nullptr || share->ScreenshotPath().empty()) {
        return {};
    }
    std::string error;
    eng::Texture picture = eng::LoadTextureFile(*renderer, share->ScreenshotPath(), error);
    if (!picture.Valid()) {
        owner.Log("No screenshot to show: " + error);
    }
    return picture;
}
