// The JNI bridge for real: a JVM started here, with stand-ins of the Android classes that the
// share sheet calls (tests/share/java), each writing what it was asked into a journal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#if defined(RIMBLADE_LIBJVM)
#include "platform/android/JniAndroidBridge.h"
#include "tests/support/TestJvm.h"
#endif
#include "tests/share/ShareFixture.h"

namespace sharetest {
namespace {

#if defined(RIMBLADE_LIBJVM)

using Lines = std::vector<std::string>;

class JniShareTest : public ShareTest {
protected:
    void SetUp() override {
        std::string reason;
        env_ = testsupport::StartJvm(RIMBLADE_STANDIN_CLASSES, reason);
        // The skip returns from SetUp with jni_ still null. GoogleTest then leaves out the test
        // body but still runs TearDown, hence the null check there.
        if (env_ == nullptr) {
            GTEST_SKIP() << "The JNI bridge is not tested: " << reason;
        }
        jni_ = std::make_unique<eng::JniAndroidBridge>(*env_);
        engine.Services().Register<eng::AndroidBridge>(jni_.get());
        CallJournal("clear", "()V");
        // The picture is written into this folder, so by default the provider finds it under its
        // root.
        SetRoot(folder.Path().string());
    }
    void TearDown() override {
        if (jni_) {
            EXPECT_FALSE(env_->ExceptionCheck());  // nothing left pending for the game
            // Has to be read before the bridge is destroyed, since the bridge keeps the count.
            EXPECT_EQ(jni_->liveRefs(), 0u);
            jni_.reset();
        }
    }

    // The stand-ins' journal, one entry per call they were given.
    Lines Journal() {
        const eng::JavaResult text = CallJournal("text", "()Ljava/lang/String;");
        Lines lines;
        // The characters are copied into a C++ string first; after the release the Java string may
        // no longer be read.
        std::string all = Utf8(jni_->Get(text.ref()));
        jni_->Release(text.ref());
        // Splits at newlines and drops empty pieces. "a\nb\n" has size 4: the turns at 0 and 2
        // give "a" and "b", the turn at 4 finds nothing and is dropped, and start becomes 5, which
        // ends the loop. The min turns npos into the end of the text, so a last line without a
        // newline still counts.
        for (std::size_t start = 0; start <= all.size();) {
            const std::size_t end = std::min(all.find('\n', start), all.size());
            if (end > start) {
                lines.push_back(all.substr(start, end - start));
            }
            start = end + 1;
        }
        return lines;
    }
    // Files outside `root` are refused by the file provider.
    void SetRoot(const std::string& root) {
        // Plain JNI wants slashes in the class name, where the bridge's own FindClass is given
        // dots.
        jclass cls = env_->FindClass("androidx/core/content/FileProvider");
        jfieldID field = env_->GetStaticFieldID(cls, "root", "Ljava/lang/String;");
        jstring value = env_->NewStringUTF(root.c_str());
        env_->SetStaticObjectField(cls, field, value);
        // These references were made behind the bridge's back, so its count does not include them.
        // They are deleted by hand because no return to Java happens here that would free them.
        env_->DeleteLocalRef(value);
        env_->DeleteLocalRef(cls);
    }
    // The result still holds its reference when it is returned: Journal() releases the string it
    // gets, while "clear" returns void and leaves nothing to release.
    eng::JavaResult CallJournal(const char* name, const char* signature) {
        const eng::JavaResult cls = jni_->FindClass("org.rimblade.standins.Journal");
        eng::JavaResult result = jni_->CallStatic(cls.ref(), name, signature, {});
        jni_->Release(cls.ref());
        EXPECT_TRUE(result.ok()) << result.error;
        return result;
    }
    // Reads UTF-16 units instead of JNI's modified UTF-8. The length counts units, not characters,
    // and GetStringRegion copies into our buffer, so there is nothing to give back to the JVM.
    std::string Utf8(jobject text) {
        auto* string = static_cast<jstring>(text);
        std::u16string units(static_cast<std::size_t>(env_->GetStringLength(string)), u'\0');
        env_->GetStringRegion(string, 0, static_cast<jsize>(units.size()),
                              reinterpret_cast<jchar*>(units.data()));
        return eng::JniAndroidBridge::Utf8(units);
    }

    JNIEnv* env_ = nullptr;
    std::unique_ptr<eng::JniAndroidBridge> jni_;
};

// The configured share text, two spaces, then the store address, as the manager joins them.
constexpr const char* kText =
    "Can you beat my score!!!  https://play.google.com/store/apps/details?id=com.tessaro.rimblade";

TEST_F(JniShareTest, TheShareSheetReachesAndroidsClassesCallByCall) {
    Tessaro::ShareManager& share = Manager();
    WritePicture();
    // The manager has to be asked for a capture; a picture lying in the folder is not enough for
    // it to be attached.
    share.CreateScreenshot();
    share.NativeShare();
    const std::string picture = (folder / "screenshot.png").string();
    const std::string uri = "content://com.tessaro.rimblade.fileprovider/screenshot.png";
    // The last entry nests one intent in the other. The inner one carries flags=1 from "addFlags
    // 1", while the chooser around it keeps flags=0.
    const Lines expected{
        "new Intent",
        "setAction android.intent.action.SEND",
        "getUriForFile com.tessaro.rimblade.RimbladeActivity com.tessaro.rimblade.fileprovider " +
            picture,
        "putExtra android.intent.extra.STREAM parcelable " + uri,
        "addFlags 1",
        "setType image/png",
        std::string("putExtra android.intent.extra.TEXT text ") + kText,
        "createChooser Share Via",
        "new Intent",  // the chooser
        "startActivity android.intent.action.CHOOSER null flags=0 {android.intent.extra.INTENT="
        "android.intent.action.SEND image/png flags=1 {android.intent.extra.STREAM=" +
            uri + ", android.intent.extra.TEXT=" + kText +
            "}, android.intent.extra.TITLE=Share Via}",
    };
    EXPECT_EQ(Journal(), expected);
    // The streamed log.front() is evaluated only when the check fails, that is, when the log has a
    // line to show.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(JniShareTest, WithoutAPictureTheTextGoesAloneAsPlainText) {
    Manager().NativeShare();
    // Without a capture the file provider is not asked, no stream extra is put, and the inner
    // intent's flags stay 0.
    const Lines expected{
        "new Intent",
        "setAction android.intent.action.SEND",
        "setType text/plain",
        std::string("putExtra android.intent.extra.TEXT text ") + kText,
        "createChooser Share Via",
        "new Intent",
        std::string("startActivity android.intent.action.CHOOSER null flags=0 "
                    "{android.intent.extra.INTENT=android.intent.action.SEND text/plain flags=0 "
                    "{android.intent.extra.TEXT=") +
            kText + "}, android.intent.extra.TITLE=Share Via}",
    };
    EXPECT_EQ(Journal(), expected);
}

// Java throwing inside a call (the file provider refusing a file outside its root) leaves an
// exception pending; the next JNI call would then be an error. It is cleared, logged, and the
// share goes no further.
TEST_F(JniShareTest, AJavaExceptionIsClearedLoggedAndTheShareAbandoned) {
    Tessaro::ShareManager& share = Manager();
    WritePicture();
    share.CreateScreenshot();
    // Moves the root away from the picture after SetUp had pointed it there, so getUriForFile
    // throws in the middle of the share.
    SetRoot("/somewhere/else");
    share.NativeShare();
    const Lines journal = Journal();
    ASSERT_FALSE(journal.empty());
    EXPECT_TRUE(journal.back().starts_with("getUriForFile ")) << journal.back();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0],
              "The share was abandoned: java.lang.IllegalArgumentException: Failed to find "
              "configured root that contains " +
                  (folder / "screenshot.png").string());
}

// Text beyond ASCII: JNI's own string maker takes a modified UTF-8 that four-byte characters
// break; the bridge hands over UTF-16, so they arrive whole.
TEST_F(JniShareTest, TextBeyondAsciiArrivesWhole) {
    Tessaro::ShareManager& share = Manager();
    share.shareText = "Caf\xc3\xa9 \xf0\x9f\x94\xaa";  // an accented letter and a knife
    share.shareSubject = "\xe2\x9c\x93";
    share.NativeShare();
    const Lines journal = Journal();
    // Entries 3 and 4 are indexed below, so a shorter journal must stop the test here.
    ASSERT_GE(journal.size(), 5u);
    EXPECT_EQ(journal[3].substr(0, journal[3].find("  ")),
              "putExtra android.intent.extra.TEXT text Caf\\u00e9 \\ud83d\\udd2a");
    EXPECT_EQ(journal[4], "createChooser \\u2713");
}

TEST_F(JniShareTest, CallsThatDoNotFitTheirSignatureAreRefusedBeforeJavaIsCalled) {
    const eng::JavaResult intent = jni_->FindClass("android.content.Intent");
    ASSERT_TRUE(intent.ok()) << intent.error;
    const eng::JavaResult made = jni_->NewObject(intent.ref(), "()V", {});
    ASSERT_TRUE(made.ok()) << made.error;
    struct Case {
        const char* name;
        const char* signature;
        std::vector<eng::JavaValue> args;
        const char* error;
    };
    // The first four rows are turned down by the bridge's own check of arguments and signature;
    // the third signature lacks its closing parenthesis. The last row is well formed, so its error
    // comes from Java's method lookup.
    const Case cases[] = {
        {"addFlags",
         "(I)Landroid/content/Intent;",
         {std::string("1")},
         "argument 1 does not match"},
        {"setType", "(Ljava/lang/String;)Landroid/content/Intent;", {}, "takes 1 arguments, not 0"},
        {"setType", "(Ljava/lang/String;", {std::string("x")}, "is not offered"},
        {"setType", "(J)V", {std::int32_t{1}}, "argument 1 does not match"},
        {"noSuchMethod", "()V", {}, "java.lang.NoSuchMethodError: noSuchMethod"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + c.signature);
        const eng::JavaResult result = jni_->Call(made.ref(), c.name, c.signature, c.args);
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        // Matters most for the missing method, whose lookup raises a Java error that the bridge
        // has to clear.
        EXPECT_FALSE(env_->ExceptionCheck());
    }
    // Only the object made above is noted, so none of the refused calls ran a Java method.
    EXPECT_EQ(Journal(), Lines{"new Intent"});
    const eng::JavaResult missing = jni_->FindClass("android.content.NoSuchClass");
    EXPECT_NE(missing.error.find("NoClassDefFoundError"), std::string::npos) << missing.error;
    jni_->Release(made.ref());
    jni_->Release(intent.ref());
}

#else

// A plain TEST, because the fixture class is not compiled in this branch. The skip makes the
// missing JDK show up in the results.
TEST(JniShareTest, TheJniBridgeNeedsAJdk) {
    GTEST_SKIP() << "The JNI bridge is not tested: no JDK was found when the build was "
                    "configured (jni.h, libjvm.so and javac; install openjdk-17-jdk-headless or "
                    "set RIMBLADE_JDK)";
}

#endif

}  // namespace
}  // namespace sharetest
