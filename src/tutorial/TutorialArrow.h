#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {
class Node;
}
class DependencyContainer;
class TutorialTarget;
class TutorialTargetArrow;

// The arrow that floats beside the hero in the hub and turns towards the current tutorial step. It
// shows while the player holds what the step needs and the hero is farther than distanceForShow
// from it. It is also what picks the current step: every completion makes it take the next one.
class TutorialArrow : public engine::Component {
public:
    static constexpr float kTurnRate = 8.0f;
    static constexpr float kFollowRate = 35.0f;

    DependencyContainer* dependencyContainerSO = nullptr;
    float distanceForShow = 2.0f;
    glm::vec3 offsetPosition{0.0f};
    engine::Node* arrowTransform = nullptr;
    TutorialTargetArrow* tutorialTargetArrow = nullptr;

    // The current step; null once the tutorial has none left.
    ::TutorialTarget* TutorialTarget = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    void Prepare();
    void UpdateTarget();

    // The guidance is on: a step that can be done, in the hub.
    bool IsGuiding() const { return targetTransform != nullptr; }
    bool IsShown() const;
    const glm::vec3& TargetPosition() const { return targetPosition; }

private:
    bool GuidanceActive() const;
    void HideGuidance();
    void LeadPath() const;

    engine::Node* playerTransform = nullptr;
    engine::Node* targetTransform = nullptr;
    glm::vec3 targetPosition{0.0f};
    glm::vec3 arrowTargetPosition{0.0f};
    glm::vec3 relativePos{0.0f};
    glm::quat quaternionRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float distanceToTarget = 0.0f;
};
