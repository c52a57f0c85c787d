#pragma once

#include <cstdint>

// Device vibration under the player's setting.
class VibrationController {
public:
    // Off until the player's settings are applied.
    static inline bool CanVibration = false;

    static void Vibrate(std::int64_t milliseconds);
};
