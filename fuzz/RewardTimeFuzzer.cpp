// The daily reward's stored moment, decoded from any 64-bit value under any zone offset a clock
// can report (up to 18 hours either way, changing at any instant): it is a moment from
// 0001-01-01 to 9999-12-31 or nothing, and a moment encoded under a steady offset decodes back
// to itself.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "src/progress/DailyRewardManager.h"

namespace {

using Ticks = Tessaro::DailyRewardManager::Ticks;

constexpr Ticks kLastMoment{3'155'378'975'999'999'999};
constexpr std::int64_t kMostOffset = 18LL * 3600 * 10'000'000;

std::int64_t Take(const std::uint8_t*& data, std::size_t& size) {
    std::int64_t value = 0;
    const std::size_t n = size < sizeof value ? size : sizeof value;
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

Ticks OffsetFrom(std::int64_t raw) {
    const std::uint64_t span = 2 * static_cast<std::uint64_t>(kMostOffset) + 1;
    return Ticks{static_cast<std::int64_t>(static_cast<std::uint64_t>(raw) % span) - kMostOffset};
}

[[noreturn]] void Fault(const char* what, std::int64_t binary) {
    std::fprintf(stderr, "%s: %lld\n", what, static_cast<long long>(binary));
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::int64_t binary = Take(data, size);
    const Ticks before = OffsetFrom(Take(data, size));
    const Ticks after = OffsetFrom(Take(data, size));
    const Ticks change{Take(data, size)};
    // A zone that moves from one offset to another at some instant (summer time, a journey).
    const auto zone = [&](Ticks utc) { return utc < change ? before : after; };

    const std::optional<Ticks> moment = Tessaro::DailyRewardManager::DecodeLocal(binary, zone);
    if (moment && (*moment < Ticks::zero() || *moment > kLastMoment)) {
        Fault("a decoded moment outside 0001..9999", binary);
    }
    const auto steady = [&](Ticks) { return before; };
    const std::optional<Ticks> local = Tessaro::DailyRewardManager::DecodeLocal(binary, steady);
    if (!local) {
        return 0;
    }
    const std::int64_t again = Tessaro::DailyRewardManager::EncodeLocal(*local, before);
    const std::optional<Ticks> back = Tessaro::DailyRewardManager::DecodeLocal(again, steady);
    if (back && *back != *local) {
        Fault("a moment encoded again decodes otherwise", binary);
    }
    return 0;
}
