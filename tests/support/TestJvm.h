#pragma once

// The process's one JVM for the tests of our JNI code (a process can start only one), with
// -Xcheck:jni, so a misuse of JNI (a pending exception, a reference overflow, a wrong thread's
// environment) is reported by the JVM itself. Compiled into the test executables that have a
// JDK (RIMBLADE_LIBJVM names its libjvm.so).
//
// Under AddressSanitizer the JVM's own SIGSEGV handling is left to it, and the process's one
// leak check runs just before the JVM starts (the JVM's threads would stop the check at exit).

#include <jni.h>

#include <string>

namespace testsupport {

// The JVM started at the first call with `classPath`; null with the reason when it cannot
// start.
JNIEnv* StartJvm(const std::string& classPath, std::string& reason);

// What the JVM has written since the last call (its -Xcheck:jni warnings among it); also
// passed on to stderr as it comes.
std::string TakeJvmOutput();

}  // namespace testsupport
