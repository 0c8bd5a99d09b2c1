#pragma once

// A headless engine with input, the render step on a fake renderer and the UI step, plus a
// canvas to build widgets on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/ui/FakeRenderer.h"

namespace eng::test {

// Records, in Update, whether the game's throw input saw a press this frame.
class ThrowProbe : public Cloneable<ThrowProbe> {
public:
    std::vector<bool> sawPress;
    void Update() override {
        sawPress.push_back(engine().Services().Get<Input>()->GetPointerDown());
    }
};

class UiFixture : public ::testing::Test {
public:
    UiFixture() {
        canvasObject = &engine.scene().CreateObject("Canvas");
        canvasObject->AddComponent<UiRect>(Vec2{1080.0f, 1920.0f}, Vec2{0.0f, 0.0f});
        canvas = &canvasObject->AddComponent<Canvas>();
        probe = &engine.scene().CreateObject("Probe").AddComponent<ThrowProbe>();
    }

    GameObject& Widget(const std::string& name, Vec2 position, Vec2 size,
                       GameObject* parent = nullptr) {
        GameObject& object = engine.scene().CreateObject(name, parent ? parent : canvasObject);
        object.transform().SetPosition(Vec3(position, 0.0f));
        object.AddComponent<UiRect>(size);
        return object;
    }

    Button& MakeButton(const std::string& name, Vec2 position, Vec2 size = {200.0f, 100.0f},
                       GameObject* parent = nullptr) {
        GameObject& object = Widget(name, position, size, parent);
        object.AddComponent<Image>();
        Button& button = object.AddComponent<Button>();
        button.onClick.Add([this, name] { clicks.push_back(name); });
        return button;
    }

    // One frame with a tap at the point (press and release together).
    void Tap(Vec2 point) {
        input.QueueTap(point);
        engine.Frame();
    }

    FakeRenderer renderer;  // outlives the engine: labels free their textures on it
    Engine engine;
    RenderSystem render{engine, renderer};
    Input input{engine};
    UiSystem ui{engine};
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    ThrowProbe* probe = nullptr;
    std::vector<std::string> clicks;
};

}  // namespace eng::test
