// The share manager: its capture, the share sheet's Android calls, and the two links.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "src/share/UrlEscape.h"
#include "tests/share/ShareFixture.h"

namespace sharetest {
namespace {

using Lines = std::vector<std::string>;

// Drives the share manager against recorders and compares what reached them: Android calls, opened
// addresses and capture requests. The recording bridge numbers each object it hands out (#1, #2,
// ...) and later calls name objects by those numbers, so an expected list pins both the order of
// the calls and which object each one is given. Adding, dropping or moving a call that returns an
// object therefore renumbers all that follow. CreateScreenshot has to come before NativeShare for
// a picture to be sent; otherwise the sheet gets the text alone.
constexpr const char* kStore = "https://play.google.com/store/apps/details?id=com.tessaro.rimblade";

// The share sheet's calls up to the picture, the same with and without one.
Lines IntentStart() {
    // #2 is the intent that all later steps fill in. setAction returns an intent too, which takes
    // number #4 although nothing uses it, so the lists joined to this one start at #5.
    return {
        "FindClass android.content.Intent -> #1",
        "NewObject #1 ()V -> #2",
        "GetStaticField #1 ACTION_SEND Ljava/lang/String; -> #3",
        "Call #2 setAction (Ljava/lang/String;)Landroid/content/Intent; #3 -> #4",
    };
}

// Takes the first list by value, so it can be extended and returned without touching the caller's.
Lines Joined(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(UrlEscapeTest, EscapesExactlyTheListedBytes) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // A space turns into "+", so a real plus must become %2b to remain distinguishable, and "%"
    // must become %25. "~" is byte 126, the last one kept; 127 is already escaped.
    const Case cases[] = {
        {"Hey Guys! Check out my score: ", "Hey+Guys%21+Check+out+my+score%3a+"},
        {"en", "en"},
        {"", ""},
        // The 25 characters, each on its own.
        {"@&;:<>=?\"'/\\!#%+$,{}|^[]`",
         "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
        // What stays as it is.
        {"()*-._~", "()*-._~"},
        {"AZaz09", "AZaz09"},
        // Bytes below 32 and above 126, in lowercase hex; UTF-8 byte by byte.
        {"a\tb\nc\x7f", "a%09b%0ac%7f"},
        {"\xc3\xa9t\xc3\xa9", "%c3%a9t%c3%a9"},
        {"\xf0\x9f\x94\xaa", "%f0%9f%94%aa"},
        {"pt BR", "pt+BR"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tessaro::EscapeUrl(c.text), c.escaped) << c.text;
    }
}

TEST_F(ShareTest, TheMessageLinkEscapesTextAndLanguageAroundTheWrittenOutSeparator) {
    Tessaro::ShareManager& share = Manager();
    share.TwitterShare();
    ASSERT_EQ(browser.opened.size(), 1u);
    // The trailing space of the text shows as the "+" just before the separator.
    EXPECT_EQ(
        browser.opened[0],
        "https://twitter.com/intent/tweet?text=Hey+Guys%21+Check+out+my+score%3a+&amp;lang=en");

    // Both fields are read anew for each link, so a change after creation counts. The "&" inside
    // each value has to become %26, or it would end the parameter early: "50% & more" gives
    // 50%25+%26+more.
    share.textToDisplay = "50% & more";
    share.tweetLanguage = "pt&BR";
    EXPECT_TRUE(share.TwitterLink().ends_with("?text=50%25+%26+more&amp;lang=pt%26BR"));
}

TEST_F(ShareTest, ThePostLinkIsPlainConcatenationAndLeavesOutAnEmptyPicture) {
    Tessaro::ShareManager& share = Manager();
    share.FacebookShare();
    // Unlike the message link, nothing is escaped here: the spaces and commas of caption and
    // description go out as they stand, including the space that ends the caption.
    const std::string withPicture =
        std::string("https://www.facebook.com/dialog/feed?app_id=145634995501895&link=") + kStore +
        "&picture=https://tessaro.games/rimblade/share.png&caption=Check out My New Score: "
        "&description=Enjoy Fun, free games! Challenge yourself or share with friends. Fun and "
        "easy to use games.";
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0], withPicture);

    // With no picture the whole parameter goes, name included, so "&link=..." is followed directly
    // by "&caption=".
    share.pictureUrl.clear();
    share.FacebookShare();
    EXPECT_EQ(browser.opened[1].find("&picture="), std::string::npos);
    EXPECT_TRUE(browser.opened[1].find(std::string("&link=") + kStore + "&caption=") !=
                std::string::npos)
        << browser.opened[1];
}

TEST_F(ShareTest, ThePostLinkSendsTheStoreFieldWhateverTheRateButtonOpens) {
    Tessaro::ShareManager& share = Manager();
    share.appUrl = "https://example.com/changed";  // after creation: AppUrl keeps its copy
    // One field, two answers: AppUrl() returns the copy taken at creation, while FacebookLink()
    // reads the public field as it is now.
    EXPECT_EQ(share.AppUrl(), kStore);
    EXPECT_NE(share.FacebookLink().find("&link=https://example.com/changed&"), std::string::npos);
}

TEST_F(ShareTest, TheShareSheetGetsThePictureAsAContentAddressWithAReadGrant) {
    Tessaro::ShareManager& share = Manager();
    // The capture below only reaches a recorder, so the file that the manager looks for is written
    // by hand.
    WritePicture();
    share.CreateScreenshot();
    const std::string picture = (folder / "screenshot.png").string();
    ASSERT_EQ(captures.captures.size(), 1u);
    EXPECT_EQ(captures.captures[0].path, picture);
    EXPECT_EQ(captures.captures[0].scale, 1.0f);
    EXPECT_EQ(share.ScreenshotPath(), picture);

    share.NativeShare();
    // The activity (#8) is fetched before the content address because getUriForFile needs it as
    // its context; the same #8 starts the chooser at the end. The flag is a plain int, recorded as
    // 1 without a number, so numbering runs from #12 at putExtra straight to #13 at addFlags.
    // startActivity returns void and gets no number.
    const Lines expected = Joined(
        IntentStart(),
        {
            "FindClass java.io.File -> #5",
            "NewObject #5 (Ljava/lang/String;)V \"" + picture + "\" -> #6",
            "FindClass com.tessaro.rimblade.RimbladeActivity -> #7",
            "GetStaticField #7 currentActivity Landroid/app/Activity; -> #8",
            "FindClass androidx.core.content.FileProvider -> #9",
            "CallStatic #9 getUriForFile "
            "(Landroid/content/Context;Ljava/lang/String;Ljava/io/File;)Landroid/net/Uri; "
            "#8, \"com.tessaro.rimblade.fileprovider\", #6 -> #10",
            "GetStaticField #1 EXTRA_STREAM Ljava/lang/String; -> #11",
            "Call #2 putExtra "
            "(Ljava/lang/String;Landroid/os/Parcelable;)Landroid/content/Intent; #11, #10 -> #12",
            "GetStaticField #1 FLAG_GRANT_READ_URI_PERMISSION I -> 1",
            "Call #2 addFlags (I)Landroid/content/Intent; 1 -> #13",
            "Call #2 setType (Ljava/lang/String;)Landroid/content/Intent; \"image/png\" -> #14",
            "GetStaticField #1 EXTRA_TEXT Ljava/lang/String; -> #15",
            "Call #2 putExtra (Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent; #15, "
            "\"Can you beat my score!!!  " +
                std::string(kStore) + "\" -> #16",
            "CallStatic #1 createChooser "
            "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent; #2, "
            "\"Share Via\" -> #17",
            "Call #8 startActivity (Landroid/content/Intent;)V #17",
        });
    EXPECT_EQ(bridge.calls(), expected);
    ASSERT_EQ(bridge.shares().size(), 1u);
    // The bridge's summary of the sheet: streamFile is the path on disk, streamUri the content
    // address that the receiving app is given for it.
    const eng::RecordedShare& sheet = bridge.shares()[0];
    EXPECT_EQ(sheet.title, "Share Via");
    EXPECT_EQ(sheet.type, "image/png");
    EXPECT_EQ(sheet.streamFile, picture);
    EXPECT_EQ(sheet.streamUri, "content://com.tessaro.rimblade.fileprovider/screenshot.png");
    EXPECT_TRUE(sheet.readGranted);
    EXPECT_EQ(bridge.liveRefs(), 0u);  // every reference let go
}

enum class AtPath { Nothing, Picture, Folder };  // what is where the capture would go

// One way for the picture to be unusable. `capture` says whether CreateScreenshot is called,
// `folder` whether the data folder service stays registered. `name` becomes part of the test's
// name, so it may hold only letters and digits.
struct AloneCase {
    const char* name;
    bool capture;
    bool folder;
    AtPath atPath;
};

// Uses WithParamInterface because ShareTest already derives from testing::Test; TestWithParam
// would bring in a second copy of it.
class TextAloneTest : public ShareTest, public ::testing::WithParamInterface<AloneCase> {};

// Sharing before a capture, after one that wrote nothing, or without a data folder used to hand
// over "file://" and nothing: the text goes alone.
TEST_P(TextAloneTest, WithoutAReadablePictureTheTextGoesAlone) {
    // Done before Manager(), so the manager is created on an engine that has no data folder.
    if (!GetParam().folder) {
        engine.Services().Unregister<Tessaro::PersistentDataFolder>();
    }
    if (GetParam().atPath == AtPath::Picture) {
        WritePicture();
    } else if (GetParam().atPath == AtPath::Folder) {
        // A directory under the picture's name: something exists at the path, yet it cannot be
        // sent as a picture, so a bare check for existence would not do.
        std::filesystem::create_directory(folder / "screenshot.png");
    }
    Tessaro::ShareManager& share = Manager();
    if (GetParam().capture) {
        share.CreateScreenshot();
    }
    share.NativeShare();
    // Here the activity is looked up only after the text is put (#8 and #9), since no content
    // address needs it earlier. With a picture it comes before the type is set.
    const Lines expected = Joined(
        IntentStart(),
        {
            "Call #2 setType (Ljava/lang/String;)Landroid/content/Intent; \"text/plain\" -> #5",
            "GetStaticField #1 EXTRA_TEXT Ljava/lang/String; -> #6",
            "Call #2 putExtra (Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent; "
            "#6, \"Can you beat my score!!!  " +
                std::string(kStore) + "\" -> #7",
            "FindClass com.tessaro.rimblade.RimbladeActivity -> #8",
            "GetStaticField #8 currentActivity Landroid/app/Activity; -> #9",
            "CallStatic #1 createChooser "
            "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent; #2, "
            "\"Share Via\" -> #10",
            "Call #9 startActivity (Landroid/content/Intent;)V #10",
        });
    EXPECT_EQ(bridge.calls(), expected);
    ASSERT_EQ(bridge.shares().size(), 1u);
    EXPECT_EQ(bridge.shares()[0].type, "text/plain");
    EXPECT_EQ(bridge.shares()[0].streamFile, "");
    EXPECT_FALSE(bridge.shares()[0].readGranted);
    EXPECT_EQ(bridge.liveRefs(), 0u);
}

// In the first and third cases a picture does lie in the folder, but without a capture, or without
// the data folder service, the manager must not pick it up.
INSTANTIATE_TEST_SUITE_P(
    Pictures, TextAloneTest,
    ::testing::Values(AloneCase{"NoCaptureYet", false, true, AtPath::Picture},
                      AloneCase{"ACaptureThatWroteNothing", true, true, AtPath::Nothing},
                      AloneCase{"NoDataFolder", true, false, AtPath::Picture},
                      AloneCase{"AFolderWhereThePictureGoes", true, true, AtPath::Folder}),
    [](const auto& param) { return std::string(param.param.name); });

// A Java exception part way (the file provider refusing the file, say) ends the share there:
// nothing after it is called, the reason is logged, and every reference is let go.
TEST_F(ShareTest, AFailedCallAbandonsTheShareAndLogsWhy) {
    Tessaro::ShareManager& share = Manager();
    WritePicture();
    share.CreateScreenshot();
    // Set before sharing, so that the recorded call itself fails with this text.
    bridge.FailAt("getUriForFile", "java.lang.IllegalArgumentException: no root for the file");
    share.NativeShare();
    ASSERT_FALSE(bridge.calls().empty());
    // The class is #9 as in the successful share, because the calls up to this point are the same.
    EXPECT_TRUE(bridge.calls().back().starts_with("CallStatic #9 getUriForFile"))
        << bridge.calls().back();
    // A sheet is listed only once startActivity is reached, which the failure prevents.
    EXPECT_TRUE(bridge.shares().empty());
    EXPECT_EQ(bridge.liveRefs(), 0u);
    EXPECT_EQ(log, Lines{"The share was abandoned: java.lang.IllegalArgumentException: no root "
                         "for the file"});
}

TEST_F(ShareTest, ALaterManagerGoesAndTheFirstKeepsItsCapture) {
    Tessaro::ShareManager& first = Manager();
    first.CreateScreenshot();
    eng::Scene& scene = engine.scene();
    // An engine reference rather than a raw pointer: it reads as false once its object is
    // destroyed, where a raw pointer would dangle and could not be asked.
    eng::Ref<Tessaro::ShareManager> second;
    scene.Author([&] {
        // No configuration is applied to this one, as it is expected to be gone after the next
        // frame.
        second = &scene.CreateObject("ShareManager").AddComponent<Tessaro::ShareManager>();
    });
    engine.Frame();
    EXPECT_FALSE(second);
    // The newcomer must neither take over Instance() nor clear it on its way out, and the first
    // manager must still know its capture's path.
    EXPECT_EQ(Tessaro::ShareManager::Instance(), &first);
    EXPECT_EQ(first.ScreenshotPath(), (folder / "screenshot.png").string());
}

}  // namespace
}  // namespace sharetest
