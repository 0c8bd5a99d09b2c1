#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

// The contents of the preference store: integers and strings by key, sorted so the file reads
// the same every time it is written.
using PrefsValue = std::variant<int, std::string>;
using PrefsStore = std::map<std::string, PrefsValue, std::less<>>;

// An entry of prefs.json that is neither a 32-bit integer nor a string.
struct PrefsWrongEntry {
    std::string key;
    std::string what;  // what it holds instead, for the log: "a boolean", "an array", ...
};

struct PrefsReadResult {
    PrefsStore store;                    // every entry of the right type
    std::vector<PrefsWrongEntry> wrong;  // the others, in the order of the file
};

// Reads the text of prefs.json: one JSON object whose entries are integers or strings. An
// integral number written with a fraction or an exponent (500.0, 5e2) reads as that integer.
// An entry of any other kind, a number outside the 32-bit range included, is left out of the
// store and listed, so one odd entry never costs the others. When a key appears twice, the
// later entry counts.
class PrefsReader {
public:
    // Nothing, with `problem` set, when the text is not one JSON object.
    static std::optional<PrefsReadResult> Read(std::string_view text, std::string& problem);
};

}  // namespace eng
