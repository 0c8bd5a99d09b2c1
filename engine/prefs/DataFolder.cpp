/*
 * Picks the folder for the player's files and makes sure it exists. A given override wins;
 * otherwise the path is built from environment variables read through a replaceable function.
 * Failures come back as a message in the result instead of an exception for the file system calls
 * that take an error code.
 */
#include "engine/prefs/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace eng {
namespace {

namespace fs = std::filesystem;

// An unset, empty or relative base is ignored, as the XDG rules ask.
std::optional<fs::path> AbsoluteVariable(const DataFolder::Environment& environment,
                                         const char* name) {
    const std::optional<std::string> value = environment(name);
    if (!value || value->empty() || !fs::path(*value).is_absolute()) {
        return std::nullopt;
    }
    return fs::path(*value);
}

DataFolder::Result Create(fs::path path) {
    std::error_code ec;
    // Made absolute once, so a later change of the working directory does not move the folder.
    if (path.is_relative()) {
        path = fs::absolute(path, ec);
        if (ec) {
            return {path, "cannot use data folder " + path.string() + ": " + ec.message()};
        }
    }
    // An existing folder is no error here: the call returns false but leaves ec clear, so ec is
    // checked and not the return value.
    fs::create_directories(path, ec);
    if (ec) {
        return {path, "cannot create data folder " + path.string() + ": " + ec.message()};
    }
    if (!fs::is_directory(path, ec)) {
        return {path, "cannot use data folder " + path.string() + ": it is not a folder"};
    }
    return {path, {}};
}

}  // namespace

std::optional<std::string> DataFolder::ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    // Copied at once, because the buffer getenv points to may change when the environment does.
    return std::string(value);
}

// A rejected variable falls through to the next: a relative XDG_DATA_HOME with HOME=/home/p gives
// a path below /home/p/.local/share.
DataFolder::Result DataFolder::DefaultPath(const Environment& environment) {
    fs::path base;
    if (auto xdg = AbsoluteVariable(environment, "XDG_DATA_HOME")) {
        base = *xdg;
    } else if (auto home = AbsoluteVariable(environment, "HOME")) {
        base = *home / ".local" / "share";
    } else {
        return {{},
                "cannot find the data folder: neither XDG_DATA_HOME nor HOME is set; "
                "give one with --data-dir"};
    }
    return {base / kOrganisation / kApplication, {}};
}

DataFolder::Result DataFolder::Open(const std::optional<std::filesystem::path>& override,
                                    const Environment& environment) {
    if (override) {
        // An empty override is an error, not a request for the default folder.
        if (override->empty()) {
            return {{}, "cannot use data folder: the given path is empty"};
        }
        return Create(*override);
    }
    // Only names the path; the folder is created by the call at the end.
    Result found = DefaultPath(environment);
    if (!found) {
        return found;
    }
    return Create(found.path);
}

}  // namespace eng
