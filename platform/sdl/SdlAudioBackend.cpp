/*
 * Plays short sounds and one piece of music through SDL_mixer channels. LoadClip turns WAV bytes
 * into a clip holding a device-format chunk, which PlayOneShot puts on an idle channel and
 * PlayMusic on the reserved one. Game pause and app suspension are separate flags, so music sounds
 * only when both are clear; music requested during suspension is held as pending until ResumeAll
 * or a later ResumeMusic starts it. The audio thread shares only the byte counter, from which
 * MusicPosition works out the time.
 */
#include "platform/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <cmath>
#include <utility>

#include "engine/audio/AudioError.h"
#include "engine/audio/WavData.h"

namespace eng {
namespace {

constexpr int kMusicChannel = 0;
// Tags channels 1 to oneShotChannels_, so a search for a free channel in this group can't return
// the music's.
constexpr int kOneShotGroup = 1;

// A clip's samples converted to the device's format by SDL_mixer; freed with the clip.
class SdlChunk final : public AudioClip::Handle {
public:
    explicit SdlChunk(Mix_Chunk* chunk) : chunk_(chunk) {}
    // Mix_FreeChunk first halts any channel still playing the chunk, so dropping a clip's last
    // reference cuts its sound short.
    ~SdlChunk() override { Mix_FreeChunk(chunk_); }
    SdlChunk(const SdlChunk&) = delete;
    SdlChunk& operator=(const SdlChunk&) = delete;

    Mix_Chunk* Get() const { return chunk_; }

private:
    Mix_Chunk* chunk_;
};

// Null for a clip without an SdlChunk handle; PlayOneShot and PlayMusic check for that before they
// touch a channel.
Mix_Chunk* ChunkOf(const AudioClip& clip) {
    const auto* handle = dynamic_cast<const SdlChunk*>(clip.BackendHandle());
    return handle ? handle->Get() : nullptr;
}

// Maps onto the mixer's integer scale, rounding to nearest: 0.5 becomes 64 of 128, and 0.3 (38.4)
// becomes 38.
int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(ClampVolume(volume) * MIX_MAX_VOLUME));
}

[[noreturn]] void FailToOpen(const std::string& what) {
    // Copied before the subsystem stops, because SDL calls made while stopping can replace the
    // message.
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw AudioError("audio device: " + what + ": " + reason);
}

}  // namespace

SdlAudioBackend::SdlAudioBackend(const SdlAudioOptions& options)
    : oneShotChannels_(options.oneShotChannels) {
    if (oneShotChannels_ < 1) {
        throw AudioError("audio device: at least one channel for sound effects is needed");
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw AudioError(std::string("audio device: cannot start SDL audio: ") + SDL_GetError());
    }
    // Opening an already open mixer can succeed and merely raise its open count, and the channel
    // setup below would then disturb the other user's sounds.
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
        // The query sets no error of its own, so this supplies the reason FailToOpen reads.
        SDL_SetError("SDL_mixer allows one device per process");
        FailToOpen("already open");
    }
    if (Mix_OpenAudio(options.frequency, AUDIO_S16SYS, 2, options.bufferFrames) != 0) {
        FailToOpen("cannot open");
    }
    Uint16 format = 0;
    // The device may differ from the request, so its real format is read back. With 16-bit stereo
    // a frame is 2 * 2 = 4 bytes.
    Mix_QuerySpec(&frequency_, &format, &deviceChannels_);
    bytesPerFrame_ = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * deviceChannels_;

    const int wanted = 1 + oneShotChannels_;
    // A throwing constructor runs no destructor, so the mixer is closed here and FailToOpen undoes
    // the subsystem start.
    if (Mix_AllocateChannels(wanted) != wanted) {
        Mix_CloseAudio();
        FailToOpen("cannot allocate " + std::to_string(wanted) + " channels");
    }
    // The music's channel is never picked for a one-shot.
    Mix_ReserveChannels(1);
    Mix_GroupChannels(1, oneShotChannels_, kOneShotGroup);
    Mix_MasterVolume(MIX_MAX_VOLUME);
    Mix_Volume(-1, MIX_MAX_VOLUME);
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);  // also drops the music's position counter, which points here
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> SdlAudioBackend::LoadClip(std::string name,
                                                     std::span<const std::uint8_t> wavBytes) {
    // Our own parser checks the file and knows its length; SDL_mixer converts the samples.
    const WavData wav = WavData::Parse(wavBytes, name);
    // SDL_RWFromConstMem takes its length as an int, so a larger size would not survive the cast.
    if (wavBytes.size() > static_cast<std::size_t>(INT_MAX)) {
        throw AudioError(name + ": too large to load");
    }
    SDL_RWops* source = SDL_RWFromConstMem(wavBytes.data(), static_cast<int>(wavBytes.size()));
    // The 1 makes SDL_mixer close the stream, on failure too.
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (!chunk) {
        throw AudioError(name + ": " + Mix_GetError());
    }
    return std::make_shared<AudioClip>(std::move(name), wav.format, wav.frameCount,
                                       std::make_unique<SdlChunk>(chunk));
}

int SdlAudioBackend::PlayingOneShotCount() const {
    int playing = 0;
    // Mix_Playing also counts paused channels, so one-shots frozen by PauseAll are included.
    for (int channel = 1; channel <= oneShotChannels_; ++channel) {
        playing += Mix_Playing(channel) ? 1 : 0;
    }
    return playing;
}

std::optional<int> SdlAudioBackend::PlayOneShot(const AudioClip& clip, float volume) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk || suspended_) {
        return std::nullopt;
    }
    // Negative when every one-shot channel is busy: the new sound is dropped rather than cutting
    // off an older one.
    const int channel = Mix_GroupAvailable(kOneShotGroup);
    if (channel < 0) {
        return std::nullopt;
    }
    // The channel is idle, so its volume is set before a single sample is mixed.
    Mix_Volume(channel, ToMixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        return std::nullopt;
    }
    return channel;
}

void SdlAudioBackend::CountMusicBytes(int /*channel*/, void* /*stream*/, int length, void* self) {
    // Relaxed order is enough: the count stands alone and no other data is published through it.
    static_cast<SdlAudioBackend*>(self)->musicBytes_.fetch_add(static_cast<std::uint64_t>(length),
                                                               std::memory_order_relaxed);
}

void SdlAudioBackend::StartMusicChannel() {
    // Halting first drops the old counter, so no byte of the old music is counted for the new.
    Mix_HaltChannel(kMusicChannel);
    musicBytes_.store(0, std::memory_order_relaxed);
    musicPending_ = false;
    // Registered after the halt, which removes a playing channel's effects, and before playback,
    // so the first buffer is counted.
    Mix_RegisterEffect(kMusicChannel, &SdlAudioBackend::CountMusicBytes, nullptr, this);
    Mix_Volume(kMusicChannel, ToMixVolume(musicVolume_));
    Mix_PlayChannel(kMusicChannel, ChunkOf(*music_), musicLoop_ ? -1 : 0);
}

void SdlAudioBackend::PlayMusic(std::shared_ptr<const AudioClip> clip, bool loop) {
    if (!clip || !ChunkOf(*clip)) {
        StopMusic();
        return;
    }
    // Holding a reference keeps the samples alive while the channel reads them, even if the caller
    // lets go.
    music_ = std::move(clip);
    musicLoop_ = loop;
    musicPaused_ = false;
    if (suspended_) {
        // It starts when the app comes back, from its beginning.
        Mix_HaltChannel(kMusicChannel);
        musicPending_ = true;
        return;
    }
    StartMusicChannel();
}

void SdlAudioBackend::PauseMusic() {
    if (!music_ || musicPaused_) {
        return;
    }
    musicPaused_ = true;
    Mix_Pause(kMusicChannel);
}

void SdlAudioBackend::ResumeMusic() {
    if (!musicPaused_) {
        return;
    }
    musicPaused_ = false;
    // Only the flag changes while suspended; ResumeAll then starts or resumes the music.
    if (suspended_) {
        return;
    }
    if (musicPending_) {
        StartMusicChannel();
    } else {
        Mix_Resume(kMusicChannel);
    }
}

void SdlAudioBackend::StopMusic() {
    Mix_HaltChannel(kMusicChannel);
    music_.reset();
    musicPaused_ = false;
    musicPending_ = false;
}

void SdlAudioBackend::SetMusicVolume(float volume) {
    musicVolume_ = ClampVolume(volume);
    Mix_Volume(kMusicChannel, ToMixVolume(musicVolume_));
}

MusicState SdlAudioBackend::GetMusicState() const {
    if (!music_ || (!musicPending_ && Mix_Playing(kMusicChannel) == 0)) {
        return MusicState::Stopped;  // never started, stopped, or played out
    }
    return musicPaused_ ? MusicState::Paused : MusicState::Playing;
}

double SdlAudioBackend::MusicPosition() const {
    if (GetMusicState() == MusicState::Stopped || bytesPerFrame_ <= 0) {
        return 0.0;
    }
    const Mix_Chunk* chunk = ChunkOf(*music_);
    const auto frameBytes = static_cast<std::uint64_t>(bytesPerFrame_);
    const std::uint64_t frames = musicBytes_.load(std::memory_order_relaxed) / frameBytes;
    // alen is the converted size, in the same unit as the counter. At 44100 Hz and 4 bytes a
    // frame, a 352800-byte clip has 88200 frames; after 529200 bytes (132300 frames) a loop stands
    // at 44100, or 1.0 s, while a single play stops at 2.0 s.
    const std::uint64_t clipFrames = chunk->alen / frameBytes;
    const std::uint64_t at =
        (musicLoop_ && clipFrames > 0) ? frames % clipFrames : std::min(frames, clipFrames);
    return static_cast<double>(at) / static_cast<double>(frequency_);
}

void SdlAudioBackend::SetMuted(bool muted) {
    muted_ = muted;
    Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

void SdlAudioBackend::PauseAll() {
    // Mix_Pause touches only channels already in use, so this flag is what keeps new sounds from
    // starting meanwhile.
    suspended_ = true;
    Mix_Pause(-1);
}

void SdlAudioBackend::ResumeAll() {
    if (!suspended_) {
        return;
    }
    suspended_ = false;
    // Resumed one by one, since Mix_Resume(-1) would also wake music the game had paused.
    for (int channel = 1; channel <= oneShotChannels_; ++channel) {
        Mix_Resume(channel);
    }
    if (!music_ || musicPaused_) {
        return;  // music the game paused stays paused
    }
    if (musicPending_) {
        StartMusicChannel();
    } else {
        Mix_Resume(kMusicChannel);
    }
}

}  // namespace eng
