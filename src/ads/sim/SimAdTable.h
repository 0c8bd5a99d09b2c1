#pragma once

// The ad objects a simulated network keeps, by handle id. An ad lives while the game holds one of
// its handles or while the network keeps its own hold (on screen); Collect lets go of the rest.
// `Ad` carries its `format` and the weak `held` that the handles' hold feeds.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "src/ads/sdk/AdTypes.h"

namespace ads::sim {

template <class Ad>
class SimAdTable {
public:
    // A new ad of `format`; the returned handle holds it.
    AdHandle Make(AdFormat format) {
        auto hold = std::make_shared<const AdFormat>(format);
        const AdHandle handle{next_++, hold};
        Ad& ad = ads_[handle.id];
        ad.format = format;
        ad.held = hold;
        return handle;
    }

    // An ad nobody holds any more is gone, though Collect has not yet let go of its memory.
    Ad* Find(AdHandle handle) {
        auto it = ads_.find(handle.id);
        return it != ads_.end() && !it->second.held.expired() ? &it->second : nullptr;
    }
    const Ad* Find(AdHandle handle) const { return const_cast<SimAdTable*>(this)->Find(handle); }

    // Removes the ad whatever holds it, after `release(ad)`; false when there is none.
    template <class Release>
    bool Erase(AdHandle handle, Release release) {
        auto it = ads_.find(handle.id);
        if (it == ads_.end()) {
            return false;
        }
        release(it->second);
        ads_.erase(it);
        return true;
    }

    // Lets go of every ad nobody holds, each after `release(ad)`.
    template <class Release>
    void Collect(Release release) {
        for (auto it = ads_.begin(); it != ads_.end();) {
            if (it->second.held.expired()) {
                release(it->second);
                it = ads_.erase(it);
            } else {
                ++it;
            }
        }
    }

    bool Contains(AdHandle handle) const { return ads_.contains(handle.id); }

    // The newest ad of `format` still kept (held or not); an empty handle when there is none.
    AdHandle Newest(AdFormat format) const {
        for (auto it = ads_.rbegin(); it != ads_.rend(); ++it) {
            if (it->second.format == format) {
                return AdHandle{it->first};
            }
        }
        return {};
    }

    std::size_t Kept(AdFormat format) const {
        return static_cast<std::size_t>(
            std::count_if(ads_.begin(), ads_.end(),
                          [format](const auto& entry) { return entry.second.format == format; }));
    }

    template <class Visit>
    void ForEach(Visit visit) {
        for (auto& entry : ads_) {
            visit(entry.second);
        }
    }

private:
    std::map<std::uint32_t, Ad> ads_;
    std::uint32_t next_ = 1;
};

}  // namespace ads::sim
