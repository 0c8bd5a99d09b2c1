/*
 * Turns the manifest's JSON text into a list of checked sprite entries in two passes. First the
 * parser's events drive a handler that tracks its nesting depth and the last key at each level it
 * cares about, and collects raw fields per sprite name without judging them. Then, once the whole
 * text has parsed, each raw entry is checked and converted in name order, and the first fault
 * empties the output. Judging late is what lets a repeated key replace an earlier faulty value.
 */
#include "engine/render/ArtManifest.h"

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

namespace eng {
namespace {

using Json = nlohmann::json;

// One field's value as the parser gave it.
struct Field {
    // Integer and Number are kept apart because sizes must be whole while pivots and scales may be
    // fractional. Absent is the default, so a field that was never seen can be told from one of
    // the wrong kind.
    enum class Type { Absent, Integer, Number, String, Other };
    Type type = Type::Absent;
    double number = 0.0;
    std::int64_t integer = 0;
    std::string text;

    // An Integer also fills `number`, so code that accepts both kinds can read `number` alone.
    bool IsNumber() const { return type == Type::Integer || type == Type::Number; }
};

// A value that is none of the kinds a field of the manifest takes.
Field Other() {
    Field field;
    field.type = Field::Type::Other;
    return field;
}

// An entry of "sprites" as written, checked once the whole text is read.
struct RawEntry {
    bool object = true;
    Field file;
    Field width;
    Field height;
    Field pixelsPerUnit;
    Field kind;
    enum class Pivot { Absent, Array, Other };
    Pivot pivot = Pivot::Absent;
    // Counts every element of the array, including those beyond the two that pivotValues can hold.
    int pivotCount = 0;
    bool pivotNumbers = true;
    double pivotValues[2] = {0.0, 0.0};
};

// The depths of the manifest's levels: the outer object's fields, the entries, their fields,
// the pivot's numbers.
constexpr int kTop = 1;
constexpr int kEntries = 2;
constexpr int kFields = 3;
constexpr int kPivot = 4;

// Scalars and unrecognised containers all go through Value, which uses the depth to decide whether
// they matter. In {"sprites": {"a": {"pivot": [0.5, 1]}}} the two numbers arrive at depth 4, with
// name_ "a" and field_ "pivot". Returning false from an event stops the parser.
class ManifestHandler final : public nlohmann::json_sax<Json> {
public:
    bool notManifest = false;
    bool sawSprites = false;
    std::map<std::string, RawEntry> entries;

    bool null() override { return Value(Other()); }
    bool boolean(bool /*value*/) override { return Value(Other()); }
    bool number_integer(number_integer_t value) override {
        return Value(Field{Field::Type::Integer, static_cast<double>(value), value, {}});
    }
    // The parser reports non-negative integers here and negative ones through number_integer, so
    // an ordinary width arrives by this path. A value above the int64 maximum becomes a Number:
    // still usable as a scale, but refused as a size.
    bool number_unsigned(number_unsigned_t value) override {
        const bool fits =
            value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        return Value(Field{fits ? Field::Type::Integer : Field::Type::Number,
                           static_cast<double>(value),
                           fits ? static_cast<std::int64_t>(value) : 0,
                           {}});
    }
    // A number written as 64.0 lands here and stays a Number, so it is refused as a width but
    // accepted in a pivot or as pixels_per_unit.
    bool number_float(number_float_t value, const string_t& /*text*/) override {
        return Value(Field{Field::Type::Number, value, 0, {}});
    }
    bool string(string_t& value) override {
        return Value(Field{Field::Type::String, 0.0, 0, std::move(value)});
    }
    bool binary(binary_t& /*value*/) override { return Value(Other()); }

    bool start_object(std::size_t /*elements*/) override {
        if (depth_ == 0) {
            // The manifest itself.
        } else if (depth_ == kTop && key_ == "sprites") {
            sawSprites = true;
            inSprites_ = true;
            // A second "sprites" object starts over, so no names from the first one remain.
            entries.clear();
        } else if (depth_ == kEntries && inSprites_) {
            // Assigning a fresh RawEntry drops the fields of an earlier entry with the same name.
            // The pointer stays valid while the entry is read, because map insertions do not move
            // elements.
            entry_ = &(entries[name_] = RawEntry{});
        } else if (!Container()) {
            return false;
        }
        // Raised after the dispatch, so a container is judged at its parent's depth, just as a
        // scalar in its place would be. Skipped containers count as well, which keeps Close in
        // step.
        ++depth_;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t /*elements*/) override {
        if (depth_ == kFields && entry_ != nullptr && field_ == "pivot") {
            entry_->pivot = RawEntry::Pivot::Array;
            // Count and flag restart for a repeated "pivot", so the elements of two arrays never
            // add up.
            entry_->pivotCount = 0;
            entry_->pivotNumbers = true;
            inPivot_ = true;
        } else if (!Container()) {
            return false;
        }
        ++depth_;
        return true;
    }
    bool end_array() override { return Close(); }
    bool key(string_t& key) override {
        // Keys at other depths are ignored, so a "sprites" key nested inside some other field
        // cannot be mistaken for the manifest's own.
        if (depth_ == kTop) {
            key_ = key;
        } else if (depth_ == kEntries && inSprites_) {
            name_ = key;
        } else if (depth_ == kFields && entry_ != nullptr) {
            field_ = key;
        }
        return true;
    }
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& /*error*/) override {
        notManifest = true;
        return false;
    }

private:
    // A value that is no object of the manifest's own: false when that makes the text no
    // manifest.
    bool Container() { return Value(Other()); }

    bool Close() {
        // The depth is now that of the parent, and the state belonging to the level just left is
        // dropped. An array nested inside the pivot closes back to kPivot, which matches no
        // branch, so the pivot goes on being read.
        --depth_;
        if (depth_ == kFields) {
            inPivot_ = false;
        } else if (depth_ == kEntries) {
            entry_ = nullptr;
        } else if (depth_ == kTop) {
            inSprites_ = false;
        }
        return true;
    }

    bool Value(Field value) {
        // Refuses a text whose outermost value is not an object, and a "sprites" that is not one.
        if (depth_ == 0 || (depth_ == kTop && key_ == "sprites")) {
            notManifest = true;
            return false;
        }
        if (depth_ == kEntries && inSprites_) {
            // Marks the entry instead of stopping, since a later object under the same name would
            // still replace it.
            entries[name_].object = false;
        } else if (depth_ == kFields && entry_ != nullptr) {
            Keep(std::move(value));
        } else if (depth_ == kPivot && inPivot_) {
            // Extra elements are counted but not stored: [1, 2, 3] ends with a count of 3, which
            // Check refuses. In [0.5, "x"] the count is 2, but pivotNumbers turns false.
            if (entry_->pivotCount < 2) {
                entry_->pivotValues[entry_->pivotCount] = value.number;
            }
            ++entry_->pivotCount;
            entry_->pivotNumbers = entry_->pivotNumbers && value.IsNumber();
        }
        return true;
    }

    void Keep(Field value) {
        if (field_ == "file") {
            entry_->file = std::move(value);
        } else if (field_ == "width") {
            entry_->width = std::move(value);
        } else if (field_ == "height") {
            entry_->height = std::move(value);
        } else if (field_ == "pixels_per_unit") {
            entry_->pixelsPerUnit = std::move(value);
        } else if (field_ == "kind") {
            entry_->kind = std::move(value);
        } else if (field_ == "pivot") {
            // Pivot arrays are taken in start_array, so what gets here is some other kind of
            // value; it overrides an array given earlier.
            entry_->pivot = RawEntry::Pivot::Other;
        }
    }

    int depth_ = 0;
    bool inSprites_ = false;
    bool inPivot_ = false;       // inside the pivot's array of the entry being read
    RawEntry* entry_ = nullptr;  // the entry whose fields are being read
    std::string key_;
    std::string name_;
    std::string field_;
};

// The upper bound makes the casts to int in Check exact: 2147483647 passes and 2147483648 does
// not.
bool PositiveInt(const Field& field) {
    return field.type == Field::Type::Integer && field.integer > 0 &&
           field.integer <= std::numeric_limits<int>::max();
}

// The entry as the atlas takes it; returns "" or what is wrong with it.
std::string Check(const RawEntry& raw, ArtManifest::Entry& entry) {
    if (!raw.object) {
        return "not an object";
    }
    if (raw.file.type != Field::Type::String || raw.file.text.empty()) {
        return "missing \"file\"";
    }
    entry.file = raw.file.text;
    // Giving one of the two is enough to require both: with a width alone, the absent height fails
    // PositiveInt and the entry is faulty.
    entry.hasSize = raw.width.type != Field::Type::Absent || raw.height.type != Field::Type::Absent;
    if (entry.hasSize) {
        if (!PositiveInt(raw.width) || !PositiveInt(raw.height)) {
            return "\"width\" and \"height\" must be positive integers";
        }
        entry.width = static_cast<int>(raw.width.integer);
        entry.height = static_cast<int>(raw.height.integer);
    }
    if (raw.pivot != RawEntry::Pivot::Array || raw.pivotCount != 2 || !raw.pivotNumbers) {
        return "\"pivot\" must be [x, y]";
    }
    entry.pivot =
        Vec2{static_cast<float>(raw.pivotValues[0]), static_cast<float>(raw.pivotValues[1])};
    const auto ppu = static_cast<float>(raw.pixelsPerUnit.number);
    // Tested after narrowing to float, because that is the value stored: 1e-50 is positive as a
    // double but becomes 0 and is refused. The negated comparison would also catch a NaN.
    if (!raw.pixelsPerUnit.IsNumber() || !(ppu > 0.0f) || !std::isfinite(ppu)) {
        return "\"pixels_per_unit\" must be a positive number";
    }
    entry.pixelsPerUnit = ppu;
    // A kind that is not a string is no fault; the entry keeps its empty one.
    if (raw.kind.type == Field::Type::String) {
        entry.kind = raw.kind.text;
    }
    return "";
}

}  // namespace

bool ArtManifest::Read(std::span<const std::uint8_t> text, std::vector<Entry>& entries,
                       std::string& entry, std::string& fault) {
    entries.clear();
    entry.clear();
    ManifestHandler handler;
    // Valid JSON without a "sprites" object parses to the end, so sawSprites is needed to refuse
    // it. An empty "sprites" object is accepted and gives no entries.
    if (!Json::sax_parse(text.begin(), text.end(), &handler) || handler.notManifest ||
        !handler.sawSprites) {
        fault = "not a manifest with a \"sprites\" object";
        return false;
    }
    entries.reserve(handler.entries.size());
    // The map is ordered by name, so the entry reported as faulty is the first by name, not by
    // place in the text.
    for (auto& [name, raw] : handler.entries) {
        Entry& read = entries.emplace_back();
        read.name = name;
        fault = Check(raw, read);
        if (!fault.empty()) {
            entry = name;
            // Drops the entries already converted, along with the half-filled one, so a caller
            // never gets a partial list.
            entries.clear();
            return false;
        }
    }
    return true;
}

}  // namespace eng
