/*
 * Ties the simulated networks to the engine: it registers them as the SDK services the game looks
 * up, and gives them one delivery point per frame through ReadInput. Raise and Kept pass the
 * script's calls to the network named. All the networks share one SimContext, whose schedule holds
 * what is still to be delivered.
 */
#include "src/ads/sim/SimulatedAds.h"

#include "engine/core/Engine.h"
#include "engine/core/System.h"
#include "src/ads/sim/SimAnalytics.h"
#include "src/ads/sim/SimContext.h"
#include "src/ads/sim/SimFacebook.h"
#include "src/ads/sim/SimGoogle.h"
#include "src/ads/sim/SimVeltra.h"

namespace ads::sim {

// The networks, and the frame's delivery point: the start of the input step.
class SimulatedAds::Impl final : public eng::ISystem {
public:
    Impl(eng::Engine& engine, const SimulatedAdsConfig& config, SimMode mode, std::uint32_t seed)
        : context(engine, mode, seed),
          facebook(context, config.facebook),
          google(context, config.google),
          veltra(context, config.veltra),
          analytics(config.analytics) {
        auto& services = engine.Services();
        services.Register<FacebookSdk>(&facebook);
        services.Register<GoogleSdk>(&google);
        services.Register<VeltraSdk>(&veltra);
        services.Register<AnalyticsSdk>(&analytics);
        engine.AddSystem(*this);
    }
    ~Impl() override {
        // First of all, so no frame step reaches networks that are being taken down.
        context.engine.RemoveSystem(*this);
        auto& services = context.engine.Services();
        // Another implementation may have been registered since; only our own entry is removed.
        if (services.Get<FacebookSdk>() == &facebook) {
            services.Unregister<FacebookSdk>();
        }
        if (services.Get<GoogleSdk>() == &google) {
            services.Unregister<GoogleSdk>();
        }
        if (services.Get<VeltraSdk>() == &veltra) {
            services.Unregister<VeltraSdk>();
        }
        if (services.Get<AnalyticsSdk>() == &analytics) {
            services.Unregister<AnalyticsSdk>();
        }
        context.alive.reset();  // ad screens still open report to no one
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void ReadInput() override {
        // What the game let go of since the last frame goes first: no callback of it follows.
        facebook.Collect();
        google.Collect();
        context.schedule.Run(context.Now());
        // Run hands the events to the worker and this waits for them, so their handlers have
        // finished before the input step goes on.
        google.FlushEvents();
    }

    // Declared first, so it is destroyed last: the networks keep references to it and use it in
    // their destructors.
    SimContext context;
    SimFacebook facebook;
    SimGoogle google;
    SimVeltra veltra;
    SimAnalytics analytics;
};

SimulatedAds::SimulatedAds(eng::Engine& engine, SimulatedAdsConfig config, SimMode mode,
                           std::uint32_t seed)
    : impl_(std::make_unique<Impl>(engine, config, mode, seed)) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
SimulatedAds::~SimulatedAds() = default;

SimMode SimulatedAds::mode() const {
    return impl_->context.mode;
}

std::string SimulatedAds::Raise(AdNetwork network, AdFormat format, std::string_view event,
                                std::string_view message) {
    switch (network) {
        case AdNetwork::Facebook:
            return impl_->facebook.Raise(format, event, message);
        case AdNetwork::Google:
            return impl_->google.Raise(format, event, message);
        case AdNetwork::Veltra:
            return impl_->veltra.Raise(format, event, message);
    }
    // Reached only by a value outside the enum.
    return "no such network";
}

std::size_t SimulatedAds::Kept(AdNetwork network, AdFormat format) const {
    switch (network) {
        case AdNetwork::Facebook:
            return impl_->facebook.Kept(format);
        case AdNetwork::Google:
            return impl_->google.Kept(format);
        // Its two placements are fixed and no ad objects are made, so there is nothing to count.
        case AdNetwork::Veltra:
            break;
    }
    return 0;
}

bool SimulatedAds::AnalyticsCollectionEnabled() const {
    return impl_->analytics.collectionEnabled();
}

}  // namespace ads::sim
