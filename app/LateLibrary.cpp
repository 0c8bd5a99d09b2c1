#include "app/LateLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace rimblade {

void* LateLibrary::Function(const char* name) {
    std::call_once(opened_, [this] {
        // Global, as a library linked at the start is: what it loads later finds its symbols.
        handle_ = dlopen(soname_, RTLD_LAZY | RTLD_GLOBAL);
        if (handle_ == nullptr) {
            Fail(dlerror());
        }
    });
    dlerror();
    void* function = dlsym(handle_, name);
    if (function == nullptr) {
        Fail(dlerror());
    }
    return function;
}

void LateLibrary::Fail(const char* what) const {
    std::fprintf(stderr, "rimblade: cannot load %s: %s\n", soname_,
                 what != nullptr ? what : "no reason given");
    std::fflush(stderr);
    std::_Exit(127);
}

}  // namespace rimblade
