// share.json: read into the share manager, and refused with the file and member named.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "scenes/ConfigError.h"
#include "scenes/ContentConfig.h"
#include "scenes/ShareConfig.h"
#include "tests/support/TempFolder.h"

namespace sharetest {
namespace {

using scenes::ShareConfig;

// Checks which share.json files ShareConfig::Load accepts and how it words a refusal. Most tests
// parse the shipped file, change one member, write the result to a temporary folder and load that,
// so a refusal can only come from the change. Load takes the folder to read and a second one to
// fall back on when the first has no share.json. Tests with an edited file pass the same folder
// twice, which keeps the shipped file from standing in for it.
nlohmann::json ShippedJson() {
    std::ifstream in(scenes::ContentConfig::ShippedFolder() / "share.json");
    return nlohmann::json::parse(in);
}

TEST(ShareConfigTest, TheShippedFileGivesTheGamesTextsAndAddresses) {
    const ShareConfig c = ShareConfig::Load(scenes::ContentConfig::ShippedFolder(),
                                            scenes::ContentConfig::ShippedFolder());
    EXPECT_EQ(c.screenshotName, "screenshot.png");
    EXPECT_EQ(c.shareText, "Can you beat my score!!!");
    EXPECT_EQ(c.shareSubject, "Share Via");
    // The space at the end is part of the value; in the message link it becomes the final "+" of
    // the text.
    EXPECT_EQ(c.textToDisplay, "Hey Guys! Check out my score: ");
    EXPECT_EQ(c.tweetLanguage, "en");
    EXPECT_EQ(c.caption, "Check out My New Score: ");
    // Only the path is pinned here, the same ending that the refusal cases below insist on.
    EXPECT_TRUE(c.titterAddress.ends_with("/intent/tweet"));
    EXPECT_TRUE(c.feedDialogAddress.ends_with("/dialog/feed"));
}

TEST(ShareConfigTest, AFolderWithoutTheFileReadsTheShippedOne) {
    // Holds no share.json, so the subject checked below can only have come from the second folder.
    testsupport::TempFolder empty;
    const ShareConfig c = ShareConfig::Load(empty.Path(), scenes::ContentConfig::ShippedFolder());
    EXPECT_EQ(c.shareSubject, "Share Via");
}

TEST(ShareConfigTest, AnEmptyPictureAddressIsAllowed) {
    testsupport::TempFolder folder;
    nlohmann::json doc = ShippedJson();
    // Empty means "no picture", and the post link then leaves the parameter out. The other
    // address, appUrl, may not be empty.
    doc["pictureUrl"] = "";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(folder / "share.json") << doc.dump();
    EXPECT_EQ(ShareConfig::Load(folder.Path(), folder.Path()).pictureUrl, "");
}

TEST(ShareConfigTest, ValuesThatWouldBreakASharingAreRefused) {
    struct Case {
        const char* member;
        nlohmann::json value;  // null: the member left out
        const char* problem;
    };
    const Case cases[] = {
        {"screenshotName", "../prefs.json", "screenshotName: must be a file name ending in .png"},
        {"screenshotName", "shot.jpg", "screenshotName: must be a file name ending in .png"},
        {"appUrl", "http://play.google.com/x", "appUrl: must be an https web address"},
        {"appUrl", "https://", "appUrl: must be an https web address"},
        // Shorter than the scheme: refused, not read past its end.
        {"appUrl", "h", "appUrl: must be an https web address"},
        {"appUrl", "", "appUrl: must be an https web address"},
        {"appUrl", "https://store.example/a b", "appUrl: must be an https web address"},
        {"titterAddress", "https://twitter.com/share",
         "titterAddress: must be an address whose "
         "path is /intent/tweet"},
        {"feedDialogAddress", "https://www.facebook.com/dialog/feed?x=1",
         "feedDialogAddress: must be an address whose path is /dialog/feed"},
        {"fbAppID", "12ab", "fbAppID: must be a number"},
        {"fbAppID", "", "fbAppID: must be a number"},
        {"tweetLanguage", "en gb", "tweetLanguage: must be a language code"},
        {"pictureUrl", "ftp://pictures.example/p.png", "pictureUrl: must be an https web address"},
        {"playerClass", "com..Activity", "playerClass: must be a dotted Java name"},
        {"fileProviderAuthority", "com.tessaro/provider",
         "fileProviderAuthority: must be a dotted Java name"},
        {"shareText", 12, "shareText: must be a text"},
        {"caption", nullptr, "caption: is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " = " + c.value.dump());
        // A new folder for each row, so no file from an earlier row can be read.
        testsupport::TempFolder folder;
        nlohmann::json doc = ShippedJson();
        // Null is the mark for leaving the member out, so this table cannot try a literal null as
        // a value.
        if (c.value.is_null()) {
            doc.erase(c.member);
        } else {
            doc[c.member] = c.value;
        }
        std::ofstream(folder / "share.json") << doc.dump();
        // Caught by hand instead of with EXPECT_THROW because the message is checked too. An
        // exception of another type is not caught here and fails the test.
        try {
            ShareConfig::Load(folder.Path(), folder.Path());
            // Reached only if Load returned, meaning the bad value was let through.
            ADD_FAILURE() << "accepted";
        } catch (const scenes::ConfigError& error) {
            const std::string what = error.what();
            // The message has to open with the full path of the file that was read, and name the
            // member after it.
            EXPECT_TRUE(what.starts_with("error: " + (folder / "share.json").string() + ": "))
                << what;
            EXPECT_NE(what.find(c.problem), std::string::npos) << what;
        }
    }
}

TEST(ShareConfigTest, AnUnknownMemberIsRefused) {
    testsupport::TempFolder folder;
    nlohmann::json doc = ShippedJson();
    // Every proper member is still present, so the extra one alone must cause the refusal. A
    // misspelt name is thus reported instead of being quietly ignored.
    doc["shareTxt"] = "typo";
    std::ofstream(folder / "share.json") << doc.dump();
    EXPECT_THROW(ShareConfig::Load(folder.Path(), folder.Path()), scenes::ConfigError);
}

}  // namespace
}  // namespace sharetest
