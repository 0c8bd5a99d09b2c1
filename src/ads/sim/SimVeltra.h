#pragma once

// The third network as simulated: once started, each placement becomes ready after its
// format's time (filled by its rate; a failed fill reports an error and tries again), plays
// through the ad screen, and reports to its listener on the main thread at the frame's
// delivery point.

#include <map>
#include <set>
#include <string>

#include "src/ads/sdk/VeltraSdk.h"
#include "src/ads/sim/SimContext.h"

namespace ads::sim {

class SimVeltra final : public VeltraSdk {
public:
    SimVeltra(SimContext& context, const SimulatedVeltra& config);
    ~SimVeltra() override;

    void AddListener(VeltraListener& listener) override { listener_ = &listener; }
    void RemoveListener(VeltraListener& listener) override;
    void Initialize(std::string_view gameId, bool testMode) override;
    bool IsReady(std::string_view placementId) const override;
    bool Show(std::string_view placementId) override;

    std::string Raise(AdFormat format, std::string_view event, std::string_view message);

private:
    enum class State { Waiting, Ready, Showing, Started };
    struct Placement {
        AdFormat format = AdFormat::Video;
        State state = State::Waiting;
        AdScreenId screen = 0;
        std::uint64_t generation = 0;  // ends the timers of an earlier wait
    };

    Placement* Find(AdFormat format);
    const std::string& IdOf(AdFormat format) const;
    const SimulatedFormat& FormatOf(AdFormat format) const;
    void Wait(AdFormat format);
    void BecomeReady(AdFormat format);
    void Finish(AdFormat format, VeltraShowResult result);
    template <class F>
    void ToListener(F call);

    SimContext& context_;
    SimulatedVeltra config_;
    VeltraListener* listener_ = nullptr;
    bool started_ = false;
    std::map<AdFormat, Placement> placements_;
};

}  // namespace ads::sim
