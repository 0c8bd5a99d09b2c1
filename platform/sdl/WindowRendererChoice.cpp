/*
 * Picks the window's renderer from the user's driver setting first and the presence of a graphics
 * card second. On desktop Linux the card is found by the names of entries in the device folder;
 * elsewhere one is taken for granted.
 */
#include "platform/sdl/WindowRendererChoice.h"

#include <string>
#include <system_error>

namespace eng {

#if defined(__linux__) && !defined(__ANDROID__)
namespace {

// Whether `folder` holds an entry whose name starts with `prefix`.
bool HasEntryStartingWith(const std::filesystem::path& folder, std::string_view prefix) {
    // With the error code a missing or unreadable folder does not throw; the loop ends and the
    // answer is false.
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().filename().string().starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

}  // namespace
#endif

WindowRendererKind WindowRendererChoice::For(bool graphicsCard, std::string_view usersDriver) {
    if (!usersDriver.empty()) {
        return WindowRendererKind::UsersDriver;
    }
    return graphicsCard ? WindowRendererKind::Accelerated : WindowRendererKind::Software;
}

bool WindowRendererChoice::GraphicsCardIn(const std::filesystem::path& devices) {
#if defined(__linux__) && !defined(__ANDROID__)
    return HasEntryStartingWith(devices / "dri", "renderD") ||
           HasEntryStartingWith(devices, "nvidia");
#else
    (void)devices;
    return true;
#endif
}

}  // namespace eng
