#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/sdl/LocalTime.h"
#include "platform/sdl/NetworkReachability.h"
#include "platform/sdl/SdlBrowser.h"

namespace eng {
namespace {

struct UrlCase {
    const char* url;
    const char* handedOver;  // nullptr = refused
};

class BrowserAddresses : public ::testing::TestWithParam<UrlCase> {};

TEST_P(BrowserAddresses, OpensOnlyWebAndMessageLinks) {
    const std::optional<std::string> prepared = SdlBrowser::Prepare(GetParam().url);
    if (GetParam().handedOver == nullptr) {
        EXPECT_FALSE(prepared.has_value()) << *prepared;
    } else {
        ASSERT_TRUE(prepared.has_value());
        EXPECT_EQ(*prepared, GetParam().handedOver);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Urls, BrowserAddresses,
    ::testing::Values(
        UrlCase{
            "https://example.com/dialog/feed?app_id=1&caption=Check out My New Score: ",
            "https://example.com/dialog/feed?app_id=1&caption=Check%20out%20My%20New%20Score:%20"},
        UrlCase{"HTTP://example.com/", "HTTP://example.com/"},
        UrlCase{"sms:?body=hi", "sms:?body=hi"}, UrlCase{"file:///etc/passwd", nullptr},
        UrlCase{"javascript:alert(1)", nullptr}, UrlCase{"https://example.com/\nrm", nullptr},
        UrlCase{"https:", nullptr}, UrlCase{"", nullptr}));

TEST(Browser, RefusedAddressIsNotOpened) {
    SdlBrowser browser;
    std::string error;
    EXPECT_FALSE(browser.Open("file:///etc/passwd", error));
    EXPECT_FALSE(error.empty());
}

TEST(NetworkReachability, NeedsAnInterfaceOtherThanLoopbackUpWithAnAddress) {
    using I = NetworkReachability::Interface;
    const I loopback{"lo", true, true, true};
    const I down{"eth0", false, false, true};
    const I noAddress{"eth0", true, false, false};
    const I wired{"eth0", true, false, true};
    EXPECT_FALSE(NetworkReachability::AnyOutsideInterfaceUp(std::vector<I>{loopback, down}));
    EXPECT_FALSE(NetworkReachability::AnyOutsideInterfaceUp(std::vector<I>{noAddress}));
    EXPECT_TRUE(NetworkReachability::AnyOutsideInterfaceUp(std::vector<I>{loopback, wired}));
    EXPECT_FALSE(NetworkReachability::AnyOutsideInterfaceUp({}));
}

// Sets TZ for one test and puts the old zone back.
class ZoneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("TZ")) {
            saved_ = old;
        }
    }
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    static void Zone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(ZoneFixture, LocalTimeCarriesTheZonesOffsetAtThatInstant) {
    // POSIX zone rules need no zone database.
    Zone("EST5EDT,M3.2.0,M11.1.0");
    const LocalTime winter = LocalTime::At(1705320000);  // 2024-01-15 12:00 UTC
    EXPECT_EQ(winter.utcOffsetSeconds, -5 * 3600);
    EXPECT_EQ(winter.hour, 7);
    EXPECT_FALSE(winter.daylightSaving);
    const LocalTime summer = LocalTime::At(1721044800);  // 2024-07-15 12:00 UTC
    EXPECT_EQ(summer.utcOffsetSeconds, -4 * 3600);
    EXPECT_EQ(summer.hour, 8);
    EXPECT_TRUE(summer.daylightSaving);
    EXPECT_EQ(summer.month, 7);
    EXPECT_EQ(summer.day, 15);

    Zone("<+0530>-5:30");
    const LocalTime india = LocalTime::At(1705320000);
    EXPECT_EQ(india.utcOffsetSeconds, 5 * 3600 + 1800);
    EXPECT_EQ(india.hour, 17);
    EXPECT_EQ(india.minute, 30);

    Zone("UTC0");
    const LocalTime epoch = LocalTime::At(0);
    EXPECT_EQ(epoch.year, 1970);
    EXPECT_EQ(epoch.utcOffsetSeconds, 0);
    EXPECT_EQ(epoch.weekday, 4);  // a Thursday
}

}  // namespace
}  // namespace eng
