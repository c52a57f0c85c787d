#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/EaseFunction.h"
#include "engine/tween/LoopType.h"

namespace engine {

// The callbacks that run at most once per loop (engine-internal). Kept apart from TweenCore, at the
// end of each slot, so that the fields every step reads share a few cache lines.
struct TweenCallbacks {
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    void Reset() {
        onStepComplete = nullptr;
        onComplete = nullptr;
        onKill = nullptr;
    }
};

// The timing that tweens and sequences share (engine-internal). The fields read on every step come
// first.
struct TweenCore {
    static constexpr std::uint32_t kNotListed = 0xffffffffu;

    std::uint32_t generation = 1;            // moves on when it dies: a matching generation means alive
    std::uint32_t activeIndex = kNotListed;  // its entry in the engine's list of top-level tweens
    bool alive = false;
    bool nested = false;     // driven by a sequence
    bool forgotten = false;  // its target was destroyed: it no longer writes
    bool started = false;    // start values read
    bool delayComplete = false;
    bool playing = true;
    bool complete = false;
    bool unscaledTime = false;
    bool autoKill = true;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;

    float duration = 0.0f;
    float delay = 0.0f;
    float elapsedDelay = 0.0f;
    float position = 0.0f;  // time into the current loop; with completedLoops > 0, 0 means that loop's end
    int loops = 1;
    int completedLoops = 0;

    float overshootOrAmplitude = EaseFunction::kDefaultOvershoot;
    float period = EaseFunction::kDefaultPeriod;

    std::function<void()> onUpdate;

    const void* target = nullptr;
    const void* component = nullptr;  // a second pointer KillTarget and ForgetTarget match
    std::uint64_t serial = 0;         // creation order: kills by target run in it

    // All loops; endless loops count as one where a length is needed.
    float FullDuration() const { return duration * static_cast<float>(loops < 0 ? 1 : loops); }

    void ResetCore() {
        activeIndex = kNotListed;
        alive = nested = forgotten = started = delayComplete = complete = unscaledTime = false;
        playing = autoKill = true;
        target = component = nullptr;
        duration = delay = elapsedDelay = position = 0.0f;
        loops = 1;
        loopType = LoopType::Restart;
        completedLoops = 0;
        ease = Ease::OutQuad;
        overshootOrAmplitude = EaseFunction::kDefaultOvershoot;
        period = EaseFunction::kDefaultPeriod;
        onUpdate = nullptr;
    }
};

}  // namespace engine
