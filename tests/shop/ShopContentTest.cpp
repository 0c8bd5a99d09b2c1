// A knife's upper-cased name is the preference key of its unlock flag: a name that gives another
// key of the store would overwrite the player's coins, progress or settings at the first unlock,
// so the content is refused when it loads.

#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scenes/ConfigError.h"
#include "scenes/ContentConfig.h"
#include "tests/shop/ShopFixture.h"

namespace shoptest {
namespace {

class KnifeNameTest : public ::testing::TestWithParam<const char*> {};

TEST_P(KnifeNameTest, AKnifeNamedAfterAnotherStoreKeyIsRefusedAtLoad) {
    const testsupport::TempFolder folder("rimblade-knife-names");
    nlohmann::json knives = Shipped("knives.json");
    knives["knives"][2]["name"] = GetParam();
    std::ofstream(folder.Path() / "knives.json") << knives.dump();
    try {
        scenes::ContentConfig::Load(folder.Path(), ShippedFolder());
        ADD_FAILURE() << GetParam() << " was accepted";
    } catch (const scenes::ConfigError& e) {
        EXPECT_EQ(e.entry(), "knives[2]");
        EXPECT_THAT(e.what(), ::testing::HasSubstr("gives the unlock key"));
    }
}

INSTANTIATE_TEST_SUITE_P(StoreKeys, KnifeNameTest,
                         ::testing::Values("morvant_coins", "HighestState",
                                           "Morvant_Current_Character", "state_saved_point",
                                           "boss_saved_state", "url_prefix", "xxx"));

TEST(KnifeNameTest, TheShippedKnivesLoadWithKeysOfTheirOwn) {
    const scenes::ContentConfig content = scenes::ContentConfig::Load(ShippedFolder());
    ASSERT_FALSE(content.knives.empty());
    EXPECT_TRUE(content.knives.front().free);
}

}  // namespace
}  // namespace shoptest
