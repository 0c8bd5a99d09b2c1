/*
 * Checks two platform services without opening a link or depending on the machine's network.
 * Addresses go through SdlBrowser::Prepare, which returns the text to hand over or nothing when it
 * refuses, and reachability is judged from hand-made interface lists.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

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
        // The message is evaluated only when the check fails, which is when there is a value to
        // print.
        EXPECT_FALSE(prepared.has_value()) << *prepared;
    } else {
        ASSERT_TRUE(prepared.has_value());
        EXPECT_EQ(*prepared, GetParam().handedOver);
    }
}

// Spaces become %20, the trailing one too, while a line break is refused rather than escaped. The
// scheme matches in either case and keeps its spelling; "https:" with nothing after it is refused.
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
    // The flags after the name are up, loopback and has an address.
    const I loopback{"lo", true, true, true};
    const I down{"eth0", false, false, true};
    const I noAddress{"eth0", true, false, false};
    const I wired{"eth0", true, false, true};
    EXPECT_FALSE(NetworkReachability::AnyOutsideInterfaceUp(std::vector<I>{loopback, down}));
    EXPECT_FALSE(NetworkReachability::AnyOutsideInterfaceUp(std::vector<I>{noAddress}));
    EXPECT_TRUE(NetworkReachability::AnyOutsideInterfaceUp(std::vector<I>{loopback, wired}));
    EXPECT_FALSE(NetworkReachability::AnyOutsideInterfaceUp({}));
}

}  // namespace
}  // namespace eng
