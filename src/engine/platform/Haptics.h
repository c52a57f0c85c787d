#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The device's vibration call. The host installs the platform's backend (SDL rumble on desktop,
// the Android vibrator in an Android build, navigator.vibrate in the browser); without one a
// request does nothing.
class Haptics {
public:
    using Backend = std::function<void(std::int64_t milliseconds)>;

    static void SetBackend(Backend backend);
    // Installs the platform's own vibration: the Android vibrator in an Android build, otherwise
    // the rumble of connected game controllers (SDL). Lives until the process ends.
    static void UsePlatformBackend();
    static void Vibrate(std::int64_t milliseconds);
    // Requests since start, for tests and the run report.
    static std::int64_t RequestCount();

private:
    static Backend& CurrentBackend();
    static std::int64_t requests;
};

}  // namespace engine
