/*
 * Escapes text byte by byte, so a two-byte UTF-8 character becomes two "%" groups.
 */
#include "src/share/UrlEscape.h"

namespace Tessaro {
namespace {

constexpr std::string_view kEscaped = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
constexpr char kHex[] = "0123456789abcdef";

bool NeedsEscape(unsigned char byte) {
    return byte < 32 || byte > 126 || kEscaped.find(static_cast<char>(byte)) != kEscaped.npos;
}

}  // namespace

std::string EscapeUrl(std::string_view text) {
    std::string out;
    // The worst case is three characters for each byte.
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // Where char is signed, bytes from 128 up would otherwise give negative indexes into kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ') {
            out += '+';
        } else if (NeedsEscape(byte)) {
            out += '%';
            // High digit first: '&' is 0x26 and becomes "%26".
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0f];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace Tessaro
