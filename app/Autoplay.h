#pragma once

// The autoplay bot: plays the game through the same input a player has. Once a frame, before
// the frame runs, it looks at the game and queues at most one press:
//   Prepare    presses Play when the title form offers it
//   Playing    throws when a knife is ready and its path up is clear; with a miss rate, it
//              throws that share of its knives without looking
//   Revive     skips the revive
//   GameOver   restarts once the restart button can be pressed
// It prints one line per level attempt: "level: N boss=0|1 knives=K result=finished|failed".

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace rimblade {

// What the bot sees and does; GameServices implements it on the running game.
class BotView {
public:
    virtual ~BotView() = default;
    virtual std::optional<std::string> GameStateName() = 0;
    virtual int Level() = 0;
    virtual bool IsBoss() = 0;
    // Playing, touch enabled, a knife resting in the throw position.
    virtual bool ReadyToThrow() = 0;
    // Upward ray casts from the throw position meet the target before any knife.
    virtual bool ThrowPathClear() = 0;
    // Queues a press and release of the named button for the next frame; false when it cannot
    // be pressed now.
    virtual bool QueueClick(std::string_view objectName) = 0;
    virtual void QueueTap() = 0;
    // An ad screen covers the game; `closable` once closing it loses nothing (a rewarded
    // video's countdown has run out, or the ad has none).
    struct AdLook {
        bool showing = false;
        bool closable = false;
    };
    virtual AdLook AdScreenLook() { return {}; }
};

struct AutoplayOptions {
    float missRate = 0.0f;
    std::optional<int> levels;  // stop after this many finished levels
    std::uint32_t seed = 1;     // the bot's own chance, apart from the game's generator
    // Object names of the buttons it presses.
    std::string playButton = "playBtn";
    std::string skipReviveButton = "SkipBtn";
    std::string restartButton = "restartBtn";
    std::string reviveButton = "ReviveBtn";
    std::string closeAdButton = "AdCloseBtn";
    // At the revive offer: watch the video (when ads fill) or skip it.
    bool watchVideos = false;
};

class Autoplay {
public:
    Autoplay(BotView& view, std::ostream& out, AutoplayOptions options = {});

    // Looks at the game and queues what to do in the coming frame.
    void BeforeFrame();
    // The asked number of levels has been finished.
    bool done() const { return options_.levels && finished_ >= *options_.levels; }

    int levelsFinished() const { return finished_; }
    int levelsFailed() const { return failed_; }
    int throws() const { return throws_; }
    // Throws made without looking at the path.
    int blindThrows() const { return blindThrows_; }

private:
    void Observe(const std::string& state);
    void Act(const std::string& state);
    void PressOnce(const std::string& button);
    void ActPlaying();
    bool CloseAdScreen();
    void Report(bool finishedLevel);

    BotView& view_;
    std::ostream& out_;
    AutoplayOptions options_;
    std::mt19937 chance_;
    std::string lastState_;
    bool pressedInState_ = false;
    // The level attempt under way.
    bool attemptOpen_ = false;
    int attemptLevel_ = 0;
    bool attemptBoss_ = false;
    int attemptKnives_ = 0;
    bool knifeReady_ = false;
    bool blindThrow_ = false;  // the ready knife goes up without a look at its path
    // Frames the bot waited in a row for a clear path; after a while it throws anyway, so a
    // target that stops turning cannot hold the bot for ever.
    int waitedForPath_ = 0;
    int finished_ = 0;
    int failed_ = 0;
    int throws_ = 0;
    int blindThrows_ = 0;
};

}  // namespace rimblade
