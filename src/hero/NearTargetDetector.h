#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {
class Node;
}
class DependencyContainer;
class Witch;

// A pointer that floats at the hero and turns towards the nearest living witch while she is more than
// 5 units away.
class NearTargetDetector : public engine::Component {
public:
    static constexpr float kFollowRate = 25.0f;
    static constexpr float kTurnRate = 10.0f;
    static constexpr float kShowDistance = 5.0f;
    static constexpr float kSearchLimit = 2147483648.0f;

    DependencyContainer* dependencyContainerSO = nullptr;
    engine::Node* container = nullptr;

    engine::Node* Target() const { return target; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    void Prepare();
    Witch* GetNearTarget() const;
    void ChangeTarget(Witch* witch);

private:
    bool OutsideHub() const;

    engine::Node* parentTransform = nullptr;
    engine::Node* target = nullptr;
    glm::vec3 targetPosition{0.0f};
};
