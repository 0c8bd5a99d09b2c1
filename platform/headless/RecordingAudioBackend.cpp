/*
 * Models a sound device that makes no sound, as a log of requests plus a small simulation of
 * channels and music. Requests change the state and go through Record, which stamps them with the
 * current time and mute flag. Sounds run down only when the owner moves the clock: SetTime passes
 * the difference to Elapse, which frees finished channels and moves the music on. Between two
 * moves nothing ends, so channels and music stand as they did at the last one.
 */
#include "platform/headless/RecordingAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/audio/AudioError.h"
#include "engine/audio/WavData.h"

namespace eng {

const char* ToString(AudioCall::Kind kind) {
    switch (kind) {
        case AudioCall::Kind::LoadClip:
            return "LoadClip";
        case AudioCall::Kind::PlayOneShot:
            return "PlayOneShot";
        case AudioCall::Kind::DropOneShot:
            return "DropOneShot";
        case AudioCall::Kind::PlayMusic:
            return "PlayMusic";
        case AudioCall::Kind::PauseMusic:
            return "PauseMusic";
        case AudioCall::Kind::ResumeMusic:
            return "ResumeMusic";
        case AudioCall::Kind::StopMusic:
            return "StopMusic";
        case AudioCall::Kind::SetMusicVolume:
            return "SetMusicVolume";
        case AudioCall::Kind::SetMuted:
            return "SetMuted";
        case AudioCall::Kind::PauseAll:
            return "PauseAll";
        case AudioCall::Kind::ResumeAll:
            return "ResumeAll";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new kind lacks its name.
    return "?";
}

std::string ToString(const AudioCall& call) {
    char head[64];
    std::snprintf(head, sizeof head, "t=%.3f ", call.time);
    std::string text = head + std::string(ToString(call.kind));
    if (!call.clip.empty()) {
        text += " " + call.clip;
    }
    // Starts empty, so kinds without details append nothing.
    char detail[96] = "";
    switch (call.kind) {
        case AudioCall::Kind::PlayOneShot:
            std::snprintf(detail, sizeof detail, " ch=%d vol=%.3f%s", call.channel,
                          static_cast<double>(call.volume), call.muted ? " muted" : "");
            break;
        case AudioCall::Kind::PlayMusic:
            std::snprintf(detail, sizeof detail, " loop=%d", call.loop ? 1 : 0);
            break;
        case AudioCall::Kind::SetMusicVolume:
            std::snprintf(detail, sizeof detail, " vol=%.3f", static_cast<double>(call.volume));
            break;
        case AudioCall::Kind::SetMuted:
            std::snprintf(detail, sizeof detail, " %d", call.muted ? 1 : 0);
            break;
        default:
            break;
    }
    return text + detail;
}

// A negative count becomes 0 before the cast, which would otherwise turn it into a huge size. With
// no channels, each one-shot is dropped.
RecordingAudioBackend::RecordingAudioBackend(int oneShotChannels)
    : channels_(static_cast<std::size_t>(std::max(oneShotChannels, 0))) {
    calls_.reserve(kKeptCalls);  // the ring's whole storage at once: a call never takes more
}

void RecordingAudioBackend::SetTime(double now) {
    if (now > now_) {
        Elapse(now - now_);
        now_ = now;
    }
}

// Goes through SetTime, so zero or negative seconds change nothing.
void RecordingAudioBackend::Advance(double seconds) {
    SetTime(now_ + seconds);
}

// While suspended, now_ still moves on but sounds do not: one with 2 s left at PauseAll has 2 s
// left at ResumeAll.
void RecordingAudioBackend::Elapse(double seconds) {
    if (suspended_) {
        return;  // the device holds everything where it stands
    }
    for (std::size_t i = 0; i < busyEnd_; ++i) {
        channels_[i].remaining = std::max(0.0, channels_[i].remaining - seconds);
    }
    // Steps back over the free channels at the end; free ones between busy ones stay inside the
    // range. With 0 and 2 busy, busyEnd_ is 3, and once 2 ends it drops to 1.
    while (busyEnd_ > 0 && channels_[busyEnd_ - 1].remaining <= 0.0) {
        --busyEnd_;
    }
    ElapseMusic(seconds);
}

void RecordingAudioBackend::ElapseMusic(double seconds) {
    if (!music_ || musicPaused_) {
        return;
    }
    const double length = music_->LengthSeconds();
    musicPosition_ += seconds;
    if (musicPosition_ < length) {
        return;
    }
    if (musicLoop_) {
        // Keeps the overshoot, even over several rounds: a 2 s loop at 1.5 s moved by 5 s stands
        // at 0.5 s.
        musicPosition_ = std::fmod(musicPosition_, length);
    } else {
        // Music that ends by itself leaves no StopMusic in the calls, as nobody asked for it.
        music_.reset();  // played out
        musicPosition_ = 0.0;
    }
}

// Until the ring is full oldest_ is 0 and this is plain order; afterwards it starts at oldest_ and
// wraps. With oldest_ at 1, slots 1 to 4095 come first and slot 0 last.
template <class Visit>
void RecordingAudioBackend::ForEachCall(Visit visit) const {
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        visit(calls_[(oldest_ + i) % calls_.size()]);
    }
}

std::vector<AudioCall> RecordingAudioBackend::Calls() const {
    std::vector<AudioCall> all;
    all.reserve(calls_.size());
    ForEachCall([&](const AudioCall& call) { all.push_back(call); });
    return all;
}

std::vector<AudioCall> RecordingAudioBackend::CallsOf(AudioCall::Kind kind) const {
    std::vector<AudioCall> found;
    ForEachCall([&](const AudioCall& call) {
        if (call.kind == kind) {
            found.push_back(call);
        }
    });
    return found;
}

void RecordingAudioBackend::ClearCalls() {
    calls_.clear();
    // The next calls fill the vector from the front again, so a leftover oldest_ would give them
    // back in the wrong order.
    oldest_ = 0;
}

float RecordingAudioBackend::ChannelVolume(int channel) const {
    if (channel < 0 || channel >= OneShotChannelCount()) {
        return 0.0f;
    }
    const Channel& c = channels_[static_cast<std::size_t>(channel)];
    // A finished one-shot leaves its volume in the channel, so the remaining time decides whether
    // it counts.
    return c.remaining > 0.0 ? c.volume : 0.0f;
}

// Returns the slot so the caller can fill in what its kind needs. Use the reference at once: later
// calls may overwrite the slot and ClearCalls destroys it.
AudioCall& RecordingAudioBackend::Record(AudioCall::Kind kind, std::string_view clip) {
    AudioCall* slot = nullptr;
    if (calls_.size() < kKeptCalls) {
        slot = &calls_.emplace_back();
    } else {
        slot = &calls_[oldest_];  // the oldest makes room for the newest
        oldest_ = (oldest_ + 1) % calls_.size();
    }
    // Field by field, so the slot's name keeps its storage once the ring has gone round.
    slot->kind = kind;
    slot->clip.assign(clip);
    // A reused slot still holds an older call's values, so each field is set back before the
    // caller adds its own.
    slot->volume = 0.0f;
    slot->channel = -1;
    slot->loop = false;
    slot->muted = muted_;
    slot->time = now_;
    return *slot;
}

std::shared_ptr<AudioClip> RecordingAudioBackend::LoadClip(std::string name,
                                                           std::span<const std::uint8_t> wavBytes) {
    const WavData wav = WavData::Parse(wavBytes, name);
    return Loaded(std::move(name), wav);
}

std::shared_ptr<AudioClip> RecordingAudioBackend::LoadClipFile(const std::filesystem::path& path) {
    // The clip is named after the file without folder or extension: "sounds/hitCoin.wav" gives
    // "hitCoin".
    return Loaded(path.stem().string(), WavData::ParseFile(path));
}

std::shared_ptr<AudioClip> RecordingAudioBackend::Loaded(std::string name, const WavData& wav) {
    // Record copies the name, so it has to run before the name is moved into the clip.
    Record(AudioCall::Kind::LoadClip, name);
    return std::make_shared<AudioClip>(std::move(name), wav.format, wav.frameCount);
}

int RecordingAudioBackend::PlayingOneShotCount() const {
    return static_cast<int>(std::count_if(channels_.begin(), channels_.end(),
                                          [](const Channel& c) { return c.remaining > 0.0; }));
}

// Takes the lowest free channel. While suspended the sound is dropped even if one is free, and a
// drop is recorded with its clamped volume. A clip of zero length gets a channel number but leaves
// the channel free.
std::optional<int> RecordingAudioBackend::PlayOneShot(const AudioClip& clip, float volume) {
    const auto free = std::find_if(channels_.begin(), channels_.end(),
                                   [](const Channel& c) { return c.remaining <= 0.0; });
    if (suspended_ || free == channels_.end()) {
        Record(AudioCall::Kind::DropOneShot, clip.Name()).volume = ClampVolume(volume);
        return std::nullopt;
    }
    free->remaining = clip.LengthSeconds();
    // The range must reach past this channel, at least 4 for channel 3: Elapse does not touch
    // channels beyond it, so the sound would not end.
    busyEnd_ = std::max(busyEnd_, static_cast<std::size_t>(free - channels_.begin()) + 1);
    free->volume = ClampVolume(volume);
    const int channel = static_cast<int>(free - channels_.begin());
    AudioCall& call = Record(AudioCall::Kind::PlayOneShot, clip.Name());
    call.volume = free->volume;
    call.channel = channel;
    return channel;
}

// A null clip means stop and is recorded as StopMusic. Any other clip starts from 0 and unpaused,
// even if it is the one already playing; the music volume stays.
void RecordingAudioBackend::PlayMusic(std::shared_ptr<const AudioClip> clip, bool loop) {
    if (!clip) {
        StopMusic();
        return;
    }
    Record(AudioCall::Kind::PlayMusic, clip->Name()).loop = loop;
    music_ = std::move(clip);
    musicLoop_ = loop;
    musicPaused_ = false;
    musicPosition_ = 0.0;
}

// Recorded even without music, then with an empty name, but the pause flag is set only when there
// is music to pause.
void RecordingAudioBackend::PauseMusic() {
    Record(AudioCall::Kind::PauseMusic,
           music_ ? std::string_view(music_->Name()) : std::string_view());
    if (music_) {
        musicPaused_ = true;
    }
}

void RecordingAudioBackend::ResumeMusic() {
    Record(AudioCall::Kind::ResumeMusic,
           music_ ? std::string_view(music_->Name()) : std::string_view());
    musicPaused_ = false;
}

void RecordingAudioBackend::StopMusic() {
    // Must come before the reset: the view points into the clip's name, and dropping the last
    // owner would destroy it.
    Record(AudioCall::Kind::StopMusic,
           music_ ? std::string_view(music_->Name()) : std::string_view());
    music_.reset();
    musicPaused_ = false;
    musicPosition_ = 0.0;
}

void RecordingAudioBackend::SetMusicVolume(float volume) {
    musicVolume_ = ClampVolume(volume);
    Record(AudioCall::Kind::SetMusicVolume).volume = musicVolume_;
}

MusicState RecordingAudioBackend::GetMusicState() const {
    if (!music_) {
        return MusicState::Stopped;
    }
    return musicPaused_ ? MusicState::Paused : MusicState::Playing;
}

double RecordingAudioBackend::MusicPosition() const {
    return music_ ? musicPosition_ : 0.0;
}

void RecordingAudioBackend::SetMuted(bool muted) {
    // Set before Record, which copies muted_ into the call, so the call shows the new value.
    muted_ = muted;
    Record(AudioCall::Kind::SetMuted);
}

// Leaves musicPaused_ alone, so music paused before the suspension is still paused after
// ResumeAll, and playing music reports Playing meanwhile.
void RecordingAudioBackend::PauseAll() {
    suspended_ = true;
    Record(AudioCall::Kind::PauseAll);
}

void RecordingAudioBackend::ResumeAll() {
    suspended_ = false;
    Record(AudioCall::Kind::ResumeAll);
}

}  // namespace eng
