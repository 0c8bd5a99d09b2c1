#pragma once

// A small engine with a journal: components write what happened to them, tests compare the
// order of events.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace coretest {

using Journal = std::vector<std::string>;

// Writes "<name>.<Hook>" to the journal for every lifecycle hook.
class Recorder : public eng::Cloneable<Recorder> {
public:
    Recorder(Journal* journal, std::string label, int startOrder = eng::StartOrder::Default)
        : journal_(journal), label_(std::move(label)), startOrder_(startOrder) {}

    int StartOrder() const override { return startOrder_; }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        if (logUpdates) {
            Note("Update");
        }
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    int updates = 0;
    bool logUpdates = false;

protected:
    void Note(const char* hook) { journal_->push_back(label_ + "." + hook); }

private:
    Journal* journal_;
    std::string label_;
    int startOrder_;
};

class CoreTest : public ::testing::Test {
protected:
    // Registers a scene built by `build` and loads it in the next frame, which is run.
    void LoadAndRun(const std::string& sceneName, eng::Engine::SceneBuilder build) {
        engine.RegisterScene(sceneName, std::move(build));
        ASSERT_TRUE(engine.LoadScene(sceneName));
        engine.Frame();
    }
    // Journal entries that start with `prefix`, in order.
    std::vector<std::string> Filtered(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : journal) {
            if (e.rfind(prefix, 0) == 0) {
                out.push_back(e);
            }
        }
        return out;
    }

    Journal journal;
    eng::Engine engine;
    eng::Scene& scene = engine.scene();
};

}  // namespace coretest
