#pragma once

#include "engine/tween/Ease.h"

namespace engine {

// The easing curves as functions of elapsed time over duration; 0 at the start, 1 at the end (some
// overshoot in between).
class EaseFunction {
public:
    static constexpr float kDefaultOvershoot = 1.70158f;
    static constexpr float kDefaultPeriod = 0.0f;

    // `overshootOrAmplitude`: Back overshoot, Elastic amplitude, Flash count. `period`: Elastic period
    // (0: 0.3 of the duration), Flash weighting (0: every flash reaches the end value).
    static float Evaluate(Ease ease, float time, float duration,
                          float overshootOrAmplitude = kDefaultOvershoot, float period = kDefaultPeriod);

    static bool IsFlash(Ease ease) {
        return ease == Ease::Flash || ease == Ease::InFlash || ease == Ease::OutFlash ||
               ease == Ease::InOutFlash;
    }
};

}  // namespace engine
