#pragma once

// The way back from Java for the ad networks' callbacks.
//
// Our Java listeners (src/ads/android/java/org/rimblade/ads) forward every callback to the one
// native method org.rimblade.ads.NativeAdEvents.event(sink, ad, name, text), registered here
// with RegisterNatives; it hands the event to the receiver of that number, on the Java thread
// that raised it. Each SDK of ours adds itself as a receiver and removes itself when it goes:
// an event for a receiver that is gone (or never was) is dropped, and Remove waits for a
// delivery to that receiver already running. Receivers must not call into Java from there.
//
// The table of receivers is the process's own, since the JVM calls one free function.

#include <jni.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace ads::jni {

class JavaAdEventSink {
public:
    virtual ~JavaAdEventSink() = default;
    // `ad` is the number the listener was made with (0 for the SDK itself).
    virtual void OnJavaAdEvent(std::int32_t ad, std::string_view event,
                               const std::string& text) = 0;
};

class JniAdEvents {
public:
    static constexpr const char* kClass = "org/rimblade/ads/NativeAdEvents";

    // Registers the native method on `env`'s JVM; false with the reason when the class or the
    // method is not there. Registering again replaces the earlier registration.
    static bool RegisterNatives(JNIEnv& env, std::string& error);

    // A new receiver's number (never 0, never one given before).
    static std::int32_t Add(JavaAdEventSink& sink);
    static void Remove(std::int32_t sink);

    // What the native method does with its arguments.
    static void Deliver(std::int32_t sink, std::int32_t ad, std::string_view event,
                        const std::string& text);
};

}  // namespace ads::jni
