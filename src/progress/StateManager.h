#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticInstance.h"

namespace Tessaro {

// The progress of the player for the whole life of the app: the level of the running run and
// the highest level ever reached. Lives across scene loads; the copy that every reload of the
// play scene brings along destroys itself at once.
class StateManager : public eng::Cloneable<StateManager> {
public:
    static constexpr std::string_view HIGHESTSTATE = "HIGHESTSTATE";

    // Raised with the new CurrentState after every AddState.
    static eng::Event<int> StateUpdated;
    // Raised with the new HighestState whenever it rises.
    static eng::Event<int> HighestStateUpdated;

    // The one surviving progress, or nullptr.
    static StateManager* Instance() { return instance_.get(); }

    int StartOrder() const override { return eng::StartOrder::AppManager; }
    void Awake() override;
    void Start() override;

    // The run starts over: no level started, the highest level read back from the store.
    void ResetState();
    // Advances the running run by `amount` levels.
    void AddState(int amount);
    // Raises the highest level (and stores it) when `newHighState` is above it.
    void UpdateHighState(int newHighState);

    // 0 while no level has been started since the app started or since the last game over.
    int CurrentState() const { return currentState_; }
    int HighestState() const { return highestState_; }
    bool HasNewBestState() const { return hasNewBestState_; }

private:
    static eng::StaticInstance<StateManager> instance_;

    int currentState_ = 0;
    int highestState_ = 0;
    bool hasNewBestState_ = false;
};

}  // namespace Tessaro
