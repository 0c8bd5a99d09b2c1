/*
 * Reads share.json into a ShareConfig and copies the result into the share manager. Load picks the
 * folder, then passes each member through a helper that checks its form. AnyText only demands a
 * string; Address, Word and PngName build on it with their own tests, and DottedName builds on
 * Word. A helper rejects a value through FailMember under the member's key, so a config that Load
 * returns has passed each of these checks, and ApplyTo copies it without testing again.
 */
#include "scenes/ShareConfig.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "scenes/ConfigEntry.h"
#include "scenes/ConfigFile.h"
#include "src/share/ShareManager.h"

namespace scenes {
namespace {

constexpr const char* kFile = "share.json";

// std::isalnum is undefined for negative values, which a plain char can hold for bytes above 127,
// hence the cast.
bool IsAlnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Any text, the empty one included.
std::string AnyText(ConfigEntry& e, const char* key) {
    const nlohmann::json& v = e.Member(key);
    if (!v.is_string()) {
        e.FailMember(key, "must be a text");
    }
    return v.get<std::string>();
}

// A web address the browser can be sent to: https, a host of letters, digits, dots and
// hyphens, and nothing that breaks a link (no spaces, quotes or control characters). With a
// `path`, the address is that path on its host, with nothing after it.
std::string Address(ConfigEntry& e, const char* key, std::string_view path = {}) {
    const std::string address = AnyText(e, key);
    constexpr std::string_view kScheme = "https://";
    const bool https = address.starts_with(kScheme);
    const std::size_t hostEnd = address.find_first_of("/?#", kScheme.size());
    const std::string_view host =
        https ? std::string_view(address).substr(kScheme.size(),
                                                 hostEnd - std::min(hostEnd, kScheme.size()))
              : std::string_view();
    // Bytes up to 32 are the control characters and the space; from 127 on they are DEL and
    // everything outside ASCII, so an international address has to be written in its ASCII form.
    const bool clean = std::none_of(address.begin(), address.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b <= 32 || b >= 127 || c == '"' || c == '<' || c == '>' || c == '\\';
    });
    // all_of is true for an empty range, so the empty host needs its own test. A colon or an @ is
    // not in the set, which also refuses a port or a user name.
    const bool hostOk = !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return IsAlnum(c) || c == '.' || c == '-';
    });
    if (!https || !clean || !hostOk) {
        e.FailMember(key, "must be an https web address with a host and no spaces");
    }
    if (!path.empty() && (hostEnd == std::string::npos || address.substr(hostEnd) != path)) {
        e.FailMember(key, "must be an address whose path is " + std::string(path));
    }
    return address;
}

// Letters, digits and the characters in `more`, at least one.
std::string Word(ConfigEntry& e, const char* key, std::string_view more, const char* what) {
    const std::string word = AnyText(e, key);
    // With an empty `more` the find never matches, which leaves letters and digits only.
    const bool ok = !word.empty() && std::all_of(word.begin(), word.end(), [&](char c) {
        return IsAlnum(c) || more.find(c) != std::string_view::npos;
    });
    if (!ok) {
        e.FailMember(key, what);
    }
    return word;
}

// A Java name of dotted parts, each starting with a letter ("com.tessaro.rimblade").
std::string DottedName(ConfigEntry& e, const char* key) {
    const std::string name = Word(e, key, "._", "must be a dotted Java name");
    // True at the start and after each dot, when the next character has to open a part. "a..b"
    // fails at its second dot; an underscore may open a part too.
    bool partStart = true;
    for (const char c : name) {
        if (partStart && !std::isalpha(static_cast<unsigned char>(c)) && c != '_') {
            e.FailMember(key, "must be a dotted Java name");
        }
        partStart = c == '.';
    }
    // Word has refused the empty text, so this is still true only when the name ends in a dot, as
    // "com." does.
    if (partStart) {
        e.FailMember(key, "must be a dotted Java name");
    }
    return name;
}

// A picture's file name in the data folder: no folders, and a PNG.
std::string PngName(ConfigEntry& e, const char* key) {
    const std::string name = AnyText(e, key);
    // Four characters or fewer leave no name before the extension. The ending is compared by case,
    // so "a.PNG" is refused.
    if (name.find_first_of("/\\") != std::string::npos || name.size() <= 4 ||
        !name.ends_with(".png") || name.starts_with(".")) {
        e.FailMember(key, "must be a file name ending in .png, without folders");
    }
    return name;
}

}  // namespace

ShareConfig ShareConfig::Load(const std::filesystem::path& folder,
                              const std::filesystem::path& fallback) {
    // The choice is made for the whole file: once `folder` has a share.json, members missing there
    // are not looked up in `fallback`.
    const ConfigFile file(std::filesystem::exists(folder / kFile) ? folder : fallback, kFile);
    ConfigEntry e(file, "", file.document());
    ShareConfig c;
    c.screenshotName = PngName(e, "screenshotName");
    c.shareText = AnyText(e, "shareText");
    c.shareSubject = AnyText(e, "shareSubject");
    c.appUrl = Address(e, "appUrl");
    c.titterAddress = Address(e, "titterAddress", "/intent/tweet");
    c.textToDisplay = AnyText(e, "textToDisplay");
    c.tweetLanguage = Word(e, "tweetLanguage", "-", "must be a language code such as en or pt-BR");
    c.fbAppID = Word(e, "fbAppID", "", "must be a number");
    // Word lets letters through, so this narrows the id to digits. It stays a text, which keeps
    // leading zeros.
    if (!std::all_of(c.fbAppID.begin(), c.fbAppID.end(),
                     [](char d) { return std::isdigit(static_cast<unsigned char>(d)) != 0; })) {
        e.FailMember("fbAppID", "must be a number");
    }
    c.caption = AnyText(e, "caption");
    // Address would refuse an empty text for want of a scheme, so that case is taken out first. A
    // member that is not a string goes on to Address, which reports it.
    if (e.Member("pictureUrl").is_string() && e.Member("pictureUrl").get<std::string>().empty()) {
        c.pictureUrl.clear();
    } else {
        c.pictureUrl = Address(e, "pictureUrl");
    }
    c.description = AnyText(e, "description");
    c.feedDialogAddress = Address(e, "feedDialogAddress", "/dialog/feed");
    c.playerClass = DottedName(e, "playerClass");
    c.fileProviderAuthority = DottedName(e, "fileProviderAuthority");
    e.Done();
    return c;
}

void ShareConfig::ApplyTo(Tessaro::ShareManager& share) const {
    share.screenshotName = screenshotName;
    share.shareText = shareText;
    share.shareSubject = shareSubject;
    share.appUrl = appUrl;
    share.titterAddress = titterAddress;
    share.textToDisplay = textToDisplay;
    share.tweetLanguage = tweetLanguage;
    share.fbAppID = fbAppID;
    share.caption = caption;
    share.pictureUrl = pictureUrl;
    share.description = description;
    share.feedDialogAddress = feedDialogAddress;
    share.playerClass = playerClass;
    share.fileProviderAuthority = fileProviderAuthority;
}

}  // namespace scenes
