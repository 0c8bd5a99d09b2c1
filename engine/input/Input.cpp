/*
 * Turns queued events into one steady picture of the input per frame. ReadInput clears the last
 * frame's presses and releases, applies pointer events in order until one has to wait, then
 * applies all key events. What is held carries over between frames, and the getters only read the
 * result. Key names are stored in upper case, so lookups need to convert only the name asked for.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"

namespace eng {

Input::Input(Engine& engine) : engine_(&engine) {
    keysDown_.reserve(8);
    keysUp_.reserve(8);
    keysHeld_.reserve(8);
    pointerQueue_.reserve(16);
    engine.Services().Register<Input>(this);
    engine.AddSystem(*this);
}

Input::~Input() {
    engine_->RemoveSystem(*this);
    // Another Input may have taken over the service; its registration is left alone.
    if (engine_->Services().Get<Input>() == this) {
        engine_->Services().Unregister<Input>();
    }
}

void Input::QueuePointerDown(Vec2 canvasPoint) {
    pointerQueue_.push_back({PointerKind::Down, canvasPoint});
}

void Input::QueuePointerMove(Vec2 canvasPoint) {
    pointerQueue_.push_back({PointerKind::Move, canvasPoint});
}

void Input::QueuePointerUp() {
    // The point is a placeholder: ApplyPointer does not read it for UpHere.
    pointerQueue_.push_back({PointerKind::UpHere, Vec2{}});
}

void Input::QueuePointerUp(Vec2 canvasPoint) {
    pointerQueue_.push_back({PointerKind::Up, canvasPoint});
}

void Input::QueueTap(Vec2 canvasPoint) {
    QueuePointerDown(canvasPoint);
    QueuePointerUp(canvasPoint);
}

void Input::QueueKeyDown(std::string_view keyName) {
    keyQueue_.push_back({Normalized(keyName), true});
}

void Input::QueueKeyUp(std::string_view keyName) {
    keyQueue_.push_back({Normalized(keyName), false});
}

// The pointer and keys are let go without reporting a release. A release that arrives later finds
// nothing held and is ignored.
void Input::Reset() {
    pointerQueue_.clear();
    keyQueue_.clear();
    keysHeld_.clear();
    held_ = false;
}

bool Input::GetKeyDown(std::string_view keyName) const {
    return HoldsKey(keysDown_, keyName);
}

bool Input::GetKeyUp(std::string_view keyName) const {
    return HoldsKey(keysUp_, keyName);
}

bool Input::GetKey(std::string_view keyName) const {
    return HoldsKey(keysHeld_, keyName);
}

void Input::ReadInput() {
    BeginFrame();
    std::size_t applied = 0;
    // Stopping at the first event that must wait keeps the order. For down, up, down, up the first
    // frame applies two events and the next frame the other two.
    while (applied < pointerQueue_.size() && ApplyPointer(pointerQueue_[applied])) {
        ++applied;
    }
    // What waits for the next frame moves to the front.
    pointerQueue_.erase(pointerQueue_.begin(),
                        pointerQueue_.begin() + static_cast<std::ptrdiff_t>(applied));
    // A key pressed and released within one frame shows in both GetKeyDown and GetKeyUp, while
    // GetKey is already false.
    for (const KeyEvent& event : keyQueue_) {
        ApplyKey(event);
    }
    keyQueue_.clear();
}

void Input::BeginFrame() {
    down_ = false;
    up_ = false;
    downConsumed_ = false;
    upConsumed_ = false;
    keysDown_.clear();
    keysUp_.clear();
}

bool Input::ApplyPointer(const PointerEvent& event) {
    switch (event.kind) {
        case PointerKind::Move:
            position_ = event.position;
            return true;
        case PointerKind::Down:
            if (down_ || up_) {
                return false;  // this frame already has its press, or a release before it
            }
            position_ = event.position;
            if (held_) {
                return true;  // still held: the window missed a release; nothing new went down
            }
            held_ = true;
            down_ = true;
            downPosition_ = event.position;
            return true;
        case PointerKind::Up:
        case PointerKind::UpHere:
            // Only an earlier release blocks this one; a press of the same frame does not, so a
            // tap fits in one frame.
            if (up_) {
                return false;
            }
            if (event.kind == PointerKind::Up) {
                position_ = event.position;
            }
            if (!held_) {
                return true;  // a release without a press (it began before a Reset)
            }
            held_ = false;
            up_ = true;
            // Taken from position_ because UpHere brings no point of its own.
            upPosition_ = position_;
            return true;
    }
    return true;
}

void Input::ApplyKey(const KeyEvent& event) {
    if (event.down) {
        // A repeated down for a held key is dropped, so GetKeyDown reports a press once.
        if (!Contains(keysHeld_, event.name)) {
            keysHeld_.push_back(event.name);
            keysDown_.push_back(event.name);
        }
        return;
    }
    // A release counts only for a key that is held, so one arriving after a Reset reports nothing.
    if (Contains(keysHeld_, event.name)) {
        std::erase(keysHeld_, event.name);
        keysUp_.push_back(event.name);
    }
}

bool Input::Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool Input::HoldsKey(const std::vector<std::string>& names, std::string_view keyName) {
    const auto sameKey = [keyName](const std::string& name) {
        // The lengths must match too, so "F1" does not find "F11", while "escape" finds the stored
        // "ESCAPE".
        return std::equal(
            name.begin(), name.end(), keyName.begin(), keyName.end(), [](char held, char asked) {
                return held == static_cast<char>(std::toupper(static_cast<unsigned char>(asked)));
            });
    };
    return std::any_of(names.begin(), names.end(), sameKey);
}

std::string Input::Normalized(std::string_view keyName) {
    std::string name(keyName);
    for (char& c : name) {
        // toupper is undefined for negative values, which a plain char can hold for bytes outside
        // ASCII; hence the cast.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

}  // namespace eng
