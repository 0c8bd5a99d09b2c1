#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "scenes/ConfigFile.h"

namespace scenes {

// One object of a content file, read member by member: every member is read exactly once, and
// no other may be there, so a misspelt name is an error rather than a silent default. A
// problem names the entry ("ranges[2]: MaxState must be a whole number"); the file's own top
// level has no name, so there the member is the entry ("knifeUpSpeed: must be above 0").
class ConfigEntry {
public:
    // Entry `index` of the file's list.
    ConfigEntry(const ConfigFile& file, std::size_t index);
    // Any object of the file; an empty name for the file's top level.
    ConfigEntry(const ConfigFile& file, std::string name, const nlohmann::json& value);

    int Int(const char* key);
    float Chance(const char* key);  // 0 to 1
    float Number(const char* key);
    float Positive(const char* key);     // above 0
    float NotNegative(const char* key);  // 0 or more
    bool Flag(const char* key);
    std::string Text(const char* key);   // a name: a string that is not empty
    eng::Vec2 Point(const char* key);    // [x, y]
    eng::Color Colour(const char* key);  // [red, green, blue, alpha], each 0 to 1
    // A member that is an object, read as an entry of its own named "NAME.KEY".
    ConfigEntry Object(const char* key);
    // A member that is a list; ItemName names its items.
    const nlohmann::json& List(const char* key);
    std::string ItemName(const char* key, std::size_t index) const;
    // The raw member, marked as read.
    const nlohmann::json& Member(const char* key);
    // Whether the object has the member (reading nothing).
    bool Has(const char* key) const { return value_.contains(key); }

    // No member left unread.
    void Done() const;

    const ConfigFile& file() const { return file_; }
    const std::string& name() const { return name_; }
    // The name of a member's own entry: "NAME.KEY", or "KEY" at the top level.
    std::string Sub(std::string_view key) const;
    [[noreturn]] void Fail(std::string_view problem) const;
    // A problem with one member: "NAME: KEY problem", or "KEY: problem" at the top level.
    [[noreturn]] void FailMember(std::string_view key, std::string_view problem) const;

    // A JSON number as an int: one written with digits only (no fraction, no exponent) and
    // inside the int range.
    enum class Whole { kInt, kOutOfRange, kNot };
    static Whole AsInt(const nlohmann::json& value, int& out);
    static constexpr const char* kIntRange = "a whole number from -2147483648 to 2147483647";

    static std::optional<eng::Color> AsColour(const nlohmann::json& value);
    static std::optional<eng::Vec2> AsPoint(const nlohmann::json& value);
    static constexpr const char* kColourForm =
        "must be a colour [red, green, blue, alpha], each from 0 to 1";
    static constexpr const char* kPointForm = "must be a point [x, y]";

private:
    float Finite(const char* key);

    const ConfigFile& file_;
    std::string name_;
    const nlohmann::json& value_;
    std::set<std::string, std::less<>> read_;
};

}  // namespace scenes
