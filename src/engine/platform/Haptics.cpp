/*
 * Counts vibration requests and forwards each to one replaceable, process-wide backend.
 */
#include "engine/platform/Haptics.h"

#include "engine/platform/AndroidVibrator.h"
#include "engine/platform/BrowserVibrator.h"
#include "engine/platform/SdlRumble.h"

namespace engine {

std::int64_t Haptics::requests = 0;

// Built on first use, so it is ready even when another static initializer calls in.
Haptics::Backend& Haptics::CurrentBackend() {
    static Backend backend;
    return backend;
}

void Haptics::SetBackend(Backend backend) {
    CurrentBackend() = std::move(backend);
}

// The request counts even when no backend is set.
void Haptics::Vibrate(std::int64_t milliseconds) {
    ++requests;
    if (CurrentBackend()) CurrentBackend()(milliseconds);
}

std::int64_t Haptics::RequestCount() {
    return requests;
}

void Haptics::UsePlatformBackend() {
#if defined(__ANDROID__)
    // Kept to the very end: closing devices after SDL has shut down would touch freed handles.
    static AndroidVibrator* device = new AndroidVibrator();
#elif defined(__EMSCRIPTEN__)
    static BrowserVibrator* device = new BrowserVibrator();
#else
    static SdlRumble* device = new SdlRumble();
#endif
    // The lambda captures nothing: `device` is static and outlives this call.
    SetBackend([](std::int64_t milliseconds) { device->Vibrate(milliseconds); });
}

}  // namespace engine
