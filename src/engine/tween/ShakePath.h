#pragma once

#include <cstddef>

#include <glm/vec3.hpp>

namespace engine {

class Random;
struct TweenSlot;

// The offset paths of shake and punch tweens: a few points per second that the value passes through,
// each reached with the tween's ease, the last one back at the start (engine-internal).
class ShakePath {
public:
    // Path points every pooled slot has room for from the start: the game's shakes (up to a second
    // or two at ten wobbles a second) then start without allocating.
    static constexpr std::size_t kReservedPoints = 16;

    static void BuildShake(TweenSlot& slot, Random& random);
    static void BuildPunch(TweenSlot& slot);
    // The offset from the start value at `time` (0..duration).
    static glm::vec3 Sample(const TweenSlot& slot, float time);
};

}  // namespace engine
