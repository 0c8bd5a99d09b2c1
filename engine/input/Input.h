#pragma once

// The player's input of one frame: the primary pointer (the mouse's primary button or the first
// finger on a phone) and the keyboard.
//
// Whoever produces input queues it between frames; the queue is applied at the frame's
// ReadInput, so every component sees the same input for the whole frame:
//   window:   QueuePointerDown(canvasPoint) on the primary button or first finger going down,
//             QueuePointerMove while it moves, QueuePointerUp when it lifts, QueueKeyDown("O")
//             with SDL's key name (no repeats)
//   headless: QueueTap(x, y) for a scripted tap (press and release in the same frame)
//
// A frame takes at most one press and one release, a press always before a release: a press
// queued after a release or after a press of the same frame waits for the next frame, so two
// quick taps are two frames' taps and none is lost. Keys are applied all at once.
//
// Positions are canvas reference pixels (1080 x 1920, origin bottom-left, y up); the window
// converts its pixels through the letterbox, so a tap on a bar lies outside 0..1080 x 0..1920.
//
// The UI takes a press that lands on a button with ConsumePointerDown(); from then on
// GetPointerDown() is false for the rest of the frame, so the game's throw input never sees it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"

namespace eng {

class Engine;

class Input final : public ISystem {
public:
    // Plugs itself into the engine's frame and registers as the Input service while it lives.
    // The engine must outlive it.
    explicit Input(Engine& engine);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Feed (between frames).
    void QueuePointerDown(Vec2 canvasPoint);
    void QueuePointerMove(Vec2 canvasPoint);
    // Releases where the pointer is, or at the given point.
    void QueuePointerUp();
    void QueuePointerUp(Vec2 canvasPoint);
    void QueueTap(Vec2 canvasPoint);
    void QueueKeyDown(std::string_view keyName);
    void QueueKeyUp(std::string_view keyName);
    // Forgets every queued event and lets go of the pointer and keys (the window lost focus).
    void Reset();

    // The frame's pointer.
    bool GetPointerDown() const { return down_ && !downConsumed_; }
    bool GetPointerUp() const { return up_ && !upConsumed_; }
    bool GetPointerHeld() const { return held_; }
    // Where the pointer is now (after the frame's last event).
    Vec2 pointerPosition() const { return position_; }
    // Where this frame's press and release happened (valid while the press or release is).
    Vec2 pointerDownPosition() const { return downPosition_; }
    Vec2 pointerUpPosition() const { return upPosition_; }
    // The press or release went down this frame, whether or not the UI took it.
    bool pointerWentDown() const { return down_; }
    bool pointerWentUp() const { return up_; }

    // The UI took this frame's press (or release): the game does not see it any more.
    void ConsumePointerDown() { downConsumed_ = true; }
    void ConsumePointerUp() { upConsumed_ = true; }
    bool pointerDownConsumed() const { return downConsumed_; }

    // The phone's back key, as the game reads it (the desktop's Escape).
    static constexpr std::string_view kBackKey = "Escape";

    // Keys by SDL's key name ("O", "Escape", "Space", "F11"); letters in either case.
    bool GetKeyDown(std::string_view keyName) const;
    bool GetKeyUp(std::string_view keyName) const;
    bool GetKey(std::string_view keyName) const;

    // Events still waiting for a later frame.
    std::size_t queuedPointerEvents() const { return pointerQueue_.size(); }

    // Applies the queue (the engine calls it at the start of each frame).
    void ReadInput() override;

private:
    enum class PointerKind { Down, Move, Up, UpHere };
    struct PointerEvent {
        PointerKind kind;
        Vec2 position;
    };
    struct KeyEvent {
        std::string name;
        bool down;
    };

    void BeginFrame();
    // Applies one pointer event; false when it has to wait for the next frame.
    bool ApplyPointer(const PointerEvent& event);
    void ApplyKey(const KeyEvent& event);
    static bool Contains(const std::vector<std::string>& names, std::string_view name);
    // Whether the list holds the key's name in any case, without making a copy of it (the
    // list holds normalized names).
    static bool HoldsKey(const std::vector<std::string>& names, std::string_view keyName);
    static std::string Normalized(std::string_view keyName);

    Engine* engine_;
    // A vector that keeps its storage, where a deque would take and free a block every few
    // dozen taps.
    std::vector<PointerEvent> pointerQueue_;
    std::vector<KeyEvent> keyQueue_;
    std::vector<std::string> keysDown_;  // went down this frame
    std::vector<std::string> keysUp_;    // went up this frame
    std::vector<std::string> keysHeld_;
    Vec2 position_{};
    Vec2 downPosition_{};
    Vec2 upPosition_{};
    bool held_ = false;
    bool down_ = false;
    bool up_ = false;
    bool downConsumed_ = false;
    bool upConsumed_ = false;
};

}  // namespace eng
