/*
 * Opens links outside the program after checking them. Open sends the address through Prepare, and
 * only the text that comes back reaches SDL_OpenURL; a refusal or an SDL failure fills the error
 * text, which success leaves untouched.
 */
#include "platform/sdl/SdlBrowser.h"

#include <SDL.h>

#include <array>
#include <cctype>

namespace eng {

namespace {

bool HasAllowedScheme(std::string_view url) {
    constexpr std::array<std::string_view, 4> kSchemes = {"http:", "https:", "mailto:", "sms:"};
    for (std::string_view scheme : kSchemes) {
        if (url.size() > scheme.size()) {
            bool same = true;
            for (std::size_t i = 0; i < scheme.size() && same; ++i) {
                // tolower is undefined for negative values, which a plain char above 0x7f can be.
                same = std::tolower(static_cast<unsigned char>(url[i])) == scheme[i];
            }
            if (same) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::optional<std::string> SdlBrowser::Prepare(std::string_view url) {
    if (!HasAllowedScheme(url)) {
        return std::nullopt;
    }
    std::string prepared;
    prepared.reserve(url.size());
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // A zero byte, for one, would end the address early at c_str(). Bytes from 0x80 up pass
        // unchanged.
        if (byte < 0x20 || byte == 0x7f) {
            return std::nullopt;
        }
        if (c == ' ') {
            prepared += "%20";
        } else {
            prepared += c;
        }
    }
    return prepared;
}

bool SdlBrowser::Open(std::string_view url, std::string& error) {
    const std::optional<std::string> prepared = Prepare(url);
    if (!prepared) {
        error = "refused to open an address that is not a web or message link";
        return false;
    }
    if (SDL_OpenURL(prepared->c_str()) != 0) {
        error = std::string("cannot open ") + *prepared + ": " + SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace eng
