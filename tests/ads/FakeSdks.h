/*
 * Keeps what the wrappers asked for in public maps, sets and vectors that a test reads and changes
 * directly. A wrapper creates a Facebook ad, gets a handle numbered from 1, attaches callbacks to
 * it and asks for a load; nothing completes until the test calls Loaded() or fires a stored
 * callback. Callbacks run at once on the calling thread. The Veltra fake has no ad objects:
 * readiness is a set of placement names, and events go through one listener pointer.
 */
#pragma once

// Fakes of the ad SDKs and the ad screen for the wrappers' tests: each records what it was
// asked, and a test fires any callback of any ad object by hand, as the network would.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/ads/sdk/AdPresenter.h"
#include "src/ads/sdk/FacebookSdk.h"
#include "src/ads/sdk/VeltraSdk.h"
#include "tests/ads/FakeAdTable.h"

namespace adstest {

class FakePresenter final : public ads::AdPresenter {
public:
    ads::AdScreenId Open(const ads::AdScreenRequest& request,
                         ads::AdScreenReports reports) override {
        opened.push_back(request);
        // The id is raised before it is used, so the first screen is 1 and last == 0 means none
        // was opened.
        screens[++last] = std::move(reports);
        return last;
    }
    void Close(ads::AdScreenId screen) override {
        closed.push_back(screen);
        // This also destroys the screen's reports, so a test that wants to fire one must do so, or
        // copy it, before the close. The request stays in opened.
        screens.erase(screen);
    }
    ads::ScreenOrientation Orientation() const override { return orientation; }

    ads::ScreenOrientation orientation = ads::ScreenOrientation::Portrait;
    std::vector<ads::AdScreenRequest> opened;
    std::vector<ads::AdScreenId> closed;
    std::map<ads::AdScreenId, ads::AdScreenReports> screens;
    ads::AdScreenId last = 0;
};

class FakeFacebookSdk final : public ads::FacebookSdk {
public:
    enum class Kind { Banner, Interstitial, Rewarded };
    struct Ad {
        Kind kind = Kind::Banner;
        std::string placement;
        eng::Ref<eng::GameObject> owner;
        ads::FacebookBannerCallbacks banner;
        ads::FacebookInterstitialCallbacks interstitial;
        ads::FacebookRewardedCallbacks rewarded;
        bool loading = false;
        bool loaded = false;  // the SDK's own view: set by the test with Loaded()
        bool disposed = false;
        int shows = 0;
    };
    struct BannerShow {
        ads::AdHandle ad;
        ads::FacebookBannerPosition position;
        float customY;
    };

    bool IsInitialized() const override { return initialized; }
    void Initialize() override {
        initialized = true;
        ++initializations;
    }
    void SetUrlPrefix(std::string_view prefix) override { urlPrefixes.emplace_back(prefix); }
    ads::AdHandle CreateBannerView(std::string_view id, int height) override {
        bannerHeight = height;
        return Make(Kind::Banner, id);
    }
    ads::AdHandle CreateInterstitial(std::string_view id) override {
        return Make(Kind::Interstitial, id);
    }
    ads::AdHandle CreateRewardedVideo(std::string_view id) override {
        return Make(Kind::Rewarded, id);
    }
    // This and the callback setters index the map with ads[ad.id], which would add a blank Banner
    // entry for an unknown id; the handle must come from one of the Create calls.
    void Register(ads::AdHandle ad, eng::GameObject& owner) override { ads[ad.id].owner = &owner; }
    void SetBannerCallbacks(ads::AdHandle ad, ads::FacebookBannerCallbacks c) override {
        ads[ad.id].banner = std::move(c);
    }
    void SetInterstitialCallbacks(ads::AdHandle ad, ads::FacebookInterstitialCallbacks c) override {
        ads[ad.id].interstitial = std::move(c);
    }
    void SetRewardedCallbacks(ads::AdHandle ad, ads::FacebookRewardedCallbacks c) override {
        ads[ad.id].rewarded = std::move(c);
    }
    void Load(ads::AdHandle ad) override { ads[ad.id].loading = true; }
    void ShowBanner(ads::AdHandle banner, ads::FacebookBannerPosition position,
                    float customY) override {
        bannerShows.push_back({banner, position, customY});
    }
    // Refuses an unknown, unloaded or disposed ad without counting it. A successful show leaves
    // loaded set, so two calls in a row give shows == 2; a test that wants the ad used up clears
    // loaded itself.
    bool Show(ads::AdHandle ad) override {
        auto it = ads.find(ad.id);
        if (it == ads.end() || !it->second.loaded || it->second.disposed) {
            return false;
        }
        ++it->second.shows;
        return true;
    }
    bool IsValid(ads::AdHandle ad) const override {
        auto it = ads.find(ad.id);
        return it != ads.end() && it->second.loaded && !it->second.disposed;
    }
    void Dispose(ads::AdHandle ad) override {
        if (auto it = ads.find(ad.id); it != ads.end()) {
            // The entry is kept with its callbacks, so a test can still check disposed or raise a
            // late event for the ad.
            it->second.disposed = true;
        }
    }

    // The newest ad object of a kind (0 when none).
    ads::AdHandle Newest(Kind kind) const { return NewestAd(ads, kind); }
    int Count(Kind kind) const { return CountAds(ads, kind); }
    Ad& operator[](ads::AdHandle ad) { return ads.at(ad.id); }
    // The network finished loading `ad`: its own state, then its callback.
    void Loaded(ads::AdHandle ad) {
        // State changes before the callback, because a handler may call IsValid() or Show()
        // straight away. The reference stays good even if the handler creates another ad, as
        // std::map insertions do not move existing entries.
        Ad& a = ads.at(ad.id);
        a.loaded = true;
        a.loading = false;
        switch (a.kind) {
            case Kind::Banner:
                a.banner.didLoad();
                break;
            case Kind::Interstitial:
                a.interstitial.didLoad();
                break;
            case Kind::Rewarded:
                a.rewarded.didLoad();
                break;
        }
    }

    bool initialized = false;
    int initializations = 0;
    int bannerHeight = 0;
    std::vector<std::string> urlPrefixes;
    std::vector<BannerShow> bannerShows;
    std::map<std::uint32_t, Ad> ads;

private:
    ads::AdHandle Make(Kind kind, std::string_view id) {
        // One counter serves the three kinds: a banner, an interstitial and a rewarded ad made in
        // that order get 1, 2 and 3, so a higher id is a later ad.
        const ads::AdHandle handle{next_++};
        ads[handle.id].kind = kind;
        ads[handle.id].placement = std::string(id);
        return handle;
    }
    std::uint32_t next_ = 1;
};

class FakeVeltraSdk final : public ads::VeltraSdk {
public:
    void AddListener(ads::VeltraListener& l) override {
        listener = &l;
        calls.push_back("AddListener");
    }
    void RemoveListener(ads::VeltraListener& l) override {
        // A wrapper leaving after another has registered must not clear the newer listener, so
        // only the current one is reset; the call is recorded either way.
        if (listener == &l) {
            listener = nullptr;
        }
        calls.push_back("RemoveListener");
    }
    void Initialize(std::string_view gameId, bool testMode) override {
        // Initialize("42", true) is recorded as "Initialize 42 test", and without test mode as
        // "Initialize 42".
        calls.push_back("Initialize " + std::string(gameId) + (testMode ? " test" : ""));
    }
    bool IsReady(std::string_view placement) const override {
        return ready.contains(std::string(placement));
    }
    bool Show(std::string_view placement) override {
        if (!IsReady(placement)) {
            return false;
        }
        shown.emplace_back(placement);
        return true;
    }

    ads::VeltraListener* listener = nullptr;
    std::vector<std::string> calls;
    std::set<std::string> ready;  // what the SDK itself reports ready
    std::vector<std::string> shown;
};

}  // namespace adstest
