#pragma once

// A shared library opened the first time one of its functions is called rather than when the
// program starts. The game binds the sound and picture libraries this way, so that a headless
// run, which plays nothing and decodes no picture until a screenshot, does not pay for loading
// them and the dozens of codec libraries they pull in at every start.

#include <mutex>

namespace rimblade {

class LateLibrary {
public:
    // `soname` is the name the system's loader knows the library by ("libSDL2_mixer-2.0.so.0").
    explicit constexpr LateLibrary(const char* soname) : soname_(soname) {}
    LateLibrary(const LateLibrary&) = delete;
    LateLibrary& operator=(const LateLibrary&) = delete;

    // The address of the library's function `name`, the library opened on the first call. A
    // library or function that is missing ends the program with the reason on standard error and
    // the loader's own status (127), as a missing library at the start did.
    void* Function(const char* name);

    // The function `name` as a pointer of the type of `Declared` (its declaration's type).
    template <typename Declared>
    Declared Find(const char* name) {
        return reinterpret_cast<Declared>(Function(name));
    }

private:
    [[noreturn]] void Fail(const char* what) const;

    const char* soname_;
    std::once_flag opened_;
    void* handle_ = nullptr;
};

}  // namespace rimblade

// Opens the start of a forward's body: `real` is `function` of the library that `library()`
// returns, looked up once, typed as its header declares it.
#define RIMBLADE_LATE(library, function) \
    static const auto real = (library)().Find<decltype(&(function))>(#function)
