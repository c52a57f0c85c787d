#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Node;
}

// The torch thrown onto a pillar, by the hero or a fire staff member: shown at the hand, it hops
// onto the pillar in one arc while spinning end over end, and is hidden when it lands.
class TorchThrow {
public:
    static constexpr float kFlightSeconds = 0.8f;
    static constexpr float kJumpHeight = 2.0f;
    static constexpr float kAboveTarget = 1.5f;  // it lands this high over the pillar's base
    static constexpr float kSpinSeconds = 0.3f;  // one quarter turn
    static constexpr glm::vec3 kSpinEuler{90.0f, 0.0f, 0.0f};

    // Shows `torch` at `hand` and sends it onto the pillar standing at `pillar`.
    static void Throw(engine::Node& torch, const engine::Node& hand, const glm::vec3& pillar);
    // Stops the flight and hides the torch.
    static void Land(engine::Node& torch);
};
