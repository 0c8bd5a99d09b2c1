#pragma once

#include <cstdint>

namespace ads::sim {

// Off: nothing ever fills (and nothing reports back). Auto: loads fill by the configuration.
// Manual: only what the runner's script raises happens (see SimulatedAds.h).
enum class SimMode : std::uint8_t { Off, Auto, Manual };

}  // namespace ads::sim
