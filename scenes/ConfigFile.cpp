#include "scenes/ConfigFile.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "scenes/ConfigError.h"

namespace scenes {

using nlohmann::json;

namespace {

// How much of a content file one read takes.
constexpr std::size_t kReadPiece = std::size_t{16} << 10;

// Where the parser is in the document, as the entry names of the content files spell it:
// "ranges[2].MaxState", "bodies.knife.mass". A number the parser cannot hold is reported at
// the member it was written for.
class JsonPath {
public:
    void Follow(json::parse_event_t event, const json& parsed) {
        using Event = json::parse_event_t;
        switch (event) {
            case Event::object_start:
                frames_.push_back({false, 0, {}});
                break;
            case Event::array_start:
                frames_.push_back({true, 0, {}});
                break;
            case Event::key:
                frames_.back().key = parsed.get<std::string>();
                break;
            case Event::object_end:
            case Event::array_end:
                frames_.pop_back();
                Next();
                break;
            case Event::value:
                Next();
                break;
        }
    }

    std::size_t depth() const { return frames_.size(); }

    // The member or item being read; empty at the top of the document.
    std::string Name() const {
        std::string name;
        for (const Frame& frame : frames_) {
            if (frame.list) {
                name += "[" + std::to_string(frame.index) + "]";
            } else if (!frame.key.empty()) {
                if (!name.empty()) {
                    name += '.';
                }
                name += frame.key;
            }
        }
        return name;
    }

private:
    struct Frame {
        bool list;
        std::size_t index;
        std::string key;
    };
    // An item of a list is complete: the next one has the next index.
    void Next() {
        if (!frames_.empty() && frames_.back().list) {
            ++frames_.back().index;
        }
    }
    std::vector<Frame> frames_;
};

// The number as written, from the parser's "number overflow parsing '1e400'".
std::string OverflowToken(const std::string& what) {
    const auto open = what.find('\'');
    const auto close = what.rfind('\'');
    return open == std::string::npos || close <= open ? std::string("number")
                                                      : what.substr(open + 1, close - open - 1);
}

}  // namespace

ConfigFile::ConfigFile(const std::filesystem::path& folder, std::string_view fileName)
    : name_((folder / fileName).string()) {
    Parse(folder / fileName);
}

ConfigFile::ConfigFile(const std::filesystem::path& folder, std::string_view fileName,
                       std::string key)
    : name_((folder / fileName).string()), key_(std::move(key)) {
    Parse(folder / fileName);
    for (const auto& [member, value] : document_.items()) {
        if (member != key_) {
            Fail(member, "unknown member (the file holds only \"" + key_ + "\")");
        }
    }
    if (!document_.contains(key_) || !document_[key_].is_array()) {
        Fail(key_, "missing, or not a list");
    }
}

std::string ConfigFile::Read(const std::filesystem::path& path) const {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        Fail("file", "is a folder, not a file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail("file", "cannot be read");
    }
    // One byte past the limit tells a file that is too large from one that just fits, without
    // reading the rest of it (or of an endless device named in its place). Read a piece at a
    // time: the files are a few kilobytes, and the start should not clear a megabyte for each.
    std::string bytes;
    std::array<char, kReadPiece> piece{};
    while (bytes.size() <= kMaxBytes) {
        const std::size_t want = std::min(piece.size(), kMaxBytes + 1 - bytes.size());
        in.read(piece.data(), static_cast<std::streamsize>(want));
        const auto got = static_cast<std::size_t>(in.gcount());
        bytes.append(piece.data(), got);
        if (got < want) {
            break;  // the end of the file, or a failed read told apart below
        }
    }
    if (in.bad()) {
        Fail("file", "cannot be read");
    }
    if (bytes.size() > kMaxBytes) {
        Fail("file",
             "larger than the " + std::to_string(kMaxBytes) + " bytes a content file may hold");
    }
    return bytes;
}

void ConfigFile::Parse(const std::filesystem::path& path) {
    const std::string bytes = Read(path);
    JsonPath at;
    const json::parser_callback_t follow = [&](int /*depth*/, json::parse_event_t event,
                                               json& parsed) {
        at.Follow(event, parsed);
        if (at.depth() > kMaxDepth) {
            Fail(at.Name(),
                 "nested more than " + std::to_string(kMaxDepth) + " lists or objects deep");
        }
        return true;
    };
    try {
        document_ = json::parse(bytes, follow);
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        const auto bracket = what.find("] ");
        Fail("file",
             "not valid JSON: " + (bracket == std::string::npos ? what : what.substr(bracket + 2)));
    } catch (const json::out_of_range& e) {
        // A number beyond the range of a double ("1e400"), the one value the parser refuses
        // for its size rather than its form.
        const std::string member = at.Name();
        Fail(member.empty() ? "file" : member,
             "the number " + OverflowToken(e.what()) + " is out of range");
    }
    if (!document_.is_object()) {
        Fail("file", "must hold one JSON object");
    }
}

std::string ConfigFile::EntryName(std::size_t index) const {
    return key_ + "[" + std::to_string(index) + "]";
}

void ConfigFile::Fail(std::string_view entry, std::string_view problem) const {
    throw ConfigError(name_, entry, problem);
}

}  // namespace scenes
