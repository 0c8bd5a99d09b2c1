#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tessaro {

// The one place the game makes sound through, for the whole life of the app. Until playback
// is built the manager keeps the requests it receives, in order, so the match flow's sounds
// and music can be followed.
class SoundManager : public eng::Cloneable<SoundManager> {
public:
    // A named sound: its clip and how many copies of it are counted as playing.
    struct Sound {
        std::shared_ptr<const eng::AudioClip> clip;
        int simultaneousPlayCount = 0;
    };

    // What was asked of the manager.
    struct Request {
        enum class Kind { PlaySound, PlayMusic, StopMusic };
        Kind kind = Kind::PlaySound;
        const Sound* sound = nullptr;  // none for StopMusic
        bool autoScaleOrLoop = false;  // autoScaleVolume of a sound, loop of the music
        float maxVolumeScale = 1.0f;
    };

    static SoundManager* Instance() { return instance_.get(); }

    Sound background;
    Sound button;
    Sound throwKnife;
    Sound hitTarget;
    Sound hitCoin;
    Sound finishState;
    Sound bossExplode;
    Sound gameOver;
    Sound rewarded;
    Sound unlock;
    Sound tick;

    int StartOrder() const override { return eng::StartOrder::AppManager; }
    void Awake() override;

    void PlaySound(Sound& sound, bool autoScaleVolume = true, float maxVolumeScale = 1.0f);
    void PlayMusic(Sound& music, bool loop = true);
    void StopMusic();

    const std::vector<Request>& requests() const { return requests_; }

private:
    static eng::Ref<SoundManager> instance_;
    std::vector<Request> requests_;
};

}  // namespace Tessaro
