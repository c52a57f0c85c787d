#pragma once

namespace engine {

class Clock;

// Runs every tween of a scene once per frame, after the routines.
class TweenEngine {
public:
    explicit TweenEngine(const Clock& clock) : clock(clock) {}

    void Update(float deltaTime, float unscaledDeltaTime);
    // Drops the tweens whose target is being destroyed, without their callbacks.
    void ForgetTarget(const void* target);

private:
    const Clock& clock;
};

}  // namespace engine
