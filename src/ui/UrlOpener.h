#pragma once

#include <string_view>

// Opens web addresses in the player's browser: the store pages behind the rate and
// cross-promotion buttons. The app registers one on the engine's services (the system browser
// in the window build, a recorder in headless runs); without one a link goes nowhere.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void OpenURL(std::string_view url) = 0;
};
