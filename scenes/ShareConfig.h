#pragma once

#include <filesystem>
#include <string>

namespace Tessaro {
class ShareManager;
}

namespace scenes {

// The share manager's texts, addresses and identifiers (share.json): the share sheet's text
// and title and the capture's file name, the store page, the message link's address, text and
// language, the post link's dialog address, application id, picture, caption and description,
// and on Android the activity class and the file provider's authority.
struct ShareConfig {
    std::string screenshotName;
    std::string shareText;
    std::string shareSubject;
    std::string appUrl;
    std::string titterAddress;
    std::string textToDisplay;
    std::string tweetLanguage;
    std::string fbAppID;
    std::string caption;
    std::string pictureUrl;  // may be empty: the post goes without a picture
    std::string description;
    std::string feedDialogAddress;
    std::string playerClass;
    std::string fileProviderAuthority;

    // Reads and checks share.json in `folder`, or in `fallback` when `folder` has none; throws
    // ConfigError naming the file and the member at the first problem.
    static ShareConfig Load(const std::filesystem::path& folder,
                            const std::filesystem::path& fallback);
    // Sets the manager's fields; done before it wakes, which takes its store page.
    void ApplyTo(Tessaro::ShareManager& share) const;
};

}  // namespace scenes
