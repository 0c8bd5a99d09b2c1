#include "src/ads/sim/SimulatedAds.h"

#include "engine/core/Engine.h"

namespace ads::sim {

class SimulatedAds::Impl {
public:
    Impl(eng::Engine& engine, SimulatedAdsConfig config, SimMode mode, std::uint32_t seed)
        : engine_(engine), config_(std::move(config)), mode_(mode), seed_(seed) {}

    eng::Engine& engine_;
    SimulatedAdsConfig config_;
    SimMode mode_;
    std::uint32_t seed_;
};

SimulatedAds::SimulatedAds(eng::Engine& engine, SimulatedAdsConfig config, SimMode mode,
                           std::uint32_t seed)
    : impl_(std::make_unique<Impl>(engine, std::move(config), mode, seed)) {}

SimulatedAds::~SimulatedAds() = default;

SimMode SimulatedAds::mode() const {
    return impl_->mode_;
}

std::string SimulatedAds::Raise(AdNetwork network, AdFormat format, std::string_view event,
                                std::string_view message) {
    (void)network;
    (void)format;
    (void)event;
    (void)message;
    return "the simulated networks are not running yet";
}

bool SimulatedAds::AnalyticsCollectionEnabled() const {
    return false;
}

}  // namespace ads::sim
