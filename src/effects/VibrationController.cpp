/*
 * Forwards vibration requests to the platform haptics only while CanVibration is set.
 */
#include "effects/VibrationController.h"

#include "engine/platform/Haptics.h"

void VibrationController::Vibrate(std::int64_t milliseconds) {
    if (!CanVibration) return;
    engine::Haptics::Vibrate(milliseconds);
}
