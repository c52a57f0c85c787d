#pragma once

#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "core/ResourceType.h"
#include "core/StateMachine.h"
#include "engine/scene/Component.h"

namespace engine {
class CapsuleCollider;
class NavAgent;
class Node;
}  // namespace engine
class DependencyContainer;
class GameStorage;
class HeroDetector;
class PlayerStats;
class PlayerStorage;
class ResourcesStorage;
class Target;
class ThrowObjectControl;
class WitchAnimationController;
class WitchLocationState;

// One huntable witch: wanders the navigation mesh when alarmed, has a little health, can be hooked
// by the harpoon, and once pulled in flies into the hero's backpack and is parked for reuse.
class Witch : public engine::Component {
public:
    static constexpr float kWanderSampleRadius = 10.0f;
    static constexpr float kDestructSeconds = 0.3f;
    static constexpr float kShakeStrength = 0.4f;
    static constexpr int kShakeVibrato = 10;
    static constexpr float kShakeRandomness = 90.0f;

    DependencyContainer* dependencyContainerSO = nullptr;
    ResourcesStorage* resourcesStorageSO = nullptr;
    PlayerStorage* playerStorageSO = nullptr;
    GameStorage* gameStorageSO = nullptr;
    ::ResourceType resourceType = ::ResourceType::Witch_Deer;
    float baseSpeed = 5.0f;
    float baseAngularSpeed = 500000.0f;  // so large that turns are instant
    engine::NavAgent* agent = nullptr;
    engine::CapsuleCollider* capsuleCollider = nullptr;
    ::Target* offscreenTarget = nullptr;
    engine::Node* tutorialArrow = nullptr;
    engine::Node* handTransform = nullptr;
    ::ThrowObjectControl* throwObjectControl = nullptr;
    ::HeroDetector* heroDetector = nullptr;
    ::WitchAnimationController* witchAnimationController = nullptr;
    ::PlayerStats* playerStats = nullptr;

    Witch();
    ~Witch() override;

    DependencyContainer* DependencyContainerSO() const { return dependencyContainerSO; }
    bool IsDestructed() const { return isDestructed; }
    bool IsDetected() const { return isDetected; }
    bool IsStruck() const { return isStruck; }
    ::ResourceType ResourceType() const { return resourceType; }
    engine::NavAgent* Agent() const { return agent; }
    engine::CapsuleCollider* CapsuleCollider() const { return capsuleCollider; }
    ::Target* OffscreenTarget() const { return offscreenTarget; }
    engine::Node* TutorialArrow() const { return tutorialArrow; }
    engine::Node* HandTransform() const { return handTransform; }
    ::ThrowObjectControl* ThrowObjectControl() const { return throwObjectControl; }
    ::HeroDetector* HeroDetector() const { return heroDetector; }
    ::WitchAnimationController* WitchAnimationController() const { return witchAnimationController; }
    ::PlayerStats* PlayerStats() const { return playerStats; }
    ::StateMachine* WitchStateMachine() const { return witchStateMachine.get(); }
    ::WitchLocationState* WitchLocationState() const { return witchLocationState.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // (Re)starts the witch: full health, fresh movement state, watching for the hero.
    void PrepareToLevel();
    // Flies the witch into the backpack and parks her; runs once per preparation.
    void DestructWitch(std::function<void(Witch&)> completedDestruct);
    void SetStruck(bool struck) { isStruck = struck; }
    void SetDetected(bool detected) { isDetected = detected; }
    // The capsule and the navigation agent are switched together.
    void SetActiveCollision(bool active);
    // Parks the witch: inactive, off the off-screen indicators, not hooked.
    void Reserve();

    // -1 for speed or turning speed means the witch's own base value.
    void SetDestinationAgent(const glm::vec3& _target, float _stoppingDistance, float _speed,
                             float _angularSpeed);
    void ResetDestinationAgent();
    // Length of the agent's current velocity.
    float AgentSpeed() const;

private:
    bool CanSteer() const;
    void FinishDestruct();
    void LandInBackpack();

    bool isDestructed = false;
    bool isDetected = false;
    bool isStruck = false;
    std::unique_ptr<::StateMachine> witchStateMachine;
    std::unique_ptr<::WitchLocationState> witchLocationState;
    std::function<void(Witch&)> completedDestructCallback;
};
