/*
 * Carries ad callbacks from Java threads to C++ receivers. Java calls Event, which turns both
 * strings into UTF-8 and passes them to Deliver, and Deliver looks the receiver up by its number.
 * Adding, removing and delivering share one mutex; the table holds plain pointers, so a receiver
 * must call Remove before it is destroyed.
 */
#include "src/ads/android/JniAdEvents.h"

#include <map>
#include <mutex>

#include "platform/android/JniAndroidBridge.h"

namespace ads::jni {
namespace {

struct Receivers {
    std::mutex mutex;  // held while a delivery runs, so Remove waits for it
    std::map<std::int32_t, JavaAdEventSink*> sinks;
    std::int32_t next = 1;
};

// Never destroyed: a Java thread may still raise an event while the process ends.
Receivers& Table() {
    static auto* receivers = new Receivers;
    return *receivers;
}

// A Java string as UTF-8; empty for null. Makes no new reference.
std::string Text(JNIEnv* env, jstring text) {
    if (text == nullptr) {
        return {};
    }
    // The length is in UTF-16 units, as GetStringRegion expects: an emoji outside the basic plane
    // counts as two.
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return eng::JniAndroidBridge::Utf8(units);
}

void JNICALL Event(JNIEnv* env, jclass, jint sink, jint ad, jstring name, jstring text) {
    JniAdEvents::Deliver(sink, ad, Text(env, name), Text(env, text));
}

}  // namespace

bool JniAdEvents::RegisterNatives(JNIEnv& env, std::string& error) {
    jclass cls = env.FindClass(kClass);
    if (cls == nullptr) {
        // A failed FindClass leaves a Java exception pending, which must be cleared before further
        // JNI calls.
        env.ExceptionClear();
        error = std::string("no class ") + kClass;
        return false;
    }
    JNINativeMethod methods[] = {
        {const_cast<char*>("event"), const_cast<char*>("(IILjava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&Event)},
    };
    const jint result = env.RegisterNatives(cls, methods, 1);
    env.DeleteLocalRef(cls);
    if (result != JNI_OK) {
        env.ExceptionClear();
        error = std::string("the native method of ") + kClass + " could not be registered";
        return false;
    }
    return true;
}

std::int32_t JniAdEvents::Add(JavaAdEventSink& sink) {
    Receivers& table = Table();
    const std::lock_guard lock(table.mutex);
    const std::int32_t id = table.next++;
    table.sinks[id] = &sink;
    return id;
}

void JniAdEvents::Remove(std::int32_t sink) {
    Receivers& table = Table();
    const std::lock_guard lock(table.mutex);
    table.sinks.erase(sink);
}

void JniAdEvents::Deliver(std::int32_t sink, std::int32_t ad, std::string_view event,
                          const std::string& text) {
    Receivers& table = Table();
    const std::lock_guard lock(table.mutex);
    const auto it = table.sinks.find(sink);
    if (it != table.sinks.end()) {
        // The lock is still held here and is not recursive: a receiver that called Add or Remove
        // from its handler would block itself. Deliveries from several Java threads run one after
        // another.
        it->second->OnJavaAdEvent(ad, event, text);
    }
}

}  // namespace ads::jni
