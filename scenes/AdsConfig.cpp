/*
 * Turns ads.json into one config value and copies its identifiers into the ad wrappers. Load hands
 * the top-level entry to one reader per network; each reader takes its own object, reads the
 * members it knows and ends with Done, which refuses whatever was left unread. The first bad value
 * ends the load with an exception, so a caller gets a complete config or none. The ApplyTo
 * overloads check nothing and rely on a config that came out of Load.
 */
#include "scenes/AdsConfig.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "scenes/ConfigEntry.h"
#include "scenes/ConfigFile.h"
#include "src/ads/FacebookAds.h"
#include "src/ads/GoogleAds.h"
#include "src/ads/VeltraAds.h"

namespace scenes {
namespace {

using ads::sim::SimulatedFormat;

constexpr const char* kFile = "ads.json";

// The cast matters: the C character tests are undefined for negative values, which a plain char
// can hold for bytes above 127. Empty text passes, so a caller that needs characters checks the
// length too.
bool AllOf(std::string_view text, int (*test)(int)) {
    return std::all_of(text.begin(), text.end(),
                       [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

// Unlike ConfigEntry::Text this lets an empty text through, so each caller decides whether empty
// is allowed.
std::string AnyText(ConfigEntry& e, const char* key) {
    const nlohmann::json& v = e.Member(key);
    if (!v.is_string()) {
        e.FailMember(key, "must be a text");
    }
    return v.get<std::string>();
}

// Digits, exactly `count` of them.
bool Digits(std::string_view text, std::size_t count) {
    return text.size() == count && AllOf(text, &isdigit);
}

// The first network's placements: "APPID_PLACEMENT", two runs of 15 digits. `mayBeEmpty`: an
// empty one turns that format's first load off.
std::string FacebookId(ConfigEntry& e, const char* key, bool mayBeEmpty) {
    const std::string id = AnyText(e, key);
    const std::size_t cut = id.find('_');
    // Without the npos test a bare run of 15 digits would pass: cut + 1 wraps to 0, so both halves
    // would be the whole text. A second "_" falls into the second half and fails there.
    const bool ok = cut != std::string::npos && Digits(std::string_view(id).substr(0, cut), 15) &&
                    Digits(std::string_view(id).substr(cut + 1), 15);
    if (!ok && !(mayBeEmpty && id.empty())) {
        e.FailMember(key, "must be a placement id of 15 digits, \"_\" and 15 digits");
    }
    return id;
}

// The second network's identifiers: "ca-app-pub-" 16 digits, then `mark` and 10 digits.
std::string GoogleId(ConfigEntry& e, const char* key, char mark, bool mayBeEmpty) {
    const std::string id = AnyText(e, key);
    constexpr std::string_view kPrefix = "ca-app-pub-";
    // An id without the prefix leaves this empty, which the length test below refuses.
    const std::string_view rest =
        id.starts_with(kPrefix) ? std::string_view(id).substr(kPrefix.size()) : "";
    // 27 is 16 digits, the mark and 10 digits. The length is tested first, so rest[16] and
    // substr(17) stay in range.
    const bool ok = rest.size() == 27 && Digits(rest.substr(0, 16), 16) && rest[16] == mark &&
                    Digits(rest.substr(17), 10);
    if (!ok && !(mayBeEmpty && id.empty())) {
        e.FailMember(key, std::string("must be an id \"ca-app-pub-\", 16 digits, \"") + mark +
                              "\" and 10 digits");
    }
    return id;
}

// Text has already refused an empty value, so the character test has something to look at.
std::string Placement(ConfigEntry& e, const char* key) {
    const std::string id = e.Text(key);
    const bool ok = std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
    });
    if (!ok) {
        e.FailMember(key, "must be letters, digits, \"_\" and \"-\"");
    }
    return id;
}

// `rewarded` decides whether countdownSeconds is read. For the other formats it stays unread, so
// Done refuses it there as an unknown member.
SimulatedFormat Format(ConfigEntry& parent, const char* key, bool rewarded) {
    ConfigEntry e = parent.Object(key);
    SimulatedFormat f;
    f.loadSeconds = e.NotNegative("loadSeconds");
    f.fillRate = e.Chance("fillRate");
    const nlohmann::json& failures = e.List("failures");
    // Leaves just the file's messages, whatever a new SimulatedFormat starts with.
    f.failures.clear();
    for (std::size_t i = 0; i < failures.size(); ++i) {
        if (!failures[i].is_string() || failures[i].get<std::string>().empty()) {
            e.Fail(e.ItemName("failures", i) + " must be a text that is not empty");
        }
        f.failures.push_back(failures[i].get<std::string>());
    }
    // Demanded even when fillRate is 1.
    if (f.failures.empty()) {
        e.FailMember("failures", "must name at least one message");
    }
    if (rewarded) {
        f.countdownSeconds = e.Positive("countdownSeconds");
    }
    e.Done();
    return f;
}

// The banner, interstitial and rewarded formats a network with all three reads the same way.
template <class Network>
void ThreeFormats(ConfigEntry& e, Network& network) {
    // Done is left to the caller, which may still have members of its own to read.
    network.banner = Format(e, "banner", false);
    network.interstitial = Format(e, "interstitial", false);
    network.rewarded = Format(e, "rewarded", true);
}

ads::sim::SimulatedFacebook Facebook(ConfigEntry& top) {
    ConfigEntry e = top.Object("facebook");
    ads::sim::SimulatedFacebook f;
    // `mayBeEmpty` excuses an empty text, not an absent key: a format is turned off by writing "",
    // while leaving the member out fails the load.
    f.bannerId = FacebookId(e, "bannerId", false);
    f.interstitialId = FacebookId(e, "interstitialId", true);
    f.rewardedId = FacebookId(e, "rewardedId", true);
    ThreeFormats(e, f);
    e.Done();
    return f;
}

ads::sim::SimulatedGoogle Google(ConfigEntry& top) {
    ConfigEntry e = top.Object("google");
    ads::sim::SimulatedGoogle g;
    g.testMode = e.Flag("testMode");
    // The mark tells an app id ('~') from a placement id ('/'), so one pasted in the other's place
    // is refused.
    g.appId = GoogleId(e, "appId", '~', false);
    g.bannerId = GoogleId(e, "bannerId", '/', false);
    g.interstitialId = GoogleId(e, "interstitialId", '/', true);
    g.rewardedId = GoogleId(e, "rewardedId", '/', true);
    g.testAppId = GoogleId(e, "testAppId", '~', false);
    g.testBannerId = GoogleId(e, "testBannerId", '/', false);
    g.testInterstitialId = GoogleId(e, "testInterstitialId", '/', false);
    g.testRewardedId = GoogleId(e, "testRewardedId", '/', false);
    g.testDevice = AnyText(e, "testDevice");
    // Both tests are needed, since AllOf accepts empty text. Letters may be in either case.
    if (g.testDevice.size() != 32 || !AllOf(g.testDevice, &isxdigit)) {
        e.FailMember("testDevice", "must be 32 hexadecimal digits");
    }
    g.startSeconds = e.NotNegative("startSeconds");
    ThreeFormats(e, g);
    e.Done();
    return g;
}

ads::sim::SimulatedVeltra Veltra(ConfigEntry& top) {
    ConfigEntry e = top.Object("veltra");
    ads::sim::SimulatedVeltra v;
    v.gameId = AnyText(e, "gameId");
    // The id must be quoted in the file: AnyText refuses a bare 1234567.
    if (!Digits(v.gameId, 7)) {
        e.FailMember("gameId", "must be 7 digits");
    }
    v.testMode = e.Flag("testMode");
    v.videoPlacement = Placement(e, "videoPlacement");
    v.rewardedPlacement = Placement(e, "rewardedPlacement");
    // The comparison is exact, so names that differ in case count as different.
    if (v.videoPlacement == v.rewardedPlacement) {
        e.FailMember("rewardedPlacement", "must differ from videoPlacement");
    }
    // This network has no banner, so it reads its two formats itself instead of through
    // ThreeFormats.
    v.video = Format(e, "video", false);
    v.rewarded = Format(e, "rewarded", true);
    e.Done();
    return v;
}

}  // namespace

ads::sim::SimulatedAdsConfig AdsConfig::Load(const std::filesystem::path& folder,
                                             const std::filesystem::path& fallback) {
    // The choice is for the whole file: a copy in `folder` that lacks a member fails instead of
    // borrowing it from `fallback`.
    const ConfigFile file(std::filesystem::exists(folder / kFile) ? folder : fallback, kFile);
    // The empty name marks the top level, so paths start at "facebook" and not ".facebook".
    ConfigEntry e(file, "", file.document());
    ads::sim::SimulatedAdsConfig c;
    c.facebook = Facebook(e);
    c.google = Google(e);
    c.veltra = Veltra(e);
    ConfigEntry analytics = e.Object("analytics");
    c.analytics.checkSeconds = analytics.NotNegative("checkSeconds");
    analytics.Done();
    // Comes last, because a network's object counts as read once its reader has asked for it.
    e.Done();
    return c;
}

void AdsConfig::ApplyTo(const ads::sim::SimulatedAdsConfig& config, FacebookAds& facebook) {
    facebook.FB_BannerID = config.facebook.bannerId;
    facebook.FB_IntrestitialID = config.facebook.interstitialId;
    facebook.FB_rewardedId = config.facebook.rewardedId;
}

// Both sets of identifiers are copied whatever testMode says; the choice between them is not made
// here.
void AdsConfig::ApplyTo(const ads::sim::SimulatedAdsConfig& config, GoogleAds& google) {
    const ads::sim::SimulatedGoogle& g = config.google;
    google.testMode = g.testMode;
    google.appId = g.appId;
    google.bannerId = g.bannerId;
    google.intrestitialId = g.interstitialId;
    google.rewardedId = g.rewardedId;
    google.testAppId = g.testAppId;
    google.testBannerId = g.testBannerId;
    google.testIntrestitialId = g.testInterstitialId;
    google.testRewardedId = g.testRewardedId;
    google.testDevice = g.testDevice;
}

void AdsConfig::ApplyTo(const ads::sim::SimulatedAdsConfig& config, VeltraAds& veltra) {
    veltra.gameId = config.veltra.gameId;
    veltra.testMode = config.veltra.testMode;
    veltra.videoPlacement = config.veltra.videoPlacement;
    veltra.RewardVideoPlacement = config.veltra.rewardedPlacement;
}

}  // namespace scenes
