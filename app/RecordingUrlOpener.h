#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DebugLog.h"
#include "src/ui/UrlOpener.h"

namespace rimblade {

// The headless run's links: nothing is opened; each address is kept and logged as
// "open url: ADDRESS", so a script can see which link a button asked for.
class RecordingUrlOpener final : public UrlOpener {
public:
    explicit RecordingUrlOpener(eng::DebugLog& log) : log_(log) {}
    void OpenURL(std::string_view url) override;
    const std::vector<std::string>& opened() const { return opened_; }

private:
    eng::DebugLog& log_;
    std::vector<std::string> opened_;
};

}  // namespace rimblade
