#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class TweenEngine;

// A handle to a running tween or sequence. It stays safe to use after the tween has died: then
// IsActive is false and every call does nothing. A default handle refers to nothing.
//
// A new tween plays from the next tween step of the frame. Its start value is read when it really
// starts, after its delay. By default it runs on game time with the OutQuad ease, plays once and is
// killed when it completes (complete callback, then kill callback).
class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;

    bool IsActive() const;
    bool IsPlaying() const;
    // Whether it is part of a sequence (then the sequence drives it and it takes no commands).
    bool IsNested() const;
    // One loop, without the delay.
    float Duration() const;
    int CompletedLoops() const;

    // Settings; meant to be chained right after creation. A nested tween's settings count when its
    // sequence places it, so set them before appending.
    Tween& SetEase(Ease ease);
    // Flash eases keep only the whole part of `overshootOrAmplitude` (the number of flashes).
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
    Tween& SetDelay(float seconds);
    // `loops` -1: forever.
    Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
    // True: runs on real (unscaled) time.
    Tween& SetUpdate(bool unscaledTime);
    // What KillTarget matches; node and UI tweens set it to their node or component.
    Tween& SetTarget(const void* target);
    // False: the tween stays alive (paused at its end) after completing until killed.
    Tween& SetAutoKill(bool autoKill);

    // Every step, after the value was written.
    Tween& OnUpdate(Callback callback);
    // Each time a loop ends (also the last one).
    Tween& OnStepComplete(Callback callback);
    // Once, when the last loop ends.
    Tween& OnComplete(Callback callback);
    // When the tween dies: killed, or completed and auto-killed. Not when its target is destroyed.
    Tween& OnKill(Callback callback);

    // Control of a live, top-level tween.
    void Pause();
    void Play();
    // Back to its start value and plays again from the beginning (delay included).
    void Restart();
    // Jumps to the end of the last loop (complete callback and auto-kill follow). Does nothing on
    // endless loops.
    void Complete();
    // `complete`: jump to the end first (complete callback), then kill.
    void Kill(bool complete = false);

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenEngine;
    Tween(TweenEngine* engine, std::uint32_t id, std::uint32_t generation)
        : engine(engine), id(id), generation(generation) {}

    TweenEngine* engine = nullptr;
    std::uint32_t id = 0;  // slot index; the top bit marks sequences
    std::uint32_t generation = 0;
};

}  // namespace engine
