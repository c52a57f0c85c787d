#pragma once

#include "engine/tween/Tween.h"

namespace engine {

// A tween made of other tweens placed on one timeline. Tweens put into a sequence leave the engine's
// own list: the sequence starts them when its time reaches them, and kills them when it dies.
// Build it right after creation; once it has started, adding is refused with a warning.
// Loops: Restart and Yoyo (Incremental counts as Restart for sequences). A nested tween with endless
// loops plays one loop.
class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything added so far.
    Sequence& Append(Tween tween);
    // At the start time of the last tween added.
    Sequence& Join(Tween tween);
    // At `time` seconds from the sequence start.
    Sequence& Insert(float time, Tween tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything added so far later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float time, Callback callback);

private:
    friend class TweenEngine;
    Sequence(TweenEngine* engine, std::uint32_t id, std::uint32_t generation)
        : Tween(engine, id, generation) {}
};

}  // namespace engine
