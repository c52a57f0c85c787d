#pragma once

#include <algorithm>

#include "engine/tween/EaseFunction.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

class Random;

// Reads the start value of a tween and writes its value at a time (engine-internal).
class TweenWriter {
public:
    // When the tween starts: start value, the change to play, shake paths.
    static void Capture(TweenSlot& slot, Random& random);
    // The value at `time` within loop `loopIndex` (0-based), played backwards when `inverse`.
    static void Write(TweenSlot& slot, float time, int loopIndex, bool inverse) {
        if (slot.property != TweenProperty::Float || slot.forgotten) {
            WriteAny(slot, time, loopIndex, inverse);
            return;
        }
        // The most common tween, inline: one lane of WriteAt's sum. Half the yoyo tweens play
        // backwards at any time, so the direction is picked without a branch to mispredict.
        const float times[2] = {time, slot.duration - time};
        const float eased = Eased(slot, times[inverse ? 1 : 0]);
        const float loops = slot.loopType == LoopType::Incremental ? static_cast<float>(loopIndex) : 0.0f;
        const float value = slot.start.x + slot.change.x * (loops + eased);
        if (slot.field != nullptr) {
            *slot.field = value;
        } else {
            (*slot.setFloat)(value);
        }
    }
    // The curve at `t` (the time as played): by the reciprocal, as the engine's plain steps compute it,
    // so both play the same values; the end is the end exactly.
    static float Eased(const TweenSlot& slot, float t) {
        if (!(t < slot.duration)) return 1.0f;
        const float u = std::clamp(t * (1.0f / slot.duration), 0.0f, 1.0f);
        return EaseFunction::AtFraction(slot.ease, u, slot.duration, slot.overshootOrAmplitude, slot.period);
    }
    // Writes the value at `t`, the time into the loop as played (turned round already when backwards),
    // where the curve is `eased` and an incremental tween has added `loops` loops. Plain steps of every
    // kind but float tweens come here straight.
    static void WriteAt(TweenSlot& slot, float t, float eased, float loops);

private:
    static void WriteAny(TweenSlot& slot, float time, int loopIndex, bool inverse);
};

}  // namespace engine
