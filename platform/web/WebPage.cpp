/*
 * Looks up options in the query of the page's address. The constructor keeps the raw text without
 * its question mark; Value() scans it from the start on each call, and Integer() and Number()
 * parse what Value() finds. Nothing is cached or changed after construction.
 */
#include "platform/web/WebPage.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

namespace eng {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::string Decode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            // Needs two valid hex digits after the sign, otherwise the sign is kept as it is:
            // "%41" becomes "A", while "100%" stays "100%". The length test comes first, so the
            // digits are not read past the end.
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
                   HexDigit(text[i + 2]) >= 0) {
            decoded += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

std::string PageQuery() {
    char* query = reinterpret_cast<char*>(MAIN_THREAD_EM_ASM_INT({
        const search = window.location.search;
        const size = lengthBytesUTF8(search) + 1;
        const buffer = _malloc(size);
        stringToUTF8(search, buffer, size);
        return buffer;
    }));
    std::string text = query != nullptr ? query : "";
    // The page's script took this buffer from the program's own heap with _malloc, so it is
    // released here once copied.
    std::free(query);
    return text;
}

}  // namespace

WebPage::WebPage() : WebPage(PageQuery()) {}

WebPage::WebPage(std::string query) : query_(std::move(query)) {
    if (!query_.empty() && query_.front() == '?') {
        query_.erase(0, 1);
    }
}

std::optional<std::string> WebPage::Value(std::string_view name) const {
    std::string_view rest = query_;
    while (!rest.empty()) {
        const std::size_t end = rest.find('&');
        const std::string_view pair = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const std::size_t equals = pair.find('=');
        // Decoding comes after the split at '&' and '=', so escaped separators stay part of the
        // data: "a=1%262" gives "1&2" for "a".
        if (Decode(pair.substr(0, equals)) != name) {
            continue;
        }
        return equals == std::string_view::npos ? std::string() : Decode(pair.substr(equals + 1));
    }
    return std::nullopt;
}

std::optional<long long> WebPage::Integer(std::string_view name) const {
    const std::optional<std::string> text = Value(name);
    // An empty text has to be refused here: strtoll would stop at once on the closing zero, and
    // the test below would let it pass as 0.
    if (!text || text->empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    const long long value = std::strtoll(text->c_str(), &end, 10);
    // The number must reach the end of the text: "7" is accepted, "7x" is not.
    if (*end != '\0') {
        return std::nullopt;
    }
    return value;
}

std::optional<double> WebPage::Number(std::string_view name) const {
    const std::optional<std::string> text = Value(name);
    if (!text || text->empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(text->c_str(), &end);
    if (*end != '\0') {
        return std::nullopt;
    }
    return value;
}

}  // namespace eng
