#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticInstance.h"
#include "src/audio/AudioSource.h"

namespace Tessaro {

// The one place the game makes sound through, for the whole life of the app: the named sounds,
// short effects with a cap on how many copies of one effect overlap, the background music, and
// the player's mute and music switches kept in the preference store.
//
// Everything goes through the one AudioSource on the manager's own object: the music is its
// current clip, every effect a one-shot mixed on top. The first manager created wins and
// survives scene loads; a copy brought by a reloaded scene destroys itself as it is created.
class SoundManager : public eng::Cloneable<SoundManager> {
public:
    // A named sound: its clip and how many copies of it are counted as playing right now.
    struct Sound {
        std::shared_ptr<const eng::AudioClip> clip;
        // Not scene data: changed only by the routine that plays the sound.
        int simultaneousPlayCount = 0;
    };

    // Where the background music stands.
    enum class PlayingState : std::int32_t { Playing = 0, Paused = 1, Stopped = 2 };

    using OnMuteStatusChanged = std::function<void(bool isMuted)>;
    using OnMusicStatusChanged = std::function<void(bool isOn)>;

    // The most recent things asked of the manager, oldest first, for tests and the headless
    // runner to follow the game's sounds without a device. Only the latest kRequestHistory
    // are kept, so a long session stays flat in memory.
    struct Request {
        enum class Kind { PlaySound, PlayMusic, StopMusic };
        Kind kind = Kind::PlaySound;
        const Sound* sound = nullptr;  // none for StopMusic
        bool autoScaleOrLoop = false;  // autoScaleVolume of a sound, loop of the music
        float maxVolumeScale = 1.0f;
    };
    static constexpr std::size_t kRequestHistory = 256;

    static constexpr std::string_view MUTE_PREF_KEY = "MutePreference";
    static constexpr int MUTED = 1;
    static constexpr int UN_MUTED = 0;
    static constexpr std::string_view MUSIC_PREF_KEY = "MusicPreference";
    static constexpr int MUSIC_OFF = 0;
    static constexpr int MUSIC_ON = 1;

    // A copy never holds more than one of each sound at a time.
    static constexpr int kMaxSimultaneousCopies = 7;
    // A copy keeps its slot for this share of its clip's length.
    static constexpr double kSlotShareOfLength = 0.7;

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

    // Raised only by the two toggles, with the new value.
    static eng::Event<bool> MuteStatusChanged;
    static eng::Event<bool> MusicStatusChanged;

    // The audio player; when unset or gone it is looked up on the manager's own object at first
    // use (and added there when the object has none) and kept.
    eng::Ref<AudioSource> audioSource;
    PlayingState musicState = PlayingState::Stopped;

    int StartOrder() const override { return eng::StartOrder::AppManager; }
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void RemapRefs(const eng::CloneMap& map) override;

    // Plays `sound` once as an effect, within its overlap cap; returns at once.
    void PlaySound(Sound& sound, bool autoScaleVolume = true, float maxVolumeScale = 1.0f);
    void PlayMusic(Sound& music, bool loop = true);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();

    // The switches as stored right now; never cached.
    bool IsMuted() const;
    bool IsMusicOff() const;
    void ToggleMute();
    void ToggleMusic();

    const std::vector<Request>& requests() const { return requests_; }

private:
    eng::Routine CRPlaySound(Sound* sound, bool autoScaleVolume, float maxVolumeScale);
    void SetMute(bool isMuted);
    AudioSource& Player();
    void Record(const Request& request);

    static eng::StaticInstance<SoundManager> instance_;
    std::vector<Request> requests_;  // grows once to kRequestHistory, then keeps its storage
};

}  // namespace Tessaro
