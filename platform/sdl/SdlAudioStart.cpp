#include "platform/sdl/SdlAudioStart.h"

#include <SDL.h>

#include <exception>
#include <utility>

#include "engine/audio/AudioError.h"

namespace eng {
namespace {

#if defined(__EMSCRIPTEN__) || defined(__ANDROID__)
constexpr auto kOpening = std::launch::deferred;  // opened by Take, on its thread
#else
constexpr auto kOpening = std::launch::async;
#endif

// SDL keeps its error message per thread; a thread SDL did not start frees it itself.
struct SdlThreadEnd {
    SdlThreadEnd() = default;
    SdlThreadEnd(const SdlThreadEnd&) = delete;
    SdlThreadEnd& operator=(const SdlThreadEnd&) = delete;
    ~SdlThreadEnd() {
        if (kOpening == std::launch::async) {
            SDL_TLSCleanup();
        }
    }
};

}  // namespace

SdlAudioStart::SdlAudioStart(const SdlAudioOptions& options)
    : device_(handOver_.get_future()),
      opening_(std::async(kOpening, [this, options] { Open(options); })) {}

// The future of an opening on its own thread waits for it as it goes; a deferred one never ran.
SdlAudioStart::~SdlAudioStart() = default;

// SDL's audio is held started once more around the opening, so that a device that cannot open
// stops only SDL's count there and its reason is handed over at once; the stop itself (SDL's
// device watcher ending) comes after.
void SdlAudioStart::Open(const SdlAudioOptions& options) {
    const SdlThreadEnd end;
    const bool held = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    try {
        auto backend = std::make_unique<SdlAudioBackend>(options);
        if (held) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);  // the device keeps SDL's audio started
        }
        handOver_.set_value(std::move(backend));
    } catch (...) {
        handOver_.set_exception(std::current_exception());
        if (held) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
}

std::unique_ptr<SdlAudioBackend> SdlAudioStart::Take() {
    if (!device_.valid()) {
        throw AudioError("audio device: already taken");
    }
    if (kOpening == std::launch::deferred) {
        opening_.wait();  // opens it here, on the caller's thread
    }
    return device_.get();
}

}  // namespace eng
