#pragma once

// Who the app is, wherever the platform files or shows it: the per-user data folder lies under
// the organisation, then the application's name; the window bears the name.

#include <string_view>

namespace eng {

struct AppIdentity {
    static constexpr std::string_view kOrganisation = "Tessaro";
    static constexpr std::string_view kName = "Rimblade";
};

}  // namespace eng
