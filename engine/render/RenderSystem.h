#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/IRenderer.h"

namespace eng {

class Engine;
class SpriteRenderer;

// Something besides sprite renderers that draws every frame (the UI canvas, particle emitters).
class IDrawSource {
public:
    virtual ~IDrawSource() = default;
    virtual void Draw(DrawList& list) = 0;
};

// The frame's render step: gathers the enabled sprite renderers of active objects and the draw
// sources into one draw list, sorts it and hands it to the renderer. Plugs itself into the
// engine's frame and registers the services RenderSystem, Camera (the main camera) and
// IRenderer while it lives.
class RenderSystem final : public ISystem {
public:
    RenderSystem(Engine& engine, IRenderer& renderer);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    Camera& camera() { return camera_; }
    IRenderer& renderer() { return *renderer_; }
    void SetClearColor(Color color) { clearColor_ = color; }
    Color clearColor() const { return clearColor_; }

    // Sources draw in the order they were added, after the sprites (sort orders still apply).
    void AddSource(IDrawSource& source);
    void RemoveSource(IDrawSource& source);

    // Builds the frame's list and hands it to the renderer; when the renderer says nobody looks
    // at the frame, an empty one. Drawing changes nothing of the game: the sources keep the work
    // their frame needs (the UI's layout and tweens, the particles' motion) in their own Render.
    void Render() override;

    // The commands of the latest frame, in drawing order (none for a frame nobody looked at).
    const DrawList& lastFrame() const { return list_; }
    std::size_t listedSpriteCount() const { return sprites_.size(); }

private:
    friend class SpriteRenderer;
    void List(SpriteRenderer& sprite);
    void Unlist(SpriteRenderer& sprite);
    void Gather();

    Engine* engine_;
    IRenderer* renderer_;
    Camera camera_;
    Color clearColor_ = Color::Black();
    DrawList list_;
    std::vector<SpriteRenderer*> sprites_;  // in creation order
    std::vector<IDrawSource*> sources_;
};

}  // namespace eng
