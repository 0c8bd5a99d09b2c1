/*
 * Reads one JSON object of a config file member by member, checking type and range on the way. The
 * typed readers go through Member, which demands the key and notes it in read_; Done then refuses
 * the members that nobody asked for, so a caller reads all it knows first and calls Done last.
 * Problems go to ConfigFile::Fail with the entry's dotted path, and the readers count on that call
 * not returning.
 */
#include "scenes/ConfigEntry.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace scenes {

using nlohmann::json;

// `index` must lie inside entries(); it is not checked here.
ConfigEntry::ConfigEntry(const ConfigFile& file, std::size_t index)
    : ConfigEntry(file, file.EntryName(index), file.entries()[index]) {}

ConfigEntry::ConfigEntry(const ConfigFile& file, std::string name, const json& value)
    : file_(file), name_(std::move(name)), value_(value) {
    if (!value_.is_object()) {
        Fail("must be an object");
    }
}

int ConfigEntry::Int(const char* key) {
    const json& v = Member(key);
    int value = 0;
    // The failing cases need no break because FailMember does not come back.
    switch (AsInt(v, value)) {
        case Whole::kInt:
            break;
        case Whole::kOutOfRange:
            FailMember(key, v.dump() + " is out of range; " + kIntRange);
        case Whole::kNot:
            FailMember(key, "must be a whole number");
    }
    return value;
}

// Sorts a value into fits, too large or not whole, and writes `out` only when it fits.
ConfigEntry::Whole ConfigEntry::AsInt(const json& value, int& out) {
    constexpr auto kLow = std::numeric_limits<int>::min();
    constexpr auto kHigh = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {
        // 2^63 and above only fit the unsigned form; read signed they would wrap below 0.
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(kHigh)) {
            return Whole::kOutOfRange;
        }
    } else if (value.is_number_integer()) {
        // The unsigned test has to come first, as the library's is_number_integer is true for
        // unsigned values too. A parsed negative number ends up here.
        const auto whole = value.get<std::int64_t>();
        if (whole < kLow || whole > kHigh) {
            return Whole::kOutOfRange;
        }
    } else {
        // Digits past the 64-bit range are read as a float: still a whole number, too large.
        const bool wholeFloat = value.is_number_float() && std::isfinite(value.get<double>()) &&
                                std::trunc(value.get<double>()) == value.get<double>();
        // 1e20 is reported as out of range, while 1.5 and also 5.0 are not accepted as whole
        // numbers.
        return wholeFloat && std::abs(value.get<double>()) > kHigh ? Whole::kOutOfRange
                                                                   : Whole::kNot;
    }
    out = value.get<int>();
    return Whole::kInt;
}

float ConfigEntry::Chance(const char* key) {
    const json& v = Member(key);
    // Compared as a double, before narrowing: 1.00000001 is refused, though as a float it would
    // round to 1.
    if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 1.0) {
        FailMember(key, "must be a chance from 0 to 1");
    }
    return v.get<float>();
}

float ConfigEntry::Finite(const char* key) {
    const json& v = Member(key);
    // 1e39 is a good double but lies past the largest float, about 3.4e38, and converting it would
    // be undefined.
    if (!v.is_number() || !std::isfinite(v.get<double>()) ||
        std::abs(v.get<double>()) > std::numeric_limits<float>::max()) {
        FailMember(key, "must be a number");
    }
    return v.get<float>();
}

float ConfigEntry::Number(const char* key) {
    return Finite(key);
}

float ConfigEntry::Positive(const char* key) {
    const float value = Finite(key);
    // Tested after narrowing, so a value too small for a float, such as 1e-50, has become 0 and is
    // refused.
    if (!(value > 0.0f)) {
        FailMember(key, "must be a number above 0");
    }
    return value;
}

float ConfigEntry::NotNegative(const char* key) {
    const float value = Finite(key);
    if (value < 0.0f) {
        FailMember(key, "must be a number from 0");
    }
    return value;
}

bool ConfigEntry::Flag(const char* key) {
    const json& v = Member(key);
    if (!v.is_boolean()) {
        FailMember(key, "must be true or false");
    }
    return v.get<bool>();
}

std::string ConfigEntry::Text(const char* key) {
    const json& v = Member(key);
    if (!v.is_string() || v.get<std::string>().empty()) {
        FailMember(key, "must be a name");
    }
    return v.get<std::string>();
}

eng::Vec2 ConfigEntry::Point(const char* key) {
    const auto point = AsPoint(Member(key));
    if (!point) {
        FailMember(key, kPointForm);
    }
    // Never empty here, since the failure above does not return.
    return *point;
}

eng::Color ConfigEntry::Colour(const char* key) {
    const auto colour = AsColour(Member(key));
    if (!colour) {
        FailMember(key, kColourForm);
    }
    return *colour;
}

// The child keeps its own record of what was read, so it needs its own Done; the parent's Done
// sees no deeper than this key. Inside "google", the key "banner" gives an entry named
// "google.banner".
ConfigEntry ConfigEntry::Object(const char* key) {
    const json& v = Member(key);
    if (!v.is_object()) {
        FailMember(key, "must be an object");
    }
    return ConfigEntry(file_, Sub(key), v);
}

// Checks the list itself and not its items; those are up to the caller.
const json& ConfigEntry::List(const char* key) {
    const json& v = Member(key);
    if (!v.is_array()) {
        FailMember(key, "must be a list");
    }
    return v;
}

std::string ConfigEntry::ItemName(const char* key, std::size_t index) const {
    return Sub(key) + "[" + std::to_string(index) + "]";
}

const json& ConfigEntry::Member(const char* key) {
    // Tested first because operator[] on a const value is undefined for an absent key. A null
    // counts as present and then fails the reader's type check.
    if (!value_.contains(key)) {
        FailMember(key, "is missing");
    }
    read_.insert(key);
    return value_[key];
}

// Stops at the first unknown member. At the top level, where there is no entry name, the member
// itself stands as the place of the problem.
void ConfigEntry::Done() const {
    for (const auto& [member, value] : value_.items()) {
        if (!read_.contains(member)) {
            if (name_.empty()) {
                file_.Fail(member, "unknown member");
            }
            Fail("unknown member \"" + member + "\"");
        }
    }
}

std::string ConfigEntry::Sub(std::string_view key) const {
    std::string sub = name_;
    if (!sub.empty()) {
        sub += '.';
    }
    sub.append(key);
    return sub;
}

void ConfigEntry::Fail(std::string_view problem) const {
    file_.Fail(name_, problem);
}

// Inside "google" a missing appId is reported at "google" as "appId is missing"; at the top level
// the key takes the place of the name.
void ConfigEntry::FailMember(std::string_view key, std::string_view problem) const {
    if (name_.empty()) {
        file_.Fail(key, problem);
    }
    std::string line(key);
    line.append(" ").append(problem);
    file_.Fail(name_, line);
}

namespace {
// Numbers only, each inside the float range.
bool AllNumbers(const json& value, std::size_t count) {
    // The count must match exactly, so a colour of three numbers is refused and not given a
    // default alpha.
    if (!value.is_array() || value.size() != count) {
        return false;
    }
    for (const json& item : value) {
        if (!item.is_number() || !std::isfinite(item.get<double>()) ||
            std::abs(item.get<double>()) > std::numeric_limits<float>::max()) {
            return false;
        }
    }
    return true;
}
}  // namespace

// Returns nothing for a bad value instead of failing, which leaves the wording of the error to the
// caller.
std::optional<eng::Color> ConfigEntry::AsColour(const json& value) {
    if (!AllNumbers(value, 4)) {
        return std::nullopt;
    }
    for (const json& item : value) {
        if (item.get<double>() < 0.0 || item.get<double>() > 1.0) {
            return std::nullopt;
        }
    }
    return eng::Color(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                      value[3].get<float>());
}

// Unlike a colour's parts, the coordinates may be negative or above 1.
std::optional<eng::Vec2> ConfigEntry::AsPoint(const json& value) {
    if (!AllNumbers(value, 2)) {
        return std::nullopt;
    }
    return eng::Vec2{value[0].get<float>(), value[1].get<float>()};
}

}  // namespace scenes
