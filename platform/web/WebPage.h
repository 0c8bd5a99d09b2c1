#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The page the game runs in: the query of its address ("?seed=7&autoplay=0.1"), read once.
class WebPage {
public:
    // The query of the page's own address.
    WebPage();
    // A given query, with or without its leading '?'.
    explicit WebPage(std::string query);

    bool Has(std::string_view name) const { return Value(name).has_value(); }
    // The first value given for `name`, percent-decoded; "" for a name given without one.
    std::optional<std::string> Value(std::string_view name) const;
    // The value as a whole number or a number; nothing when absent or not one.
    std::optional<long long> Integer(std::string_view name) const;
    std::optional<double> Number(std::string_view name) const;

private:
    std::string query_;
};

}  // namespace eng
