#pragma once

// The demo scene on a running engine: the art loaded onto the given renderer, the engine with
// its render, input, UI and particle steps, and the scene built. The renderer must outlive the
// stage (labels and the art free their textures on it when the stage goes).

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/fx/FxSystem.h"
#include "engine/input/Input.h"
#include "engine/render/IRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UiSystem.h"
#include "tests/present/DemoScene.h"

namespace eng::demo {

class DemoStage {
public:
    // Throws MissingArt when the folder's art cannot be loaded or lacks a sprite of the scene.
    DemoStage(IRenderer& renderer, const std::filesystem::path& artFolder);
    DemoStage(const DemoStage&) = delete;
    DemoStage& operator=(const DemoStage&) = delete;

    Engine& engine() { return engine_; }
    Input& input() { return input_; }
    UiSystem& ui() { return ui_; }
    RenderSystem& render() { return render_; }
    const DemoScene& scene() const { return scene_; }

    // The canvas point at the button's centre, where a player would tap it.
    Vec2 ButtonCentre() const;
    // Commands of the latest frame drawn with the burst's texture.
    std::size_t DrawnParticles() const;

private:
    SpriteAtlas atlas_;
    Engine engine_;
    RenderSystem render_;
    Input input_;
    UiSystem ui_;
    FxSystem fx_;
    DemoScene scene_;
};

}  // namespace eng::demo
