#pragma once

#include <stdexcept>
#include <string>

namespace eng {

// A window or renderer that cannot be set up; the message carries the system's reason.
class RenderError : public std::runtime_error {
public:
    explicit RenderError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace eng
