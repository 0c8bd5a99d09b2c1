#include "app/Autoplay.h"

#include <ostream>

namespace rimblade {
namespace {

// About five seconds at 60 frames a second.
constexpr int kMaxFramesWaitingForPath = 300;

}  // namespace

Autoplay::Autoplay(BotView& view, std::ostream& out, AutoplayOptions options)
    : view_(view), out_(out), options_(std::move(options)), chance_(options_.seed) {}

void Autoplay::BeforeFrame() {
    if (done()) {
        return;
    }
    const std::optional<std::string> state = view_.GameStateName();
    if (!state) {
        return;
    }
    Observe(*state);
    if (CloseAdScreen()) {
        return;  // the game waits under the ad screen
    }
    Act(*state);
}

// Sits out a rewarded video's countdown, then closes the screen (a press lands in the next
// frame, which then sees the screen gone or the next one waiting).
bool Autoplay::CloseAdScreen() {
    const BotView::AdLook ad = view_.AdScreenLook();
    if (!ad.showing) {
        return false;
    }
    if (ad.closable) {
        view_.QueueClick(options_.closeAdButton);
    }
    return true;
}

void Autoplay::Observe(const std::string& state) {
    if (state == lastState_) {
        return;
    }
    if (state == "Playing" && !attemptOpen_) {
        attemptOpen_ = true;
        attemptLevel_ = view_.Level();
        attemptBoss_ = view_.IsBoss();
        attemptKnives_ = 0;
    } else if (attemptOpen_ && state == "FinishState") {
        Report(true);
    } else if (attemptOpen_ && (state == "Revive" || state == "GameOver")) {
        Report(false);
    }
    lastState_ = state;
    pressedInState_ = false;
}

void Autoplay::Report(bool finishedLevel) {
    attemptOpen_ = false;
    (finishedLevel ? finished_ : failed_) += 1;
    out_ << "level: " << attemptLevel_ << " boss=" << (attemptBoss_ ? 1 : 0)
         << " knives=" << attemptKnives_ << " result=" << (finishedLevel ? "finished" : "failed")
         << '\n';
    // Each line goes out whole as it is made: whoever reads the output (a pipe, a file) still
    // has every finished attempt when the game is stopped without warning.
    out_.flush();
}

void Autoplay::Act(const std::string& state) {
    // One press of a menu button per visit of the state: a restart waits out its delay, and a
    // second press would ask for a second reload.
    if (state == "Prepare") {
        PressOnce(options_.playButton);
    } else if (state == "Revive") {
        PressOnce(options_.watchVideos ? options_.reviveButton : options_.skipReviveButton);
    } else if (state == "GameOver") {
        PressOnce(options_.restartButton);
    } else if (state == "Playing") {
        ActPlaying();
    }
}

void Autoplay::PressOnce(const std::string& button) {
    if (!pressedInState_ && view_.QueueClick(button)) {
        pressedInState_ = true;
    }
}

void Autoplay::ActPlaying() {
    if (!view_.ReadyToThrow()) {
        knifeReady_ = false;
        return;
    }
    if (!knifeReady_) {
        // A new knife in the throw position: decide once whether this throw looks first.
        knifeReady_ = true;
        waitedForPath_ = 0;
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        blindThrow_ = options_.missRate > 0.0f && unit(chance_) < options_.missRate;
    }
    if (!blindThrow_ && !view_.ThrowPathClear() && ++waitedForPath_ < kMaxFramesWaitingForPath) {
        return;
    }
    blindThrows_ += blindThrow_ ? 1 : 0;
    ++throws_;
    ++attemptKnives_;
    knifeReady_ = false;
    view_.QueueTap();
}

}  // namespace rimblade
