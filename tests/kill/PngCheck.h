#pragma once

// Whether a file is one whole PNG: the signature, then chunks whose lengths fit and whose
// checksums hold, IHDR first and IEND last with nothing after it. A picture cut off anywhere,
// or with a stretch of it never written, fails.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace killtest {

inline std::uint32_t Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char b : bytes) {
        crc = table[(crc ^ static_cast<std::uint8_t>(b)) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// Nothing when `bytes` is a whole PNG, otherwise what is wrong with it.
inline std::optional<std::string> PngProblem(std::string_view bytes) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes.starts_with(kSignature)) {
        return "no PNG signature (" + std::to_string(bytes.size()) + " bytes)";
    }
    const auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            v = (v << 8) | static_cast<std::uint8_t>(bytes[at + i]);
        }
        return v;
    };
    std::size_t at = kSignature.size();
    bool first = true;
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = be32(at);
        if (length > bytes.size() - at - 12) {
            return "a chunk at byte " + std::to_string(at) + " runs past the end";
        }
        const std::string_view typeAndData = bytes.substr(at + 4, 4 + length);
        const std::string_view type = typeAndData.substr(0, 4);
        if (Crc32(typeAndData) != be32(at + 8 + length)) {
            return "the " + std::string(type) + " chunk at byte " + std::to_string(at) +
                   " fails its checksum";
        }
        if (first && type != "IHDR") {
            return "the first chunk is not IHDR";
        }
        first = false;
        at += 12 + length;
        if (type == "IEND") {
            return at == bytes.size() ? std::nullopt
                                      : std::optional<std::string>("bytes after IEND");
        }
    }
    return "cut off at byte " + std::to_string(bytes.size()) + " before IEND";
}

}  // namespace killtest
