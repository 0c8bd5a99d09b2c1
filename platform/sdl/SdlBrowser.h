#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Opens web addresses in the system's browser through SDL_OpenURL (which starts the handler
// directly, never through a shell). Only http, https, mailto and sms addresses are opened.
class SdlBrowser {
public:
    // The address as it is handed over, or nothing when it must not be opened: an unknown
    // scheme, control characters, or empty. Spaces (the post link carries its caption and
    // description unescaped) become %20, as a browser would send them.
    static std::optional<std::string> Prepare(std::string_view url);

    // False with the reason in `error` when the address is refused or nothing could open it.
    bool Open(std::string_view url, std::string& error);
};

}  // namespace eng
