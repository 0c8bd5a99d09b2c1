#pragma once

#include <future>
#include <memory>

#include "platform/sdl/SdlAudioBackend.h"

namespace eng {

// Opens the audio device on a thread of its own while the caller goes on; on a desktop without a
// sound server SDL's audio start probes every driver it knows, which can take as long as the
// window's renderer takes to start, so the two run side by side. Where SDL wants its audio on the
// main thread (the browser, the phone) the device opens at once, on the calling thread.
//
// SDL counts the starts of each of its subsystems without a lock: while the device opens, no SDL
// subsystem may be started or stopped on any other thread. Start SDL's video (the window) first;
// creating the renderer meanwhile is fine. A device that cannot open is reported by Take() at once,
// while SDL's audio is still being stopped on the opening's thread (with ALSA that waits up to
// 100 ms for its device watcher): keep this object until no SDL subsystem is started or stopped
// any more, and destroy it before SDL's video stops.
class SdlAudioStart {
public:
    explicit SdlAudioStart(const SdlAudioOptions& options = {});
    // Waits for an opening (or a failed opening's stop) still under way; a device opened and never
    // taken is closed again.
    ~SdlAudioStart();
    SdlAudioStart(const SdlAudioStart&) = delete;
    SdlAudioStart& operator=(const SdlAudioStart&) = delete;

    // Waits for the device; throws AudioError with SDL's reason when it could not open (and when
    // it was taken before).
    std::unique_ptr<SdlAudioBackend> Take();

private:
    void Open(const SdlAudioOptions& options);

    std::promise<std::unique_ptr<SdlAudioBackend>> handOver_;
    std::future<std::unique_ptr<SdlAudioBackend>> device_;
    std::future<void> opening_;  // last: joined first, before the hand-over goes
};

}  // namespace eng
