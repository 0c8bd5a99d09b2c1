#pragma once

// What the simulated networks share: the engine (its time and services), the mode, their own
// random generator, the delivery schedule and a token that tells an ad screen's late report
// whether the networks still exist.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "src/ads/sdk/AdPresenter.h"
#include "src/ads/sim/SimMode.h"
#include "src/ads/sim/SimScheduler.h"
#include "src/ads/sim/SimulatedAdsConfig.h"

namespace ads::sim {

struct SimContext {
    SimContext(eng::Engine& e, SimMode m, std::uint32_t seed)
        : engine(e), mode(m), random(static_cast<std::int32_t>(seed)) {}

    double Now() const { return engine.time().timeAsDouble(); }
    AdPresenter* Presenter() const { return engine.Services().Get<AdPresenter>(); }
    // At the next delivery point.
    void Soon(std::function<void()> deliver) { schedule.At(Now(), std::move(deliver)); }
    void After(double seconds, std::function<void()> deliver) {
        schedule.At(Now() + seconds, std::move(deliver));
    }
    // A load's outcome: filled by the format's rate, or the message of a failure.
    bool Fills(const SimulatedFormat& format) {
        return format.fillRate >= 1.0f || random.Value() < format.fillRate;
    }
    std::string Failure(const SimulatedFormat& format) {
        if (format.failures.empty()) {
            return "No fill";
        }
        return format.failures[static_cast<std::size_t>(
            random.Range(0, static_cast<int>(format.failures.size())))];
    }
    // A load of `format` in auto mode: its outcome drawn now, told after the format's load time.
    void DrawLoad(const SimulatedFormat& format,
                  std::function<void(bool filled, const std::string& message)> finish) {
        const bool filled = Fills(format);
        std::string message = filled ? std::string() : Failure(format);
        After(format.loadSeconds, [finish = std::move(finish), filled,
                                   message = std::move(message)] { finish(filled, message); });
    }
    // A load as the mode has it: drawn in auto mode; off, it never ends; manual, the script
    // says how it ends.
    void StartLoad(const SimulatedFormat& format,
                   std::function<void(bool filled, const std::string& message)> finish) {
        if (mode == SimMode::Auto) {
            DrawLoad(format, std::move(finish));
        }
    }

    eng::Engine& engine;
    SimMode mode;
    eng::Random random;
    SimScheduler schedule;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace ads::sim
