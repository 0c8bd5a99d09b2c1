/*
 * Turns the two entries of games.json into names and store pages for the UI manager's
 * cross-promotion buttons. Load picks the file and runs ReadGame once per entry; ReadGame has
 * StorePage judge the address and NameProblem judge the name. The two are treated differently: a
 * bad address ends the load with an exception, while a bad name is replaced and leaves a line in
 * `notes`. ApplyTo then copies the four texts into a UI manager and leaves the notes to the
 * caller.
 */
#include "scenes/OtherGamesConfig.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "scenes/ConfigEntry.h"
#include "scenes/ConfigFile.h"
#include "src/ui/UIManager.h"

namespace scenes {
namespace {

constexpr const char* kFile = "games.json";
// Begins with the slash that ends the host, because StorePage compares it with a rest that still
// holds that slash.
constexpr std::string_view kStorePage = "/store/apps/details?id=";

// The cast is needed: std::isalnum is undefined for negative values, which bytes above 127 have
// where char is signed.
bool IsAlnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// A store page of another game: https, a host of letters, digits, dots and hyphens, the path
// /store/apps/details and the query key id with the game's package name
// ("com.tessaro.cycle"), nothing else.
std::string StorePage(ConfigEntry& e, const char* key) {
    const nlohmann::json& v = e.Member(key);
    // A value that is no text becomes an empty address, which fails the scheme test and so gets
    // the same message as a malformed one.
    const std::string address = v.is_string() ? v.get<std::string>() : std::string();
    constexpr std::string_view kScheme = "https://";
    const std::size_t hostEnd = address.find('/', kScheme.size());
    const bool schemeOk = address.starts_with(kScheme) && hostEnd != std::string::npos;
    const std::string_view host =
        schemeOk ? std::string_view(address).substr(kScheme.size(), hostEnd - kScheme.size())
                 : std::string_view();
    const bool hostOk = !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return IsAlnum(c) || c == '.' || c == '-';
    });
    const std::string_view rest = schemeOk ? std::string_view(address).substr(hostEnd) : "";
    const std::string_view package =
        rest.starts_with(kStorePage) ? rest.substr(kStorePage.size()) : std::string_view();
    // True where a part of the dotted name must begin, and there only a letter or underscore
    // passes. "com.2048" fails at the 2, "com..cycle" at the second dot. "com." passes every
    // character but leaves the flag set, so the check after the loop refuses it.
    bool partStart = true;
    bool packageOk = !package.empty();
    for (const char c : package) {
        const bool letter = std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
        packageOk = packageOk && (partStart ? letter : (letter || IsAlnum(c) || c == '.'));
        partStart = c == '.';
    }
    if (!hostOk || !packageOk || partStart) {
        e.FailMember(key,
                     "must be a store page https://HOST/store/apps/details?id=PACKAGE, the "
                     "package a dotted name");
    }
    return address;
}

// Why `name` cannot stand under a button, or nothing when it can: it must be 1 to
// kMostNameLetters characters of letters, digits, spaces and - ' & ! . (what the game's font
// draws), and not only spaces.
std::string_view NameProblem(const nlohmann::json& name) {
    if (!name.is_string()) {
        return "must be a text";
    }
    const std::string& text = name.get_ref<const std::string&>();
    // Also catches the empty text, for which all_of is true.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; })) {
        return "is empty";
    }
    // Sixteen characters pass, seventeen do not. The message spells the number out, so it has to
    // change together with kMostNameLetters.
    if (text.size() > OtherGamesConfig::kMostNameLetters) {
        return "is longer than 16 characters";
    }
    const bool drawable = std::all_of(text.begin(), text.end(), [](char c) {
        return IsAlnum(c) || std::string_view(" -'&!.").find(c) != std::string_view::npos;
    });
    return drawable ? std::string_view() : "may hold only letters, digits, spaces and - ' & ! .";
}

OtherGamesConfig::Game ReadGame(ConfigEntry& file, const char* key,
                                std::vector<std::string>& notes) {
    ConfigEntry e = file.Object(key);
    OtherGamesConfig::Game game;
    game.url = StorePage(e, "url");
    // Stands unless the entry has a name; an empty problem afterwards means the name can be used.
    std::string_view problem = "is missing";
    nlohmann::json name;
    if (e.Has("name")) {
        name = e.Member("name");
        problem = NameProblem(name);
    }
    if (problem.empty()) {
        game.name = name.get<std::string>();
    } else {
        game.name = OtherGamesConfig::kFallbackName;
        notes.push_back(file.file().name() + ": " + e.name() + ": name " + std::string(problem) +
                        "; the button reads \"" + OtherGamesConfig::kFallbackName + "\"");
    }
    e.Done();
    return game;
}

}  // namespace

OtherGamesConfig OtherGamesConfig::Load(const std::filesystem::path& folder,
                                        const std::filesystem::path& fallback) {
    // The choice is for the whole file: a games.json in `folder` is never filled up with entries
    // from `fallback`.
    const ConfigFile file(std::filesystem::exists(folder / kFile) ? folder : fallback, kFile);
    ConfigEntry e(file, "", file.document());
    OtherGamesConfig c;
    c.cycle = ReadGame(e, "cycleAd", c.notes);
    c.color = ReadGame(e, "colorAd", c.notes);
    e.Done();
    return c;
}

// Each load of the play scene makes a new UI manager, so this runs again for each one.
void OtherGamesConfig::ApplyTo(UIManager& ui) const {
    ui.cycleAdName = cycle.name;
    ui.cycleAdUrl = cycle.url;
    ui.colorAdName = color.name;
    ui.colorAdUrl = color.url;
}

}  // namespace scenes
