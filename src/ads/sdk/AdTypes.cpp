/*
 * Converts networks and formats to their lowercase words and back, each pair of functions reading
 * one table so that both directions agree.
 */
#include "src/ads/sdk/AdTypes.h"

#include <array>
#include <utility>

namespace ads {
namespace {

// The words are string literals, so the views handed out stay valid for the whole run.
constexpr std::array<std::pair<AdNetwork, std::string_view>, 3> kNetworks{{
    {AdNetwork::Facebook, "facebook"},
    {AdNetwork::Google, "google"},
    {AdNetwork::Veltra, "veltra"},
}};
constexpr std::array<std::pair<AdFormat, std::string_view>, 4> kFormats{{
    {AdFormat::Banner, "banner"},
    {AdFormat::Interstitial, "interstitial"},
    {AdFormat::Rewarded, "rewarded"},
    {AdFormat::Video, "video"},
}};

// A key without a row gives an empty view, so a new enum value needs a row here too.
template <class Table, class Key>
std::string_view NameIn(const Table& table, Key key) {
    for (const auto& [k, name] : table) {
        if (k == key) {
            return name;
        }
    }
    return {};
}

// Key comes first because callers must name it; Table is deduced. Matching is exact: "google"
// gives Google, "Google" gives nullopt.
template <class Key, class Table>
std::optional<Key> KeyIn(const Table& table, std::string_view name) {
    for (const auto& [k, n] : table) {
        if (n == name) {
            return k;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string_view NetworkName(AdNetwork network) {
    return NameIn(kNetworks, network);
}
std::string_view FormatName(AdFormat format) {
    return NameIn(kFormats, format);
}
std::optional<AdNetwork> NetworkNamed(std::string_view name) {
    return KeyIn<AdNetwork>(kNetworks, name);
}
std::optional<AdFormat> FormatNamed(std::string_view name) {
    return KeyIn<AdFormat>(kFormats, name);
}

}  // namespace ads
