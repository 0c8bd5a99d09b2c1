// ads.json: read into the networks' identifiers and their simulated behaviour, and refused
// with the file and member named when a value would break a network.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "scenes/AdsConfig.h"
#include "scenes/ConfigError.h"
#include "scenes/ContentConfig.h"
#include "src/ads/GoogleAds.h"
#include "tests/support/TempFolder.h"

namespace adstest {
namespace {

using scenes::AdsConfig;

// The tests of edited values start from the shipped ads.json as a parsed document, change one or
// two members, write the result to a temporary folder and load it from there, so a refusal can be
// traced to the edit. The loader takes two folders, and the second supplies the file when the
// first has none. The remaining tests load the shipped folder, or fall back to it, and check the
// values or hand them to a wrapper.
nlohmann::json ShippedJson() {
    std::ifstream in(scenes::ContentConfig::ShippedFolder() / "ads.json");
    return nlohmann::json::parse(in);
}

TEST(AdsConfigTest, TheShippedFileGivesEveryNetworkItsIdentifiersAndFormats) {
    const auto c = AdsConfig::Load(scenes::ContentConfig::ShippedFolder(),
                                   scenes::ContentConfig::ShippedFolder());
    EXPECT_FALSE(c.facebook.rewardedId.empty());
    EXPECT_TRUE(c.google.appId.starts_with("ca-app-pub-"));
    // The same length that the loader demands: a shorter testDevice is refused in the table
    // further down.
    EXPECT_EQ(c.google.testDevice.size(), 32u);
    EXPECT_NE(c.veltra.videoPlacement, c.veltra.rewardedPlacement);
    EXPECT_GT(c.facebook.rewarded.countdownSeconds, 0.0f);
    EXPECT_FALSE(c.google.interstitial.failures.empty());
}

TEST(AdsConfigTest, AFolderWithoutTheFileReadsTheShippedOne) {
    // Nothing is written here, so a gameId can only come from the second folder given to Load.
    testsupport::TempFolder empty;
    const auto c = AdsConfig::Load(empty.Path(), scenes::ContentConfig::ShippedFolder());
    EXPECT_FALSE(c.veltra.gameId.empty());
}

TEST(AdsConfigTest, AnEmptyInterstitialOrRewardedIdIsAllowed) {
    testsupport::TempFolder folder;
    nlohmann::json doc = ShippedJson();
    // Leaving these two blank is allowed, while a blank bannerId is refused in the next test.
    doc["facebook"]["rewardedId"] = "";
    doc["google"]["interstitialId"] = "";
    std::ofstream(folder / "ads.json") << doc.dump();
    // Both arguments name the edited folder, so the shipped file cannot stand in for it.
    const auto c = AdsConfig::Load(folder.Path(), folder.Path());
    EXPECT_EQ(c.facebook.rewardedId, "");
    EXPECT_EQ(c.google.interstitialId, "");
}

TEST(AdsConfigTest, ValuesThatWouldBreakANetworkAreRefused) {
    struct Case {
        const char* network;
        const char* member;
        nlohmann::json value;  // null: the member left out
        const char* problem;
    };
    // Each row edits one member of an otherwise shipped document. The appId row has a slash where
    // the fixture's app ids have a tilde. The rewardedPlacement row depends on the shipped
    // videoPlacement being "video", since only one of the two is changed. The colour row adds a
    // member the loader does not know.
    const Case cases[] = {
        {"facebook", "bannerId", "", "bannerId must be a placement id"},
        {"facebook", "rewardedId", "12345_678", "rewardedId must be a placement id"},
        {"google", "appId", "ca-app-pub-0000000000000000/0000000001", "appId must be an id"},
        {"google", "testDevice", "0123", "testDevice must be 32 hexadecimal digits"},
        {"google", "testMode", nullptr, "testMode"},
        {"veltra", "gameId", "12ab", "gameId must be 7 digits"},
        {"veltra", "rewardedPlacement", "video", "rewardedPlacement must differ"},
        {"veltra", "videoPlacement", "a b", "videoPlacement must be letters"},
        {"facebook", "colour", 1, "colour"},
    };
    for (const Case& c : cases) {
        testsupport::TempFolder folder;
        nlohmann::json doc = ShippedJson();
        // A nullptr in the table becomes a JSON null, which here means that the member is erased,
        // not written as null.
        if (c.value.is_null()) {
            doc[c.network].erase(c.member);
        } else {
            doc[c.network][c.member] = c.value;
        }
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before Load opens it.
        std::ofstream(folder / "ads.json") << doc.dump();
        try {
            AdsConfig::Load(folder.Path(), folder.Path());
            // This failure is not fatal, so the rows after an accepted value still run.
            ADD_FAILURE() << c.member << " was accepted";
        } catch (const scenes::ConfigError& e) {
            const std::string what = e.what();
            // The message has to lead a reader to the place: the file, then the network, then the
            // member with its rule.
            EXPECT_NE(what.find("ads.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.network), std::string::npos) << what;
            EXPECT_NE(what.find(c.problem), std::string::npos) << what;
        }
    }
}

TEST(AdsConfigTest, FormatsRefuseImpossibleTimesRatesAndMessages) {
    struct Case {
        const char* member;
        nlohmann::json value;
        const char* problem;
    };
    // Values just outside what a format allows: a fillRate of 1.5 is above 1, and a countdown of
    // exactly 0 is refused as well. The blank message is reported by its index, so the only entry
    // of its list appears as failures[0].
    const Case cases[] = {
        {"loadSeconds", -1.0, "loadSeconds"},
        {"fillRate", 1.5, "fillRate"},
        {"failures", nlohmann::json::array(), "failures must name at least one"},
        {"failures", nlohmann::json::array({""}), "failures[0]"},
        {"countdownSeconds", 0.0, "countdownSeconds"},
    };
    for (const Case& c : cases) {
        testsupport::TempFolder folder;
        nlohmann::json doc = ShippedJson();
        doc["google"]["rewarded"][c.member] = c.value;
        std::ofstream(folder / "ads.json") << doc.dump();
        EXPECT_THROW(
            {
                try {
                    AdsConfig::Load(folder.Path(), folder.Path());
                } catch (const scenes::ConfigError& e) {
                    // The text is checked inside, then the exception is thrown on so that
                    // EXPECT_THROW can check its type too.
                    EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
                    throw;
                }
            },
            scenes::ConfigError)
            << c.member;
    }
}

// Test mode swaps the configured identifiers as the wrapper wakes, so they are applied first.
TEST(AdsConfigTest, TheSecondNetworksIdentifiersReachItsWrapper) {
    const auto c = AdsConfig::Load(scenes::ContentConfig::ShippedFolder(),
                                   scenes::ContentConfig::ShippedFolder());
    // The wrapper is built on its own, without a game object or a frame to wake it, so the
    // test-mode swap has not touched the identifiers compared below.
    GoogleAds google;
    AdsConfig::ApplyTo(c, google);
    EXPECT_EQ(google.rewardedId, c.google.rewardedId);
    EXPECT_EQ(google.testRewardedId, c.google.testRewardedId);
    EXPECT_EQ(google.testDevice, c.google.testDevice);
    EXPECT_EQ(google.testMode, c.google.testMode);
}

}  // namespace
}  // namespace adstest
