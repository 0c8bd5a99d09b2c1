#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace eng {

class Preferences;

// The page's local storage as the lasting home of the preference files. In the browser the
// data folder lives in memory and starts empty on every load, so the files are put back into
// it before the store opens, and from then on every change is in local storage before the call
// that made it returns: local storage is written synchronously, so a tab closed right after a
// purchase keeps it. A bad file the store set aside is kept there too, bytes untouched.
//
// Each file is one item, "Rimblade/NAME", holding the file's bytes one character per byte.
class WebStorage {
public:
    explicit WebStorage(std::filesystem::path dataFolder);

    // Puts every preference file kept in local storage back into the data folder. Returns the
    // problems met, one line each; a file that cannot be put back is left in storage untouched.
    std::vector<std::string> Restore();

    // Brings local storage level with the store as it was opened (a bad file set aside, the
    // entries it dropped) and mirrors every later change of `prefs` into it.
    void Attach(Preferences& prefs);

    static constexpr const char* kItemPrefix = "Rimblade/";

private:
    void Keep(const std::string& text);
    void KeepAsideFiles();
    void Report(bool kept, const std::string& what, const std::string& error);

    std::filesystem::path folder_;
    std::set<std::string> keptAside_;  // aside files already in local storage
    bool failing_ = false;             // the last write failed; said once until one works
};

// The page's local storage, item by item. Every call runs on the page's main thread (a worker
// has no local storage), waiting for it when made from another thread.
namespace local_storage {
std::optional<std::string> Get(const std::string& key);
// False with `error` set when the browser refused (storage full or switched off).
bool Set(const std::string& key, const std::string& bytes, std::string& error);
void Remove(const std::string& key);
// The keys that begin with `prefix`; empty when the storage cannot be read.
std::vector<std::string> Keys(const std::string& prefix);
}  // namespace local_storage

}  // namespace eng
