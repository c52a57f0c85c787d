#pragma once

#include <cstdint>

namespace engine {

// The Android vibrator service, reached once through JNI from SDL's activity
// (getSystemService("vibrator")); in other builds it is absent and does nothing.
class AndroidVibrator {
public:
    AndroidVibrator();
    ~AndroidVibrator();
    AndroidVibrator(const AndroidVibrator&) = delete;
    AndroidVibrator& operator=(const AndroidVibrator&) = delete;

    bool Available() const { return service != nullptr; }
    void Vibrate(std::int64_t milliseconds);

private:
    void* service = nullptr;  // a global JNI reference to the Vibrator
};

}  // namespace engine
