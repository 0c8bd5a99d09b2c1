// The networks' own SDKs through JNI for real: a JVM started here, with stand-ins of the
// vendors' Java classes (tests/ads/java) that write each call into a journal and raise the
// networks' callbacks when the test says, through our Java listeners and the native method, up
// to the real wrappers in the play scene.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#if defined(RIMBLADE_LIBJVM)
#include "platform/android/JniAndroidBridge.h"
#include "src/ads/android/JniAds.h"
#include "tests/support/TestJvm.h"
#endif
#include "src/ads/AnalyticsInit.h"
#include "src/ads/FacebookAds.h"
#include "src/ads/GoogleAds.h"
#include "src/ads/VeltraAds.h"
#include "tests/ads/AdsFixture.h"

namespace adstest {
namespace {

#if defined(RIMBLADE_LIBJVM)

using Lines = std::vector<std::string>;

constexpr const char* kStage = "org.rimblade.standins.AdStage";
constexpr const char* kGoogleRequest =
    "device=0123456789ABCDEF0123456789ABCDEF keyword=game childDirected=false "
    "AdMobAdapter{color_bg=9B30FF}";

// The play scene with the JNI SDKs registered in place of the fakes, before it loads.
class JniAdsTest : public AdsTest {
protected:
    void SetUp() override {
        std::string reason;
        env_ = testsupport::StartJvm(RIMBLADE_STANDIN_CLASSES, reason);
        if (env_ == nullptr) {
            GTEST_SKIP() << "The JNI SDKs are not tested: " << reason;
        }
        testsupport::TakeJvmOutput();
        bridge_ = std::make_unique<eng::JniAndroidBridge>(*env_);
        CallStage("reset", "()V", {});
        ads_ = std::make_unique<ads::jni::JniAds>(engine, *bridge_, *env_);
        LoadGameplay();
        veltra = VeltraAds::Instance();
        veltra->videoPlacement = "video";
        veltra->RewardVideoPlacement = "rewardedVideo";
    }
    void TearDown() override {
        if (!bridge_) {
            return;
        }
        ads_.reset();  // the SDKs let go of every Java object they held
        EXPECT_FALSE(env_->ExceptionCheck());
        EXPECT_EQ(bridge_->liveRefs(), 0u);
        // -Xcheck:jni warns of local references piling up, a pending exception, ...
        const std::string jvm = testsupport::TakeJvmOutput();
        EXPECT_EQ(jvm.find("WARNING"), std::string::npos) << jvm;
        bridge_.reset();
    }

    // The second network's wrapper, started and told by its SDK (on a Java thread) that the
    // start has completed.
    GoogleAds& StartGoogle() {
        GoogleAds& google = AddGoogle();
        RaiseOnThread("google", "banner", "init");
        engine.Frame();
        return google;
    }

    // The network raises `events` (space-separated) on a Java thread of its own, in order.
    void RaiseOnThread(const char* network, const char* format, const char* events,
                       const std::string& text = "") {
        CallStage("raiseOnThread",
                  "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                  {std::string(network), std::string(format), std::string(events), text});
    }
    // The stand-ins throw at every call whose journal line starts with `callPrefix` (none
    // when it is empty).
    void Refuse(const std::string& callPrefix) { SetStage("refused", callPrefix); }
    // Every load fails with `message` inside the load call itself (none when it is empty).
    void FailLoadsWith(const std::string& message) { SetStage("failLoadsWith", message); }
    void SetStage(const char* name, const std::string& value) {
        jclass cls = env_->FindClass("org/rimblade/standins/Stage");
        jfieldID field = env_->GetStaticFieldID(cls, name, "Ljava/lang/String;");
        jstring text = env_->NewStringUTF(value.c_str());
        env_->SetStaticObjectField(cls, field, text);
        env_->DeleteLocalRef(text);
        env_->DeleteLocalRef(cls);
    }

    // What the stand-ins were asked since the last call.
    Lines Journal() {
        const eng::JavaResult cls = bridge_->FindClass("org.rimblade.standins.Journal");
        const eng::JavaResult text =
            bridge_->CallStatic(cls.ref(), "text", "()Ljava/lang/String;", {});
        bridge_->CallStatic(cls.ref(), "clear", "()V", {});
        auto* string = static_cast<jstring>(bridge_->Get(text.ref()));
        std::u16string units(static_cast<std::size_t>(env_->GetStringLength(string)), u'\0');
        env_->GetStringRegion(string, 0, static_cast<jsize>(units.size()),
                              reinterpret_cast<jchar*>(units.data()));
        bridge_->Release(text.ref());
        bridge_->Release(cls.ref());
        const std::string all = eng::JniAndroidBridge::Utf8(units);
        Lines lines;
        for (std::size_t start = 0; start < all.size();) {
            const std::size_t end = std::min(all.find('\n', start), all.size());
            lines.push_back(all.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }
    bool Journalled(const std::string& line) {
        const Lines lines = Journal();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    void CallStage(const char* name, const char* signature,
                   const std::vector<eng::JavaValue>& args) {
        const eng::JavaResult cls = bridge_->FindClass(kStage);
        ASSERT_TRUE(cls.ok()) << cls.error;
        const eng::JavaResult result = bridge_->CallStatic(cls.ref(), name, signature, args);
        bridge_->Release(cls.ref());
        ASSERT_TRUE(result.ok()) << result.error;
    }

    ads::jni::JniAds& jni() { return *ads_; }
    std::size_t LiveJavaRefs() const { return bridge_->liveRefs(); }

    VeltraAds* veltra = nullptr;

private:
    JNIEnv* env_ = nullptr;
    std::unique_ptr<eng::JniAndroidBridge> bridge_;
    std::unique_ptr<ads::jni::JniAds> ads_;
};

TEST_F(JniAdsTest, EachNetworkStartsAndLoadsThroughItsJavaApi) {
    struct Case {
        const char* network;
        std::function<void()> start;
        Lines expected;
    };
    const std::string interstitialId = "ca-app-pub-0000000000000000/0000000002";
    const std::string rewardedId = "ca-app-pub-0000000000000000/0000000003";
    const Case cases[] = {
        {"veltra", [] {}, {"veltra addListener", "veltra initialize  false"}},
        {"facebook",
         [this] { AddFacebook(); },
         {"facebook isInitialized", "facebook initialize", "facebook setUrlPrefix ''",
          "facebook new InterstitialAd interstitial",
          "facebook InterstitialAd.setAdListener interstitial",
          "facebook InterstitialAd.loadAd interstitial", "facebook new RewardedVideoAd rewarded",
          "facebook RewardedVideoAd.setAdListener rewarded",
          "facebook RewardedVideoAd.loadAd rewarded"}},
        {"facebook banner",
         [] { FacebookAds::Instance()->ShowBanner(); },
         {"facebook new AdView banner 50", "facebook AdView.setAdListener banner",
          "facebook AdView.loadAd banner"}},
        {"google",
         [this] { StartGoogle(); },
         {"google initialize", "google new InterstitialAd",
          "google InterstitialAd.setAdUnitId " + interstitialId,
          "google InterstitialAd.setAdListener " + interstitialId,
          "google InterstitialAd.loadAd " + interstitialId + " " + kGoogleRequest,
          "google new RewardedAd " + rewardedId,
          "google RewardedAd.loadAd " + rewardedId + " " + kGoogleRequest}},
        {"google banner",
         [] { GoogleAds::Instance()->RequestBanner(ads::GoogleAdPosition::Bottom); },
         {"google new AdView", "google AdView.setAdSize 320x50",
          "google AdView.setAdUnitId ca-app-pub-0000000000000000/0000000001",
          "google AdView.setAdListener ca-app-pub-0000000000000000/0000000001",
          "placeBanner com.google.android.gms.ads.AdView 81 0",
          "google AdView.loadAd ca-app-pub-0000000000000000/0000000001 " +
              std::string(kGoogleRequest)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.network);
        c.start();
        EXPECT_EQ(Journal(), c.expected);
    }
    // A loaded banner goes to the top of the screen; after a turn of the screen, to the
    // custom place 100 points down.
    RaiseOnThread("facebook", "banner", "loaded");
    engine.Frame();
    EXPECT_EQ(Journal(), Lines{"placeBanner com.facebook.ads.AdView 49 0"});
    presenter.orientation = ads::ScreenOrientation::Landscape;
    engine.Frame();
    EXPECT_EQ(Journal(), Lines{"placeBanner com.facebook.ads.AdView 49 100"});
}

// Every callback a network raises, on a thread of its own, reaches the wrapper's handler at
// the frame's delivery point on the main thread, never inside the Java call that raised it.
TEST_F(JniAdsTest, EveryCallbackReachesItsWrappersHandlerAtTheFrame) {
    FacebookAds& facebook = AddFacebook();
    facebook.ShowBanner();
    GoogleAds& google = StartGoogle();
    google.RequestBanner(ads::GoogleAdPosition::Top);
    struct Case {
        const char* network;
        const char* format;
        const char* event;
        const char* text;
        std::function<bool()> reached;
        std::function<void()> before = [] {};
    };
    const auto logged = [this](const char* line) { return [this, line] { return Logged(line); }; };
    const auto showGoogle = [&google] { ASSERT_TRUE(google.ShowRewardedAd()); };
    const Case cases[] = {
        {"facebook", "banner", "failed", "No fill",
         logged("Banner failed to load with error: No fill")},
        {"facebook", "banner", "loaded", "", [&facebook] { return facebook.isBannerloaded; }},
        {"facebook", "interstitial", "loaded", "", logged("Interstitial ad loaded.")},
        {"facebook", "interstitial", "impression", "",
         logged("Interstitial ad logged impression.")},
        {"facebook", "interstitial", "clicked", "", logged("Interstitial ad clicked.")},
        {"facebook", "interstitial", "failed", "Timeout",
         logged("Interstitial ad failed to load with error: Timeout")},
        {"facebook", "interstitial", "destroyed", "",
         logged("Interstitial activity destroyed without being closed first.")},
        {"facebook", "interstitial", "closed", "", logged("Interstitial ad did close.")},
        {"facebook", "rewarded", "loaded", "",
         [&facebook] { return facebook.IsLoadedRewardedAd(); }},
        {"facebook", "rewarded", "impression", "", logged("RewardedVideo ad logged impression.")},
        {"facebook", "rewarded", "clicked", "", logged("RewardedVideo ad clicked.")},
        {"facebook", "rewarded", "complete", "", logged("Player is rewarded")},
        {"facebook", "rewarded", "validated", "", logged("Rewarded video ad validated by server")},
        {"facebook", "rewarded", "not_validated", "",
         logged("Rewarded video ad not validated, or no response from server")},
        {"facebook", "rewarded", "destroyed", "",
         logged("Rewarded video activity destroyed without being closed first.")},
        {"facebook", "rewarded", "closed", "", logged("Rewarded video ad did close.")},
        {"facebook", "rewarded", "failed", "No fill",
         logged("RewardedVideo ad failed to load with error: No fill")},
        {"google", "banner", "loaded", "", [&google] { return google.isBannerLoaded; }},
        {"google", "banner", "opening", "", logged("HandleAdOpened event received")},
        {"google", "banner", "left_application", "",
         logged("HandleAdLeftApplication event received")},
        {"google", "banner", "closed", "", logged("HandleAdClosed event received")},
        {"google", "banner", "failed", "No fill",
         logged("HandleFailedToReceiveAd event received with message: No fill")},
        {"google", "interstitial", "loaded", "",
         [&google] { return google.interstitial && google.interstitial->IsLoaded(); }},
        {"google", "interstitial", "opening", "",
         logged("HandleInterstitialOpened event received")},
        {"google", "interstitial", "left_application", "",
         logged("HandleInterstitialLeftApplication event received")},
        {"google", "interstitial", "failed", "Timeout",
         logged("HandleInterstitialFailedToLoad event received with message: Timeout")},
        {"google", "interstitial", "closed", "", logged("HandleInterstitialClosed event received")},
        {"google", "rewarded", "failed", "No fill",
         logged("HandleRewardedAdFailedToLoad event received with message: No fill")},
        {"google", "rewarded", "loaded", "", [&google] { return google.IsloadedRewardedAd(); }},
        {"google", "rewarded", "opening", "", logged("HandleRewardedAdOpening event received"),
         showGoogle},
        {"google", "rewarded", "failed_to_show", "Expired",
         logged("HandleRewardedAdFailedToShow event received with message: Expired")},
        {"google", "rewarded", "closed", "", logged("HandleRewardedAdClosed event received")},
        {"veltra", "video", "ready", "video", [this] { return veltra->isloadedVideoAd; }},
        {"veltra", "rewarded", "ready", "rewardedVideo",
         [this] { return veltra->isloadedRewardedVideoAd; }},
        {"veltra", "video", "started", "video", logged("OnveltraAdDidStart")},
        {"veltra", "video", "finished", "video", [this] { return !veltra->isloadedVideoAd; }},
        {"veltra", "rewarded", "error", "Player failed", logged("OnVeltraDidError")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.network) + " " + c.format + " " + c.event);
        c.before();
        engine.log().Clear();
        RaiseOnThread(c.network, c.format, c.event, c.text);
        EXPECT_FALSE(c.reached());  // queued, not run on the network's thread
        engine.Frame();
        EXPECT_TRUE(c.reached());
    }
}

// A rewarded video of each network, shown from the revive screen, decides the failed run by
// the callbacks its SDK raises on a thread of its own.
struct ReviveCase {
    const char* name;
    const char* network;
    const char* ready;   // the event (and placement) that makes a video ready
    const char* shown;   // the stand-in's journal line of the show
    const char* events;  // what the video then does
    GameState expected;
};

class JniReviveTest : public JniAdsTest, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(JniReviveTest, ARewardedVideoDecidesTheRun) {
    const ReviveCase& c = GetParam();
    const std::string network = c.network;
    const char* format = "rewarded";
    if (network == "facebook") {
        AddFacebook();
    } else if (network == "google") {
        StartGoogle();
    }
    ReachRevive();
    Journal();
    PressRevive(
        [&] {
            RaiseOnThread(c.network, format, c.ready, "rewardedVideo");
            engine.Frame();
        },
        [] {});
    EXPECT_TRUE(Journalled(c.shown));
    RaiseOnThread(c.network, format, c.events, "rewardedVideo");
    EXPECT_EQ(game().GetGameState(), GameState::Revive);  // nothing before the frame
    engine.Frame();
    EXPECT_EQ(game().GetGameState(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Networks, JniReviveTest,
    ::testing::Values(ReviveCase{"FacebookWatched", "facebook", "loaded",
                                 "facebook RewardedVideoAd.show rewarded",
                                 "impression complete closed", GameState::Playing},
                      ReviveCase{"FacebookClosedEarly", "facebook", "loaded",
                                 "facebook RewardedVideoAd.show rewarded", "closed",
                                 GameState::GameOver},
                      ReviveCase{"GoogleEarned", "google", "loaded",
                                 "google RewardedAd.show ca-app-pub-0000000000000000/0000000003",
                                 "opening earned closed", GameState::Playing},
                      ReviveCase{"GoogleClosedEarly", "google", "loaded",
                                 "google RewardedAd.show ca-app-pub-0000000000000000/0000000003",
                                 "opening closed", GameState::GameOver},
                      ReviveCase{"GoogleFailedToShow", "google", "loaded",
                                 "google RewardedAd.show ca-app-pub-0000000000000000/0000000003",
                                 "failed_to_show", GameState::GameOver},
                      ReviveCase{"VeltraFinished", "veltra", "ready", "veltra show rewardedVideo",
                                 "started finished", GameState::Playing},
                      ReviveCase{"VeltraSkipped", "veltra", "ready", "veltra show rewardedVideo",
                                 "skipped", GameState::GameOver}),
    [](const ::testing::TestParamInfo<ReviveCase>& row) { return row.param.name; });

// The wrapper makes new rewarded ads while its video is on screen: the SDK keeps the one on
// screen (its Java object and its handlers) until its close, which still decides the run.
class JniReplacedOnScreenTest : public JniReviveTest {};

TEST_P(JniReplacedOnScreenTest, AVideoReplacedOnScreenStillDecidesTheRun) {
    const ReviveCase& c = GetParam();
    const std::string network = c.network;
    if (network == "facebook") {
        AddFacebook();
    } else {
        StartGoogle();
    }
    ReachRevive();
    PressRevive(
        [&] {
            RaiseOnThread(c.network, "rewarded", c.ready);
            engine.Frame();
        },
        [] {});
    for (int i = 0; i < 3; ++i) {
        if (network == "facebook") {
            FacebookAds::Instance()->LoadRewardedVideo();
        } else {
            GoogleAds::Instance()->RequestRewardedVideoAds();
        }
        engine.Frame();
    }
    RaiseOnThread(c.network, "rewarded_shown", c.events);
    engine.Frame();
    EXPECT_EQ(game().GetGameState(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Networks, JniReplacedOnScreenTest,
    ::testing::Values(ReviveCase{"FacebookWatched", "facebook", "loaded", "",
                                 "impression complete closed", GameState::Playing},
                      ReviveCase{"GoogleEarned", "google", "loaded", "", "opening earned closed",
                                 GameState::Playing}),
    [](const ::testing::TestParamInfo<ReviveCase>& row) { return row.param.name; });

// A Java exception in a call is cleared and comes back as the call's error, logged with the
// network's name: the wrapper sees nothing done, and the game carries on.
TEST_F(JniAdsTest, AJavaExceptionInACallIsAnErrorNotACrash) {
    FacebookAds& facebook = AddFacebook();
    GoogleAds& google = StartGoogle();
    struct Case {
        const char* refused;
        std::function<bool()> call;  // true when the wrapper thinks it worked
        std::string logged;
    };
    const Case cases[] = {
        {"facebook RewardedVideoAd.show",
         [&] {
             RaiseOnThread("facebook", "rewarded", "loaded");
             engine.Frame();
             return facebook.ShowRewardedVideo();
         },
         "facebook: show failed: java.lang.IllegalStateException: refused: facebook "
         "RewardedVideoAd.show rewarded"},
        {"facebook new InterstitialAd",
         [&] {
             facebook.RequestIntrestitial();
             return false;
         },
         "facebook: new com.facebook.ads.InterstitialAd failed: "
         "java.lang.IllegalStateException: refused: facebook new InterstitialAd interstitial"},
        {"google RewardedAd.show",
         [&] {
             RaiseOnThread("google", "rewarded", "loaded");
             engine.Frame();
             return google.ShowRewardedAd();
         },
         "google: show failed: java.lang.IllegalStateException: refused: google RewardedAd.show "
         "ca-app-pub-0000000000000000/0000000003"},
        {"google InterstitialAd.loadAd",
         [&] {
             google.RequestInterstitial();
             return false;
         },
         "google: loadAd failed: java.lang.IllegalStateException: refused: google "
         "InterstitialAd.loadAd ca-app-pub-0000000000000000/0000000002 " +
             std::string(kGoogleRequest)},
        {"veltra show",
         [&] {
             RaiseOnThread("veltra", "rewarded", "ready", "rewardedVideo");
             engine.Frame();
             return veltra->ShowRewardedAd();
         },
         "veltra: show failed: java.lang.IllegalStateException: refused: veltra show "
         "rewardedVideo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        Refuse(c.refused);
        engine.log().Clear();
        EXPECT_FALSE(c.call());
        EXPECT_TRUE(Logged(c.logged))
            << (engine.log().lines().empty() ? std::string("nothing logged")
                                             : engine.log().lines().back());
    }
    Refuse("");
    // The run still goes on, and a network that failed once works again.
    engine.Frame();
    RaiseOnThread("facebook", "rewarded", "loaded");
    engine.Frame();
    EXPECT_TRUE(facebook.IsLoadedRewardedAd());
}

// A network may answer inside the call itself (a load failing at once, offline): on the
// calling thread, within the bridge's call. The callback still waits for the frame's delivery
// point, and nothing locks up.
TEST_F(JniAdsTest, ACallbackRaisedInsideTheCallThatCausedItWaitsForTheFrame) {
    FacebookAds& facebook = AddFacebook();
    GoogleAds& google = StartGoogle();
    FailLoadsWith("offline");
    struct Case {
        const char* name;
        std::function<void()> load;
        const char* line;
    };
    const Case cases[] = {
        {"facebook banner", [&] { facebook.ShowBanner(); },
         "Banner failed to load with error: offline"},
        {"facebook interstitial", [&] { facebook.RequestIntrestitial(); },
         "Interstitial ad failed to load with error: offline"},
        {"facebook rewarded", [&] { facebook.LoadRewardedVideo(); },
         "RewardedVideo ad failed to load with error: offline"},
        {"google interstitial", [&] { google.RequestInterstitial(); },
         "HandleInterstitialFailedToLoad event received with message: offline"},
        {"google rewarded", [&] { google.RequestRewardedVideoAds(); },
         "HandleRewardedAdFailedToLoad event received with message: offline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.log().Clear();
        c.load();
        EXPECT_FALSE(Logged(c.line));
        engine.Frame();
        EXPECT_TRUE(Logged(c.line));
    }
    FailLoadsWith("");
}

// The analytics SDK's check ends on a Java thread; collection is switched on by the main
// thread's bridge at the next frame, as the bridge is the main thread's.
TEST_F(JniAdsTest, TheAnalyticsCheckEndsOffTheMainThreadAndCollectionFollowsAtTheFrame) {
    engine.scene().CreateObject("AnalyticsInit").AddComponent<AnalyticsInit>();
    Journal();
    engine.Frame();
    EXPECT_EQ(Journal(),
              (Lines{"analytics makeGooglePlayServicesAvailable", "task addOnCompleteListener"}));
    RaiseOnThread("analytics", "", "unavailable");
    EXPECT_EQ(Journal(), Lines{});
    engine.Frame();
    EXPECT_EQ(Journal(), Lines{"analytics setAnalyticsCollectionEnabled true"});
}

// A load asked for before the second network's start has completed waits for it, and is made
// at the first frame after it, before anything the start itself brings.
TEST_F(JniAdsTest, ALoadAskedForBeforeTheSecondNetworksStartWaitsForIt) {
    GoogleAds& google = AddGoogle();
    Journal();
    google.RequestBanner(ads::GoogleAdPosition::Top);
    for (const std::string& line : Journal()) {
        EXPECT_FALSE(line.starts_with("google AdView.loadAd")) << line;
    }
    RaiseOnThread("google", "banner", "init");
    engine.Frame();
    const Lines after = Journal();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front(), "google AdView.loadAd ca-app-pub-0000000000000000/0000000001 " +
                                 std::string(kGoogleRequest));
}

// Events of a wrapper that is gone, and of ad objects destroyed since, are dropped; many
// events from one thread arrive in their order.
// The wrappers make a new ad in place of one not yet loaded without getting rid of the old one
// (the first network's rewarded video at every failed throw, its interstitial at every game
// over without one, the second network's rewarded ad): only the ads they hold keep Java
// objects, and those still load.
TEST_F(JniAdsTest, ReplacedAdsLetGoOfTheirJavaObjects) {
    FacebookAds& facebook = AddFacebook();
    GoogleAds& google = StartGoogle();
    engine.Frame();
    const std::size_t refs = LiveJavaRefs();
    for (int i = 0; i < 20; ++i) {
        facebook.LoadRewardedVideo();
        facebook.RequestIntrestitial();
        google.RequestRewardedVideoAds();
        engine.Frame();
    }
    EXPECT_EQ(LiveJavaRefs(), refs);
    engine.log().Clear();
    RaiseOnThread("facebook", "rewarded", "loaded");
    RaiseOnThread("google", "rewarded", "loaded");
    engine.Frame();
    EXPECT_EQ(LogSince(0),
              (Lines{"RewardedVideo ad loaded.", "HandleRewardedAdLoaded event received"}));
    EXPECT_TRUE(facebook.IsLoadedRewardedAd());
    EXPECT_TRUE(google.IsloadedRewardedAd());
}

TEST_F(JniAdsTest, EventsForWhatIsGoneAreDroppedAndTheRestKeepTheirOrder) {
    GoogleAds& google = StartGoogle();
    engine.log().Clear();
    RaiseOnThread("google", "interstitial", "loaded opening left_application closed");
    RaiseOnThread("google", "rewarded", "loaded failed");
    engine.Frame();
    const Lines expected{"HandleInterstitialLoaded event received",
                         "HandleInterstitialOpened event received",
                         "HandleInterstitialLeftApplication event received",
                         "HandleInterstitialClosed event received",
                         "HandleRewardedAdLoaded event received",
                         "HandleRewardedAdFailedToLoad event received with message: "};
    EXPECT_EQ(LogSince(0), expected);

    FacebookAds& facebook = AddFacebook();
    engine.scene().DestroyImmediate(facebook.gameObject());
    engine.scene().DestroyImmediate(google.gameObject());
    engine.log().Clear();
    RaiseOnThread("facebook", "rewarded", "loaded");
    RaiseOnThread("google", "rewarded", "loaded");
    engine.Frame();
    EXPECT_EQ(LogSince(0), Lines{});
}

#else

TEST(JniAdsTest, TheJniSdksNeedAJdk) {
    GTEST_SKIP() << "The JNI SDKs are not tested: no JDK was found when the build was "
                    "configured (jni.h, libjvm.so and javac; install openjdk-17-jdk-headless or "
                    "set RIMBLADE_JDK)";
}

#endif

}  // namespace
}  // namespace adstest
