#pragma once

// A fake of the second network's SDK: records what it was asked, and raises any event of any
// ad object on a thread of its own, as the network does (Raise waits for that thread, so the
// event is queued at the wrapper when it returns).

#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>

#include "src/ads/sdk/GoogleSdk.h"
#include "tests/ads/FakeAdTable.h"

namespace adstest {

class FakeGoogleSdk final : public ads::GoogleSdk {
public:
    enum class Kind { Banner, Interstitial, Rewarded };
    struct Ad {
        Kind kind = Kind::Banner;
        std::string unitId;
        ads::GoogleBannerEvents banner;
        ads::GoogleInterstitialEvents interstitial;
        ads::GoogleRewardedEvents rewarded;
        std::vector<ads::GoogleAdRequest> loads;
        bool loaded = false;  // the SDK's own view, set by the test
        bool destroyed = false;
        int shows = 0;
    };

    void Initialize(std::function<void()> onComplete) override {
        ++initializations;
        initDone = std::move(onComplete);
    }
    ads::AdHandle CreateBannerView(std::string_view id, ads::GoogleAdPosition) override {
        return Make(Kind::Banner, id);
    }
    ads::AdHandle CreateInterstitial(std::string_view id) override {
        return Make(Kind::Interstitial, id);
    }
    ads::AdHandle CreateRewardedAd(std::string_view id) override {
        return Make(Kind::Rewarded, id);
    }
    void Subscribe(ads::AdHandle ad, ads::GoogleBannerEvents e) override {
        ads[ad.id].banner = std::move(e);
    }
    void Subscribe(ads::AdHandle ad, ads::GoogleInterstitialEvents e) override {
        ads[ad.id].interstitial = std::move(e);
    }
    void Subscribe(ads::AdHandle ad, ads::GoogleRewardedEvents e) override {
        ads[ad.id].rewarded = std::move(e);
    }
    void Load(ads::AdHandle ad, const ads::GoogleAdRequest& request) override {
        ads[ad.id].loads.push_back(request);
    }
    bool IsLoaded(ads::AdHandle ad) const override {
        auto it = ads.find(ad.id);
        return it != ads.end() && it->second.loaded;
    }
    bool Show(ads::AdHandle ad) override {
        auto it = ads.find(ad.id);
        if (it == ads.end() || !it->second.loaded || it->second.destroyed) {
            return false;
        }
        it->second.loaded = false;
        ++it->second.shows;
        return true;
    }
    void Destroy(ads::AdHandle ad) override {
        if (auto it = ads.find(ad.id); it != ads.end()) {
            it->second.destroyed = true;
        }
    }

    // Runs `event` on a thread of the SDK's own and waits for it.
    static void Raise(const std::function<void()>& event) { std::thread(event).join(); }
    // The network loaded `ad`: its own state, then the loaded event from its thread.
    void Loaded(ads::AdHandle ad) {
        Ad& a = ads.at(ad.id);
        a.loaded = true;
        switch (a.kind) {
            case Kind::Banner:
                Raise(a.banner.loaded);
                break;
            case Kind::Interstitial:
                Raise(a.interstitial.loaded);
                break;
            case Kind::Rewarded:
                Raise(a.rewarded.loaded);
                break;
        }
    }

    ads::AdHandle Newest(Kind kind) const { return NewestAd(ads, kind); }
    int Count(Kind kind) const { return CountAds(ads, kind); }
    Ad& operator[](ads::AdHandle ad) { return ads.at(ad.id); }

    int initializations = 0;
    std::function<void()> initDone;
    std::map<std::uint32_t, Ad> ads;

private:
    ads::AdHandle Make(Kind kind, std::string_view id) {
        const ads::AdHandle handle{next_++};
        ads[handle.id].kind = kind;
        ads[handle.id].unitId = std::string(id);
        return handle;
    }
    std::uint32_t next_ = 1;
};

}  // namespace adstest
