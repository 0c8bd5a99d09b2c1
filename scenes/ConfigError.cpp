#include "scenes/ConfigError.h"

namespace scenes {

namespace {
std::string Compose(std::string_view file, std::string_view entry, std::string_view problem) {
    std::string line = "error: ";
    line.append(file).append(": ").append(entry).append(": ").append(problem);
    return line;
}
}  // namespace

ConfigError::ConfigError(std::string_view file, std::string_view entry, std::string_view problem)
    : std::runtime_error(Compose(file, entry, problem)), file_(file), entry_(entry) {}

}  // namespace scenes
