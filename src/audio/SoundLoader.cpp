/*
 * Fills a sound manager's clips from a folder of files, driven by one table that pairs each file
 * name with a member of the manager. Failures are gathered as text rather than thrown, so the
 * caller decides what to do with them.
 */
#include "src/audio/SoundLoader.h"

#include "engine/audio/AudioError.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/core/Engine.h"

namespace Tessaro {

const std::vector<NamedSound>& NamedSounds() {
    using M = SoundManager;
    // Member pointers name no particular manager, so this table, built once, serves whichever one
    // LoadSounds is given.
    static const std::vector<NamedSound> sounds = {
        {"background", &M::background},
        {"button", &M::button},
        {"throwKnife", &M::throwKnife},
        {"hitTarget", &M::hitTarget},
        {"hitCoin", &M::hitCoin},
        {"finishState", &M::finishState},
        {"bossExplode", &M::bossExplode},
        {"gameOver", &M::gameOver},
        {"rewarded", &M::rewarded},
        {"unlock", &M::unlock},
        {"tick", &M::tick},
    };
    return sounds;
}

std::vector<std::string> LoadSounds(SoundManager& manager, const std::filesystem::path& folder) {
    const SoundManager* live = SoundManager::Instance();
    if (live != nullptr && live != &manager) {
        return {};
    }
    auto* backend = manager.engine().Services().Get<eng::IAudioBackend>();
    if (backend == nullptr) {
        return {"no audio backend registered: every sound stays silent"};
    }
    std::vector<std::string> problems;
    for (const NamedSound& named : NamedSounds()) {
        const std::filesystem::path file = folder / (std::string(named.name) + ".wav");
        // Caught per file, so one bad file does not stop the rest. The clip is assigned only after
        // a successful load, so a failure leaves the member as it was.
        try {
            (manager.*named.member).clip = backend->LoadClipFile(file);
        } catch (const eng::AudioError& error) {
            problems.emplace_back(error.what());
        }
    }
    return problems;
}

}  // namespace Tessaro
