#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {
class Node;
}

// The object a witch throws at the hero: one hop to the target, then the callback.
class ThrowObjectControl : public engine::Component {
public:
    static constexpr float kJumpPower = 2.0f;
    static constexpr int kJumps = 1;
    static constexpr float kFlightSeconds = 0.6f;

    engine::Node* throwObject = nullptr;

    void Awake() override;

    void PlayThrow(const glm::vec3& _from, const glm::vec3& _to, std::function<void()> _callback);
    bool InFlight() const;
};
