#include "engine/core/DebugLog.h"

namespace eng {

void DebugLog::Log(std::string_view text) {
    if (capacity_ > 0 && lines_.size() >= capacity_) {
        // Drop the older half at once, so trimming stays rare.
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(capacity_ / 2));
    }
    lines_.emplace_back(text);
    if (sink_) {
        sink_(lines_.back());
    }
}

bool DebugLog::Contains(std::string_view text) const {
    for (const std::string& line : lines_) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace eng
