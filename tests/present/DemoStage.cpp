/*
 * Attaches the systems to one engine, fills the atlas and then builds the scene from it, in that
 * order; the two queries read the built scene.
 */
#include "tests/present/DemoStage.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"

namespace eng::demo {

namespace {

// Hands the same atlas back, so that loading can sit inside the Build call and still finish before
// Build runs.
SpriteAtlas& Loaded(SpriteAtlas& atlas, IRenderer& renderer, const std::filesystem::path& art) {
    if (!atlas.Load(renderer, art)) {
        throw MissingArt("the art did not load: " + atlas.Error());
    }
    return atlas;
}

}  // namespace

DemoStage::DemoStage(IRenderer& renderer, const std::filesystem::path& artFolder)
    : render_(engine_, renderer), input_(engine_), ui_(engine_), fx_(engine_) {
    render_.SetClearColor(Color{0.05f, 0.05f, 0.12f});
    scene_ = DemoScene::Build(engine_.scene(), Loaded(atlas_, renderer, artFolder));
}

Vec2 DemoStage::ButtonCentre() const {
    return scene_.button->gameObject().GetComponent<UiRect>()->WorldCenter();
}

std::size_t DemoStage::DrawnParticles() const {
    std::size_t count = 0;
    for (const DrawCommand& c : render_.lastFrame().Commands()) {
        // The texture is the only test, so anything else drawn with it would count too.
        count += c.texture == scene_.burst->sprite.texture ? 1 : 0;
    }
    return count;
}

}  // namespace eng::demo
