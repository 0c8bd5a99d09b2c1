#include "engine/prefs/PrefsReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace eng {
namespace {

using Json = nlohmann::json;

constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
constexpr const char* kOutOfRange = "a number outside the 32-bit integer range";

// The parser's code for a number too large for a double.
constexpr int kNumberOverflow = 406;
// Such numbers are read again as merely out of range; past this many the file is refused, so a
// file made of them cannot keep the reader busy.
constexpr int kMaxOverflowingNumbers = 32;
// A finite stand-in for a number too large for a double: outside the integer range all the same.
constexpr std::string_view kOverflowStandIn = "1e300";

// Builds the store from the parser's events. Only the entries of the outermost object count;
// whatever sits inside a nested array or object belongs to the entry that holds it.
class FlatObjectHandler final : public nlohmann::json_sax<Json> {
public:
    struct Failure {
        std::size_t position = 0;
        std::string token;
        int id = 0;
    };

    PrefsReadResult result;
    bool notAnObject = false;
    std::optional<Failure> failure;

    bool null() override { return Wrong("null"); }
    bool boolean(bool /*value*/) override { return Wrong("a boolean"); }
    bool number_integer(number_integer_t value) override {
        return value >= kIntMin && value <= kIntMax ? Keep(static_cast<int>(value))
                                                    : Wrong(kOutOfRange);
    }
    bool number_unsigned(number_unsigned_t value) override {
        return value <= static_cast<std::uint64_t>(kIntMax) ? Keep(static_cast<int>(value))
                                                            : Wrong(kOutOfRange);
    }
    bool number_float(number_float_t value, const string_t& /*text*/) override {
        if (std::isfinite(value) && std::trunc(value) != value) {
            return Wrong("a number with a fraction");
        }
        if (!std::isfinite(value) || value < static_cast<double>(kIntMin) ||
            value > static_cast<double>(kIntMax)) {
            return Wrong(kOutOfRange);
        }
        return Keep(static_cast<int>(value));
    }
    bool string(string_t& value) override { return Keep(std::move(value)); }
    bool binary(binary_t& /*value*/) override { return Wrong("binary data"); }
    bool start_object(std::size_t /*elements*/) override {
        return Open(depth_ == 1 ? Wrong("an object") : true);
    }
    bool key(string_t& key) override {
        if (depth_ == 1) {
            key_ = key;
        }
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t /*elements*/) override {
        if (depth_ == 0) {
            notAnObject = true;
            return false;
        }
        return Open(depth_ == 1 ? Wrong("an array") : true);
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) override {
        failure = Failure{position, token, error.id};
        return false;
    }

private:
    bool Open(bool carryOn) {
        ++depth_;
        return carryOn;
    }
    bool Keep(PrefsValue value) {
        if (depth_ == 0) {
            notAnObject = true;
            return false;
        }
        if (depth_ == 1) {
            std::erase_if(result.wrong, [&](const PrefsWrongEntry& e) { return e.key == key_; });
            result.store.insert_or_assign(key_, std::move(value));
        }
        return true;
    }
    bool Wrong(const char* what) {
        if (depth_ == 0) {
            notAnObject = true;
            return false;
        }
        if (depth_ == 1) {
            result.store.erase(key_);
            std::erase_if(result.wrong, [&](const PrefsWrongEntry& e) { return e.key == key_; });
            result.wrong.push_back(PrefsWrongEntry{key_, what});
        }
        return true;
    }

    int depth_ = 0;
    std::string key_;
};

// Where the token that failed the parse starts in `text`, when it can be found there.
std::optional<std::size_t> TokenStart(std::string_view text, const FlatObjectHandler::Failure& f) {
    if (f.position < f.token.size() || f.position > text.size()) {
        return std::nullopt;
    }
    const std::size_t start = f.position - f.token.size();
    if (text.substr(start, f.token.size()) != f.token) {
        return std::nullopt;
    }
    return start;
}

}  // namespace

std::optional<PrefsReadResult> PrefsReader::Read(std::string_view text, std::string& problem) {
    if (text.empty()) {
        problem = "is empty";
        return std::nullopt;
    }
    std::string patched;  // the text with its overflowing numbers replaced, once there are any
    std::string_view current = text;
    for (int overflowing = 0;; ++overflowing) {
        FlatObjectHandler handler;
        if (Json::sax_parse(current, &handler)) {
            return std::move(handler.result);
        }
        if (handler.notAnObject) {
            problem = "does not hold a JSON object";
            return std::nullopt;
        }
        const auto& failure = handler.failure;
        const auto start = failure ? TokenStart(current, *failure) : std::nullopt;
        if (!failure || failure->id != kNumberOverflow || !start ||
            overflowing == kMaxOverflowingNumbers) {
            problem = "is not valid JSON";
            return std::nullopt;
        }
        patched = std::string(current);
        patched.replace(*start, failure->token.size(), kOverflowStandIn);
        current = patched;
    }
}

}  // namespace eng
