#pragma once

#include <string_view>

#include "engine/core/DebugLog.h"
#include "src/ui/UrlOpener.h"

namespace rimblade {

// The window build's links: the system browser opens them; a refused or failed address is
// only logged, never shown to the player.
class BrowserUrlOpener final : public UrlOpener {
public:
    explicit BrowserUrlOpener(eng::DebugLog& log) : log_(log) {}
    void OpenURL(std::string_view url) override;

private:
    eng::DebugLog& log_;
};

}  // namespace rimblade
