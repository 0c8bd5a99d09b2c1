#include "tests/support/TestJvm.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

// The JVM takes SIGSEGV as part of its normal running (null checks, safepoints): the sanitizer
// leaves that signal to it here. The JVM also keeps threads that the leak checker cannot stop
// at exit, and an ASAN_OPTIONS of the environment may switch leak checking on again, so the one
// leak check of this process runs just before the JVM starts (see StartJvm).
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}
#endif

namespace testsupport {
namespace {

std::mutex outputMutex;
std::string output;

// Everything the JVM prints goes through here (a line longer than the buffer is cut).
jint JNICALL Print(FILE* stream, const char* format, va_list args) {
    char buffer[4096];
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (length <= 0) {
        return length;
    }
    {
        const std::lock_guard lock(outputMutex);
        output += buffer;
    }
    std::fputs(buffer, stream != nullptr ? stream : stderr);
    return length;
}

}  // namespace

JNIEnv* StartJvm(const std::string& classPath, std::string& reason) {
    static JNIEnv* env = nullptr;
    static std::string why;
    static bool tried = false;
    if (!tried) {
        tried = true;
#if defined(__SANITIZE_ADDRESS__)
        // Checks for leaks now and leaves out the check at exit, which would stop at the
        // JVM's threads.
        __lsan_do_leak_check();
#endif
        void* library = dlopen(RIMBLADE_LIBJVM, RTLD_NOW | RTLD_GLOBAL);
        using Create = jint (*)(JavaVM**, void**, void*);
        auto* create = library != nullptr
                           ? reinterpret_cast<Create>(dlsym(library, "JNI_CreateJavaVM"))
                           : nullptr;
        if (create == nullptr) {
            why = std::string("no JVM at ") + RIMBLADE_LIBJVM + " (" + dlerror() + ")";
        } else {
            std::string option = "-Djava.class.path=" + classPath;
            JavaVMOption options[] = {
                {option.data(), nullptr},
                {const_cast<char*>("-Xcheck:jni"), nullptr},
                {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&Print)}};
            JavaVMInitArgs args{JNI_VERSION_1_8, 3, options, JNI_FALSE};
            JavaVM* vm = nullptr;
            if (create(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
                env = nullptr;
                why = "the JVM did not start";
            }
        }
    }
    reason = why;
    return env;
}

std::string TakeJvmOutput() {
    const std::lock_guard lock(outputMutex);
    std::string taken;
    taken.swap(output);
    return taken;
}

}  // namespace testsupport
