#pragma once

// The engine's debug log: lines in the order written, readable by tests, and an optional
// sink (the headless runner prints each line as "log: TEXT").

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class DebugLog {
public:
    using Sink = std::function<void(const std::string& line)>;

    void Log(std::string_view text);
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    void Clear() { lines_.clear(); }
    void SetSink(Sink sink) { sink_ = std::move(sink); }
    // Older lines are dropped beyond this many kept (long soak runs stay bounded).
    void SetCapacity(std::size_t maxLines) { capacity_ = maxLines; }

private:
    std::vector<std::string> lines_;
    Sink sink_;
    std::size_t capacity_ = 100000;
};

}  // namespace eng
