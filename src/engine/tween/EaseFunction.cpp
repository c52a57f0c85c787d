#include "engine/tween/EaseFunction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

float OutBounce(float t) {
    // Four parabolas share the factor 7.5625, which is 2.75 squared, so the first reaches 1 at t =
    // 1 / 2.75. Each later one is centred on its own low point and climbs back to 1: at 2 / 2.75
    // the second has t = 0.5 / 2.75 and gives 0.25 + 0.75. Changing one constant alone opens a
    // jump between pieces.
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float InOutQuad(float u) {
    if (u < 0.5f) return 2.0f * u * u;
    const float v = 1.0f - u;
    return 1.0f - 2.0f * v * v;
}

// Elastic with amplitude `a` and period `p`, both over normalised time (the period as a fraction of the
// duration). The phase shift `s` makes the wave pass through the end value.
float ElasticPhase(float& a, float p) {
    // The arcsine below needs 1 / a to be at most 1, so smaller amplitudes are raised to 1. `a` is
    // a reference because the caller's wave must use the raised value too. The quarter period is
    // what the general formula gives for a = 1.
    if (a < 1.0f) {
        a = 1.0f;
        return p / 4.0f;
    }
    return p / kTwoPi * std::asin(1.0f / a);
}

float InElastic(float u, float a, float p) {
    // The decay never reaches zero: at u = 0 the factor is still 2^-10, about 0.001. Returning the
    // ends directly makes them exact.
    if (u <= 0.0f) return 0.0f;
    if (u >= 1.0f) return 1.0f;
    const float s = ElasticPhase(a, p);
    const float v = u - 1.0f;
    return -(a * std::pow(2.0f, 10.0f * v) * std::sin((v - s) * kTwoPi / p));
}

float OutElastic(float u, float a, float p) {
    if (u <= 0.0f) return 0.0f;
    if (u >= 1.0f) return 1.0f;
    const float s = ElasticPhase(a, p);
    return a * std::pow(2.0f, -10.0f * u) * std::sin((u - s) * kTwoPi / p) + 1.0f;
}

float InOutElastic(float u, float a, float p) {
    if (u <= 0.0f) return 0.0f;
    if (u >= 1.0f) return 1.0f;
    const float s = ElasticPhase(a, p);
    const float v = u * 2.0f - 1.0f;  // -1..1 around the middle
    const float wave = std::sin((v - s) * kTwoPi / p);
    // At v = 0 the phase shift makes a * wave equal -1, so this half arrives at 0.5 and the other
    // leaves from -0.5 + 1 = 0.5.
    if (v < 0.0f) return -0.5f * a * std::pow(2.0f, 10.0f * v) * wave;
    return 0.5f * a * std::pow(2.0f, -10.0f * v) * wave + 1.0f;
}

// Whether a whole number is odd (what fmod(x, 2) == 1 tells, without the library call): from 2^24 on
// every float is even.
bool IsOdd(float whole) {
    return whole < 16777216.0f && whole >= 0.0f && (static_cast<std::int32_t>(whole) & 1) != 0;
}

// The Flash family: `count` steps of equal length that go alternately from the start to the end value
// and back, each shaped by the ease (linear, in, out or in-out). It ends on the end value for an odd
// count and on the start value for an even one. A positive period (up to 1) shrinks the swings towards
// the final value as time goes on; a negative one grows them from the start value instead.
float FlashEase(Ease ease, float u, float count, float period) {
    count = std::max(1.0f, std::floor(count));
    float local = std::clamp(u, 0.0f, 1.0f);  // a single step (the default) is the share itself
    if (count > 1.0f) {
        const float scaled = u * count;
        const float step = std::max(1.0f, std::ceil(scaled));  // 1-based; the start belongs to step 1
        local = std::clamp(scaled - (step - 1.0f), 0.0f, 1.0f);
        if (!IsOdd(step)) local = 1.0f - local;  // a falling step is a rising one played backwards
    }
    float shape = local;
    switch (ease) {
        case Ease::InFlash:
            shape = local * local;
            break;
        case Ease::OutFlash:
            shape = local * (2.0f - local);
            break;
        case Ease::InOutFlash:
            shape = InOutQuad(local);
            break;
        default:
            break;
    }
    if (period > 0.0f) {
        const float finalValue = IsOdd(count) ? 1.0f : 0.0f;
        return finalValue + (shape - finalValue) * (1.0f - std::min(period, 1.0f) * u);
    }
    if (period < 0.0f) return shape * (1.0f - std::min(-period, 1.0f) * (1.0f - u));
    return shape;
}

}  // namespace

float EaseFunction::Curve(Ease ease, float u, float duration, float overshootOrAmplitude, float period) {
    const float s = overshootOrAmplitude;
    switch (ease) {
        case Ease::Linear:
            return u;
        case Ease::InSine:
            return 1.0f - std::cos(u * kHalfPi);
        case Ease::OutSine:
            return std::sin(u * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * u) - 1.0f);
        case Ease::InQuad:
            return u * u;
        case Ease::OutQuad:
            return u * (2.0f - u);
        case Ease::InOutQuad:
            return InOutQuad(u);
        case Ease::InCubic:
            return u * u * u;
        case Ease::OutCubic: {
            const float v = u - 1.0f;
            return v * v * v + 1.0f;
        }
        case Ease::InOutCubic: {
            if (u < 0.5f) return 4.0f * u * u * u;
            const float v = 2.0f * u - 2.0f;
            return 0.5f * v * v * v + 1.0f;
        }
        case Ease::InQuart:
            return u * u * u * u;
        case Ease::OutQuart: {
            const float v = u - 1.0f;
            return 1.0f - v * v * v * v;
        }
        case Ease::InOutQuart: {
            if (u < 0.5f) return 8.0f * u * u * u * u;
            const float v = u - 1.0f;
            return 1.0f - 8.0f * v * v * v * v;
        }
        case Ease::InQuint:
            return u * u * u * u * u;
        case Ease::OutQuint: {
            const float v = u - 1.0f;
            return v * v * v * v * v + 1.0f;
        }
        case Ease::InOutQuint: {
            if (u < 0.5f) return 16.0f * u * u * u * u * u;
            const float v = 2.0f * u - 2.0f;
            return 0.5f * v * v * v * v * v + 1.0f;
        }
        case Ease::InExpo:
            // The power alone would give about 0.001 at u = 0, so the start is pinned to 0;
            // OutExpo pins its end for the same reason.
            return u <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (u - 1.0f));
        case Ease::OutExpo:
            return u >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * u);
        case Ease::InOutExpo:
            if (u <= 0.0f) return 0.0f;
            if (u >= 1.0f) return 1.0f;
            if (u < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * u - 10.0f);
            return 1.0f - 0.5f * std::pow(2.0f, -20.0f * u + 10.0f);
        case Ease::InCirc:
            // A u above 1 would put a negative number under the root and give NaN.
            return 1.0f - std::sqrt(1.0f - u * u);
        case Ease::OutCirc: {
            const float v = u - 1.0f;
            return std::sqrt(1.0f - v * v);
        }
        case Ease::InOutCirc: {
            if (u < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * u * u));
            const float v = 2.0f * u - 2.0f;
            return 0.5f * (std::sqrt(1.0f - v * v) + 1.0f);
        }
        case Ease::InElastic:
            // The period arrives in the duration's time unit and the helper wants a share: 0.6
            // over a duration of 2 becomes 0.3.
            return InElastic(u, s, period > 0.0f ? period / duration : 0.3f);
        case Ease::OutElastic:
            return OutElastic(u, s, period > 0.0f ? period / duration : 0.3f);
        case Ease::InOutElastic:
            return InOutElastic(u, s, period > 0.0f ? period / duration : 0.45f);
        case Ease::InBack:
            // Negative while u is below s / (s + 1), about 0.63 for the default overshoot; at u =
            // 0.5 it gives about -0.088. An overshoot of 0 leaves a plain cubic.
            return u * u * ((s + 1.0f) * u - s);
        case Ease::OutBack: {
            const float v = u - 1.0f;
            return v * v * ((s + 1.0f) * v + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half covers only half the change, so the overshoot is enlarged to keep the
            // swing visible.
            const float k = s * 1.525f;
            if (u < 0.5f) {
                const float v = 2.0f * u;
                return 0.5f * v * v * ((k + 1.0f) * v - k);
            }
            const float v = 2.0f * u - 2.0f;
            return 0.5f * (v * v * ((k + 1.0f) * v + k) + 2.0f);
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - u);
        case Ease::OutBounce:
            return OutBounce(u);
        case Ease::InOutBounce:
            if (u < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * u));
            return 0.5f * OutBounce(2.0f * u - 1.0f) + 0.5f;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            return FlashEase(ease, u, s, period);
    }
    // Reached only by a value outside the enumerators, which then plays as linear.
    return u;
}

}  // namespace engine
