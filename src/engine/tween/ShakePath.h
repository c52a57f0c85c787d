#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Random;
struct TweenSlot;

// The offset paths of shake and punch tweens: a few points per second that the value passes through,
// each reached with the tween's ease, the last one back at the start (engine-internal).
class ShakePath {
public:
    static void BuildShake(TweenSlot& slot, Random& random);
    static void BuildPunch(TweenSlot& slot);
    // The offset from the start value at `time` (0..duration).
    static glm::vec3 Sample(const TweenSlot& slot, float time);
};

}  // namespace engine
