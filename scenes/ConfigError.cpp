#include "scenes/ConfigError.h"

#include <cstdio>

namespace scenes {

namespace {
// The line stays one line: a control character from a name in the content (a "\n" in a
// sprite's name) or from the folder's path is written as its escape.
void AppendVisible(std::string& line, std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            line += escape;
        } else {
            line += c;
        }
    }
}

std::string Compose(std::string_view file, std::string_view entry, std::string_view problem) {
    std::string line = "error: ";
    AppendVisible(line, file);
    line += ": ";
    AppendVisible(line, entry);
    line += ": ";
    AppendVisible(line, problem);
    return line;
}
}  // namespace

ConfigError::ConfigError(std::string_view file, std::string_view entry, std::string_view problem)
    : std::runtime_error(Compose(file, entry, problem)), file_(file), entry_(entry) {}

}  // namespace scenes
