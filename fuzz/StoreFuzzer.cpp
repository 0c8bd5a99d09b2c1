// The store file's reader on any bytes: it either takes one object of integers and strings or
// refuses the text with a one-line reason; what it takes, saved again, reads back whole and the
// same.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/PrefsReader.h"

namespace {

[[noreturn]] void Fault(const char* what, std::string_view detail) {
    std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto read = eng::PrefsReader::Read(text, problem);
    if (!read) {
        if (problem.empty() || problem.find('\n') != std::string::npos) {
            Fault("a refusal without a one-line reason", problem);
        }
        return 0;
    }
    for (const auto& wrong : read->wrong) {
        if (read->store.contains(wrong.key) || wrong.what.empty()) {
            Fault("a left-out entry still in the store, or unnamed", wrong.key);
        }
    }
    const std::string saved = eng::PrefsFile::Serialize(read->store);
    std::string again;
    const auto back = eng::PrefsReader::Read(saved, again);
    if (!back) {
        Fault("a saved store is refused", again);
    }
    if (!back->wrong.empty() || back->store != read->store) {
        Fault("a saved store reads back otherwise", saved);
    }
    return 0;
}
