#pragma once

// What the fake SDKs share about their ad objects: each keeps them by handle, in the order
// they were made, with the kind of ad each one is.

#include <cstdint>
#include <map>

#include "src/ads/sdk/AdTypes.h"

namespace adstest {

// The newest ad object of a kind (0 when none).
template <class Ad, class Kind>
ads::AdHandle NewestAd(const std::map<std::uint32_t, Ad>& ads, Kind kind) {
    for (auto it = ads.rbegin(); it != ads.rend(); ++it) {
        if (it->second.kind == kind) {
            return {it->first};
        }
    }
    return {};
}

// How many ad objects of a kind were made.
template <class Ad, class Kind>
int CountAds(const std::map<std::uint32_t, Ad>& ads, Kind kind) {
    int n = 0;
    for (const auto& [id, ad] : ads) {
        n += ad.kind == kind ? 1 : 0;
    }
    return n;
}

}  // namespace adstest
