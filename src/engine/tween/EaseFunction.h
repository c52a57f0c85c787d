#pragma once

#include <algorithm>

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
    // The simplest curves are inline: tweens evaluate one every step.
    static float Evaluate(Ease ease, float time, float duration,
                          float overshootOrAmplitude = kDefaultOvershoot, float period = kDefaultPeriod) {
        if (duration <= 0.0f) return 1.0f;
        return AtFraction(ease, std::clamp(time / duration, 0.0f, 1.0f), duration, overshootOrAmplitude,
                          period);
    }
    // The curve at `u`, the elapsed share of a positive duration (0..1).
    static float AtFraction(Ease ease, float u, float duration, float overshootOrAmplitude, float period) {
        switch (ease) {
            case Ease::OutQuad:  // the default ease
                [[likely]] return u * (2.0f - u);
            case Ease::Linear:
                return u;
            case Ease::InQuad:
                return u * u;
            default:
                return Curve(ease, u, duration, overshootOrAmplitude, period);
        }
    }

    static bool IsFlash(Ease ease) {
        return ease == Ease::Flash || ease == Ease::InFlash || ease == Ease::OutFlash ||
               ease == Ease::InOutFlash;
    }

private:
    // Any curve at normalised time `u` (0..1).
    static float Curve(Ease ease, float u, float duration, float overshootOrAmplitude, float period);
};

}  // namespace engine
