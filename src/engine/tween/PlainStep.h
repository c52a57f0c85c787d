#pragma once

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/EaseFunction.h"
#include "engine/tween/LoopType.h"

namespace engine {

// What the next step of a top-level tween reads when the last update left it inside a loop and nothing
// has reached it since (engine-internal): such a step only moves the time on. The engine keeps these in
// its list of live tweens, so a frame walks one dense array; while `plain`, `position` and
// `completedLoops` here are the tween's own, and the slot's are brought up to date when the tween
// leaves plain steps.
struct PlainStep {
    // The fields of the most common step come first.
    // While plain, a float tween's field when nothing else runs on its steps (no update callback): the
    // step only stores its value there. Null for others.
    float* store = nullptr;
    // While plain, a getter/setter float tween's setter when nothing else runs on its steps (no update
    // callback): its value comes from these fields alone. Null for others.
    std::function<void(float)>* setFloat = nullptr;
    float position = 0.0f;
    float duration = 0.0f;
    float inverseDuration = 0.0f;
    // Of the current loop: the duration when a yoyo loop plays backwards, else 0; and the loops an
    // incremental tween has added.
    float turn = 0.0f;
    float loops = 0.0f;
    // Float tweens: their start and change.
    float start = 0.0f;
    float change = 0.0f;
    Ease ease = Ease::OutQuad;
    bool plain = false;
    bool loopEndsPlainly = false;  // no step callbacks: a loop end inside a step is plain too
    bool unscaledTime = false;
    bool hasOnUpdate = false;
    LoopType loopType = LoopType::Restart;
    int completedLoops = 0;
    int loopCount = 1;  // the tween's loops; -1 for endless
    float overshootOrAmplitude = 0.0f;
    float period = 0.0f;

    // A float tween's value at `position`, inside the loop: what TweenWriter writes at that time.
    float FloatValue(float position) const {
        // `duration - position` backwards, `position` forwards, without a branch to mispredict: half
        // the yoyo tweens play backwards at any time. A product rounds the share up past 1 at times.
        const float u = std::min(std::fabs(turn - position) * inverseDuration, 1.0f);
        const float eased = EaseFunction::AtFraction(ease, u, duration, overshootOrAmplitude, period);
        return start + change * (loops + eased);  // read after the curve: nothing kept across its call
    }
    // The time into the loop as played, at `position`: turned round when a yoyo loop plays backwards.
    float PlayedTime(float position) const { return std::fabs(turn - position); }
    // The curve at played time `t`, as TweenWriter::Eased computes it from the slot.
    float Eased(float t) const {
        if (!(t < duration)) return 1.0f;
        return EaseFunction::AtFraction(ease, std::clamp(t * inverseDuration, 0.0f, 1.0f), duration,
                                        overshootOrAmplitude, period);
    }
};

}  // namespace engine
