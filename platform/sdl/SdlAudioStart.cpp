#include "platform/sdl/SdlAudioStart.h"

#include <SDL.h>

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
    : opening_(std::async(kOpening, [options] {
          const SdlThreadEnd end;
          return std::make_unique<SdlAudioBackend>(options);
      })) {}

// The future of an opening on its own thread waits for it as it goes; a deferred one never ran.
SdlAudioStart::~SdlAudioStart() = default;

std::unique_ptr<SdlAudioBackend> SdlAudioStart::Take() {
    if (!opening_.valid()) {
        throw AudioError("audio device: already taken");
    }
    return opening_.get();
}

}  // namespace eng
