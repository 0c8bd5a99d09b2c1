/*
 * Carries the preference files between the data folder and the page's local storage, which
 * outlasts a reload. Restore() fills the folder and has to run before the preferences are loaded
 * from it; Attach() then brings storage in line with the folder and has later saves passed to
 * Keep(). Each file is one item, named by a prefix and the file name. Two fields are shared by
 * these steps: the set-aside files already stored, and whether the last attempt to store failed.
 */
#include "platform/web/WebStorage.h"

#include <emscripten.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/prefs/Preferences.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefsName = "prefs.json";
constexpr const char* kAsidePrefix = "prefs.json.bad-";

// Only the store's own files come back: a name from storage never leaves the data folder.
bool IsPrefsFileName(const std::string& name) {
    if (name == kPrefsName) {
        return true;
    }
    const std::string prefix = kAsidePrefix;
    // The bare prefix is refused as well, since at least one digit must follow:
    // "prefs.json.bad-12" passes, "prefs.json.bad-" and "prefs.json.bad-1a" do not.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') {
            return false;
        }
    }
    return true;
}

// Gives nothing only when the file cannot be opened; an empty file gives an empty string.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

bool WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing writes out what is still buffered, so the result is tested only afterwards; a write
    // that fails this late would otherwise go unseen.
    out.close();
    return static_cast<bool>(out);
}

std::string ItemKey(const std::string& name) {
    return WebStorage::kItemPrefix + name;
}

}  // namespace

namespace local_storage {

// Gives nothing when the key is absent or the browser refuses access. An item holding an empty
// text still gets a buffer, so it comes back as an empty string.
std::optional<std::string> Get(const std::string& key) {
    int length = -1;
    // The item's characters come back one byte each in a buffer the page allocates.
    auto* data = reinterpret_cast<char*>(MAIN_THREAD_EM_ASM_INT(
        {
            let value = null;
            try {
                value = window.localStorage.getItem(UTF8ToString($0));
            } catch (e) {
                value = null;
            }
            if (value == null) {
                return 0;
            }
            const buffer = _malloc(value.length + 1);
            for (let i = 0; i < value.length; ++i) {
                HEAPU8[buffer + i] = value.charCodeAt(i) & 255;
            }
            HEAP32[$1 >> 2] = value.length;
            return buffer;
        },
        key.c_str(), &length));
    if (data == nullptr) {
        return std::nullopt;
    }
    // The length travels separately because the bytes may contain zeros, at which a C string would
    // end.
    std::string bytes(data, static_cast<std::size_t>(length));
    std::free(data);
    return bytes;
}

// Stores each byte as the character of the same number, 0 to 255, so bytes that are not valid
// UTF-8 survive too; Get() turns the characters back.
bool Set(const std::string& key, const std::string& bytes, std::string& error) {
    std::array<char, 256> reason{};
    const int ok = MAIN_THREAD_EM_ASM_INT(
        {
            let text = "";
            const chunk = 8192;
            for (let i = 0; i < $2; i += chunk) {
                const end = Math.min($2, i + chunk);
                // Each byte becomes one argument of the call, and engines limit how many a call
                // may have, hence the pieces: 20000 bytes go as 8192, 8192 and 3616.
                text += String.fromCharCode.apply(null, HEAPU8.slice($1 + i, $1 + end));
            }
            try {
                window.localStorage.setItem(UTF8ToString($0), text);
                return 1;
            } catch (e) {
                // Storage throws when it is full or access is denied. The reason is cut to fit the
                // caller's buffer, closing zero included.
                stringToUTF8(String(e), $3, $4);
                return 0;
            }
        },
        key.c_str(), bytes.data(), bytes.size(), reason.data(), reason.size());
    if (ok == 0) {
        error = reason.data();
    }
    return ok != 0;
}

void Remove(const std::string& key) {
    MAIN_THREAD_EM_ASM(
        {
            try {
                window.localStorage.removeItem(UTF8ToString($0));
            } catch (e) {
            }
        },
        key.c_str());
}

std::vector<std::string> Keys(const std::string& prefix) {
    // The matching keys, each ended by a zero byte, in a buffer the page allocates.
    auto* list = reinterpret_cast<char*>(MAIN_THREAD_EM_ASM_INT(
        {
            const prefix = UTF8ToString($0);
            let keys = [];
            try {
                for (let i = 0; i < window.localStorage.length; ++i) {
                    const key = window.localStorage.key(i);
                    if (key != null && key.startsWith(prefix)) {
                        keys.push(key);
                    }
                }
            } catch (e) {
                // A failure part way drops the keys found so far, so the list is either complete
                // or empty.
                keys = [];
            }
            let size = 1;
            for (const key of keys) {
                // The size starts at 1 for the zero that closes the list: keys "ab" and "c" need 3
                // + 2 + 1 = 6 bytes. With no keys the buffer still holds that zero, which ends the
                // reading loop.
                size += lengthBytesUTF8(key) + 1;
            }
            const buffer = _malloc(size);
            let at = buffer;
            for (const key of keys) {
                stringToUTF8(key, at, lengthBytesUTF8(key) + 1);
                at += lengthBytesUTF8(key) + 1;
            }
            HEAPU8[at] = 0;
            return buffer;
        },
        prefix.c_str()));
    std::vector<std::string> keys;
    // Steps over the key just copied and its zero; an empty entry marks the end.
    for (const char* at = list; *at != '\0'; at += keys.back().size() + 1) {
        keys.emplace_back(at);
    }
    std::free(list);
    return keys;
}

}  // namespace local_storage

WebStorage::WebStorage(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {}

// One bad item does not stop the others: each failure adds a line to the returned list and the
// loop goes on.
std::vector<std::string> WebStorage::Restore() {
    std::vector<std::string> problems;
    const std::string prefix = kItemPrefix;
    for (const std::string& key : local_storage::Keys(prefix)) {
        const std::string name = key.substr(prefix.size());
        if (!IsPrefsFileName(name)) {
            continue;
        }
        const std::optional<std::string> bytes = local_storage::Get(key);
        if (!bytes) {
            problems.push_back("prefs: cannot read " + key + " from the browser's storage");
            continue;
        }
        if (!WriteFile(folder_ / name, *bytes)) {
            problems.push_back("prefs: cannot put " + key + " back into " + folder_.string());
            continue;
        }
        // This copy is already in storage, so KeepAsideFiles() can skip it. The main file is left
        // out of the set because its content changes with each save.
        if (name != kPrefsName) {
            keptAside_.insert(name);
        }
    }
    return problems;
}

void WebStorage::Attach(Preferences& prefs) {
    // The store may have set a bad file aside or saved the file again without the entries it
    // could not take: storage follows the folder, the set-aside copies first.
    prefs.Flush();
    KeepAsideFiles();
    const std::string key = ItemKey(kPrefsName);
    if (const std::optional<std::string> file = ReadFile(folder_ / kPrefsName)) {
        // Writes only when the two differ. An absent item differs from any file, even an empty
        // one.
        if (local_storage::Get(key) != file) {
            std::string error;
            Report(local_storage::Set(key, *file, error), kPrefsName, error);
        }
    } else if (!failing_) {
        // A bad file went aside and nothing has been saved since: the copy holds its bytes.
        local_storage::Remove(key);
    }
    // The callback holds this object's address, so the object must stay in place for as long as
    // the preferences may call it. Being set last, it is not there yet for the flush above, whose
    // result the comparison covers.
    prefs.SetMirror([this](const std::string& text) { Keep(text); });
}

void WebStorage::Keep(const std::string& text) {
    // Runs before the main item is overwritten, which may still hold the bytes of a file just set
    // aside.
    KeepAsideFiles();
    std::string error;
    Report(local_storage::Set(ItemKey(kPrefsName), text, error), kPrefsName, error);
}

void WebStorage::KeepAsideFiles() {
    // A folder that cannot be opened gives an empty loop instead of an exception.
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        if (name == kPrefsName || !IsPrefsFileName(name) || keptAside_.contains(name)) {
            continue;
        }
        const std::optional<std::string> bytes = ReadFile(entry.path());
        // This text stands when the file cannot be read, as Set() is then not called; a failing
        // Set() replaces it with the browser's reason.
        std::string error = "cannot read it";
        const bool kept = bytes && local_storage::Set(ItemKey(name), *bytes, error);
        if (kept) {
            // Only a stored file is remembered, so a failed one is tried again on the next save.
            keptAside_.insert(name);
        }
        Report(kept, name, error);
    }
}

// Prints on the change from working to failing: for the results failed, failed, kept, failed, the
// first and the fourth print a line.
void WebStorage::Report(bool kept, const std::string& what, const std::string& error) {
    // One line per run of failures, as the store does for its own saves.
    if (!kept && !failing_) {
        std::fprintf(stderr,
                     "prefs: could not keep %s in the browser's storage: %s; the settings are "
                     "kept in memory and stored again on the next change\n",
                     what.c_str(), error.c_str());
    }
    failing_ = !kept;
}

}  // namespace eng
