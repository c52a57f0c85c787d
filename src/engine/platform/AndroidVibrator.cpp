/*
 * Drives the Android vibrator service through JNI. The constructor looks the service up from SDL's
 * activity and keeps a global reference, which Vibrate calls and the destructor releases. When the
 * lookup fails the reference stays null and Vibrate does nothing. On other platforms the methods
 * are empty, so callers need no platform checks.
 */
#include "engine/platform/AndroidVibrator.h"

#ifdef __ANDROID__
#include <jni.h>

#include <SDL.h>
#include <SDL_system.h>

#include "engine/log/Log.h"
#endif

namespace engine {

#ifdef __ANDROID__

AndroidVibrator::AndroidVibrator() {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (env == nullptr || activity == nullptr) {
        Log::Warning("Vibration: no Android activity");
        return;
    }
    jclass activityClass = env->GetObjectClass(activity);
    jmethodID getSystemService =
        env->GetMethodID(activityClass, "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;");
    jstring name = env->NewStringUTF("vibrator");
    jobject vibrator =
        getSystemService != nullptr ? env->CallObjectMethod(activity, getSystemService, name) : nullptr;
    // A call that threw leaves its exception pending, and it must be cleared before NewGlobalRef
    // may be used.
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (vibrator != nullptr) {
        // Local references end with the native frame or thread that made them; a global one lasts
        // until it is deleted.
        service = env->NewGlobalRef(vibrator);
        env->DeleteLocalRef(vibrator);
    } else {
        Log::Warning("Vibration: the Android vibrator service is unavailable");
    }
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(activityClass);
    // SDL hands out the activity as a local reference that the caller must delete.
    env->DeleteLocalRef(activity);
}

AndroidVibrator::~AndroidVibrator() {
    if (service == nullptr) return;
    if (auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()))
        env->DeleteGlobalRef(static_cast<jobject>(service));
}

void AndroidVibrator::Vibrate(std::int64_t milliseconds) {
    if (service == nullptr) return;
    // A JNIEnv belongs to one thread, so it is fetched for each call instead of being stored.
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    if (env == nullptr) return;
    auto vibrator = static_cast<jobject>(service);
    jclass vibratorClass = env->GetObjectClass(vibrator);
    // "(J)V" picks the overload that takes a Java long and returns nothing.
    jmethodID vibrate = env->GetMethodID(vibratorClass, "vibrate", "(J)V");
    if (vibrate != nullptr) env->CallVoidMethod(vibrator, vibrate, static_cast<jlong>(milliseconds));
    // Android throws a SecurityException when the app lacks the VIBRATE permission; clearing it
    // makes the call a silent no-op instead of a crash later on.
    if (env->ExceptionCheck()) env->ExceptionClear();
    env->DeleteLocalRef(vibratorClass);
}

#else

AndroidVibrator::AndroidVibrator() = default;
AndroidVibrator::~AndroidVibrator() = default;
void AndroidVibrator::Vibrate(std::int64_t) {}

#endif

}  // namespace engine
