#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {
class Node;
}

// The marker that floats over the current tutorial step, for steps that ask for it.
class TutorialTargetArrow : public engine::Component {
public:
    engine::Node* bodyContainer = nullptr;

    // Leaves its parent for the world root and starts hidden.
    void Awake() override;

    void Set(const glm::vec3& position);
    void Hide();
    bool IsShown() const;
};
