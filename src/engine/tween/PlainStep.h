#pragma once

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
    bool plain = false;
    bool loopEndsPlainly = false;  // no step callbacks: a loop end inside a step is plain too
    bool unscaledTime = false;
    bool hasOnUpdate = false;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    float position = 0.0f;
    int completedLoops = 0;
    int loopCount = 1;  // the tween's loops; -1 for endless
    float duration = 0.0f;
    // Of the current loop: the duration when a yoyo loop plays backwards, else 0; and the loops an
    // incremental tween has added.
    float turn = 0.0f;
    float loops = 0.0f;
    // Float tweens: their start and change.
    float start = 0.0f;
    float change = 0.0f;
    float overshootOrAmplitude = 0.0f;
    float period = 0.0f;
    // A getter/setter float tween's setter: its value comes from these fields alone. Null for others.
    std::function<void(float)>* setFloat = nullptr;

    // A float tween's value at `position`, inside the loop: what TweenWriter writes at that time.
    float FloatValue(float position) const {
        // `duration - position` backwards, `position` forwards, without a branch to mispredict: half
        // the yoyo tweens play backwards at any time. Inside the loop the share needs no clamping.
        const float u = std::fabs(turn - position) / duration;
        const float eased = EaseFunction::AtFraction(ease, u, duration, overshootOrAmplitude, period);
        return start + change * (loops + eased);  // read after the curve: nothing kept across its call
    }
    // Sets a float tween's value at `position`. The setter may make tweens and move this step: nothing
    // of it is read after the call.
    void WriteFloat(float position) const {
        std::function<void(float)>& set = *setFloat;
        const float value = FloatValue(position);
        set(value);
    }
};

}  // namespace engine
