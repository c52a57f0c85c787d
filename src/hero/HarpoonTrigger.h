#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {
class Collider;
class Node;
}  // namespace engine
class DependencyContainer;
class Harpoon;
class Witch;

// The rope tip: a hit damages the targeted witch whatever witch body it touched, alarms the witches
// around it, and hooks the target when its health reaches 0; the hooked witch is dragged with the tip.
class HarpoonTrigger : public engine::Component {
public:
    static constexpr float kAlarmRadius = 10.0f;
    static constexpr float kHitEffectHeight = 2.5f;
    static constexpr float kDragRate = 15.0f;

    DependencyContainer* dependencyContainerSO = nullptr;
    Harpoon* parentHarpoon = nullptr;

    // The last witch hooked; never cleared.
    Witch* TargetWitch() const { return targetWitch; }
    // The node of the witch hooked in the current shot, or null.
    engine::Node* TargetTransform() const { return targetTransform; }

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void LateUpdate() override;

    void ChangeTarget(Witch& witch);
    void FinishRopeWork();

private:
    Witch* targetWitch = nullptr;
    engine::Node* targetTransform = nullptr;
    glm::vec3 targetOffset{0.0f};
    Witch* tempWitch = nullptr;
};
