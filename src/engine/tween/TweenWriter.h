#pragma once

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
        // The most common tween, inline: one lane of WriteAny's sum. Half the yoyo tweens play
        // backwards at any time, so the direction is picked without a branch to mispredict.
        const float times[2] = {time, slot.duration - time};
        const float t = times[inverse ? 1 : 0];
        const float eased =
            EaseFunction::Evaluate(slot.ease, t, slot.duration, slot.overshootOrAmplitude, slot.period);
        const float loops = slot.loopType == LoopType::Incremental ? static_cast<float>(loopIndex) : 0.0f;
        (*slot.setFloat)(slot.start.x + slot.change.x * (loops + eased));
    }

private:
    static void WriteAny(TweenSlot& slot, float time, int loopIndex, bool inverse);
};

}  // namespace engine
