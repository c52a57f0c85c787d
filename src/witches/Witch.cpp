/*
 * Carries a witch through one round: preparation, movement, capture and parking. PrepareToLevel
 * resets her and starts the state machine, which LateUpdate then drives along with the animation
 * blend. DestructWitch plays the shake, and its end leads to FinishDestruct, which sends the
 * resource to the backpack, parks her, stores the remaining count and runs the caller's callback.
 * Movement requests go through SetDestinationAgent, which acts only when the agent is ready.
 */
#include "witches/Witch.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "camera/CineCameraController.h"
#include "core/DependencyContainer.h"
#include "core/GameManager.h"
#include "core/GameStorage.h"
#include "effects/HitPointController.h"
#include "effects/ParticleController.h"
#include "engine/log/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "hero/BackpackPoint.h"
#include "hero/HeroBackpack.h"
#include "hero/PlayerController.h"
#include "locations/Level.h"
#include "locations/LocationController.h"
#include "persistence/PlayerStorage.h"
#include "resources/ResourcePoolController.h"
#include "resources/ResourcesStorage.h"
#include "ui/InLevelContainer.h"
#include "ui/Target.h"
#include "witches/HeroDetector.h"
#include "witches/PlayerStats.h"
#include "witches/WitchAnimationController.h"
#include "witches/WitchLocationState.h"
#include "witches/WitchesController.h"

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kDestructEffectHeight = 0.15f;

}  // namespace

// Defined here because the header only forward-declares WitchLocationState, and unique_ptr needs
// the full type to delete it.
Witch::Witch() = default;
Witch::~Witch() = default;

void Witch::OnEnable() {
    GameManager::PrepareLevelAction.Add(this, &Witch::PrepareToLevel);
}

void Witch::OnDisable() {
    GameManager::PrepareLevelAction.Remove(this, &Witch::PrepareToLevel);
}

void Witch::PrepareToLevel() {
    isStruck = false;
    isDestructed = false;
    WitchesController::AddWitchAction.Raise(&GetNode(), this);
    SetActiveCollision(true);
    if (tutorialArrow != nullptr) {
        const LocationController* locations = dependencyContainerSO->LocationController;
        const Level* level = locations != nullptr ? locations->CurrencyLevel() : nullptr;
        // Without a current level the arrow is hidden.
        tutorialArrow->SetActive(level != nullptr && level->WorldType == WorldType::Tutorial);
    }
    // The machine comes first because the location state is constructed with it. Preparing again
    // replaces both, so no movement state carries over.
    witchStateMachine = std::make_unique<::StateMachine>();
    witchLocationState = std::make_unique<::WitchLocationState>(*this, *witchStateMachine);
    witchStateMachine->Initialize(*witchLocationState);
    if (heroDetector != nullptr) heroDetector->PlayDetector();
    if (offscreenTarget != nullptr) offscreenTarget->AddTarget();
    if (playerStats != nullptr)
        playerStats->Prepare(gameStorageSO->GameParameters().Balance.GetWitchersHealthByCurrencyLevel());
}

void Witch::LateUpdate() {
    if (witchStateMachine != nullptr && witchStateMachine->CurrentState != nullptr) {
        witchStateMachine->CurrentState->LogicUpdate();
        if (witchAnimationController != nullptr) {
            const float asked = agent != nullptr ? agent->speed : 0.0f;
            // Share of the requested speed actually reached: 2.5 of 5 gives 0.5. The clamp covers
            // a velocity still above a newly lowered speed, and a requested speed of zero counts
            // as standing.
            const float blend = asked > 0.0f ? std::clamp(AgentSpeed() / asked, 0.0f, 1.0f) : 0.0f;
            witchAnimationController->SetState(blend);
        }
    }
    if (tutorialArrow != nullptr && tutorialArrow->ActiveSelf()) {
        const CineCameraController* cameras = dependencyContainerSO->CameraController;
        const engine::Camera* camera = cameras != nullptr ? cameras->CurrencyCamera() : nullptr;
        if (camera != nullptr) tutorialArrow->SetRotation(camera->GetNode().Rotation());
    }
}

void Witch::DestructWitch(std::function<void(Witch&)> completedDestruct) {
    // Repeat calls are dropped together with their callback until PrepareToLevel clears the flag.
    if (isDestructed) return;
    isDestructed = true;
    engine::Node& node = GetNode();
    ParticleController::PlayParticleAction.Raise(node.Position() + kUp * kDestructEffectHeight,
                                                 ParticleType::WitchDestruct);
    engine::TweenEngine& tweens = GetScene().Tweens();
    // Ends tweens already on the node, so the shake and the hold are not mixed with them.
    tweens.KillTarget(&node);
    tweens.ShakeScale(node, kDestructSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness, true);
    completedDestructCallback = std::move(completedDestruct);
    // Holding the witch in place for the shake is also the wait before she flies.
    tweens.Move(node, node.Position(), kDestructSeconds).OnComplete([this] { FinishDestruct(); });
}

void Witch::FinishDestruct() {
    // The flight is raised before Reserve switches the node off, and it starts from where she was
    // held.
    LandInBackpack();
    Reserve();
    // Stored before the callback, which may prepare her again and announce her through
    // AddWitchAction.
    if (playerStorageSO->ConcretePlayerData && dependencyContainerSO->WitchesController != nullptr) {
        playerStorageSO->ConcretePlayerData->PlayerWorld.PlayerLevel.SetRemainingWitches(
            dependencyContainerSO->WitchesController->Count());
    }
    if (completedDestructCallback) {
        // The callback may prepare this witch again; keep it out of the member while it runs.
        std::function<void(Witch&)> callback = std::move(completedDestructCallback);
        completedDestructCallback = nullptr;
        callback(*this);
    }
    InLevelContainer::UpdateWitcherCounterAction.Raise();
}

void Witch::LandInBackpack() {
    PlayerController* hero = dependencyContainerSO->PlayerController;
    HeroBackpack* backpack = hero != nullptr ? hero->Backpack() : nullptr;
    BackpackPoint* top = backpack != nullptr ? backpack->GetUpPoint() : nullptr;
    // The resource is added by the flight's callback, so without a backpack point or a subscriber
    // nothing here would add it.
    if (top == nullptr || !ResourcePoolController::PlayResourceMoveAction.HasSubscribers()) {
        engine::Log::Warning("A caught witch has no flight to the backpack and is not counted");
        return;
    }
    const ::ResourceType type = resourceType;
    const Resource* record =
        resourcesStorageSO != nullptr ? resourcesStorageSO->Resources.GetResource(type) : nullptr;
    const engine::Sprite* icon = record != nullptr ? record->Icon : nullptr;
    // The callback holds copies of the backpack pointer, type and icon, not the witch, since she
    // is parked right after the flight is raised. The top point is fetched again after
    // AddResource, so the number appears above the point that is on top then.
    ResourcePoolController::PlayResourceMoveAction.Raise(
        GetNode().Position(), &top->GetNode(), type,
        [backpack, type, icon] {
            backpack->AddResource(type);
            const BackpackPoint* landed = backpack->GetUpPoint();
            if (landed != nullptr)
                HitPointController::PlayHitPointAction.Raise(landed->GetNode().Position() + kUp, 1,
                                                             engine::Color::White(), icon, 1.0f);
        },
        false);
}

void Witch::SetActiveCollision(bool active) {
    if (capsuleCollider != nullptr) capsuleCollider->SetEnabled(active);
    // With the agent off, CanSteer fails and destination requests are ignored.
    if (agent != nullptr) agent->SetEnabled(active);
}

void Witch::Reserve() {
    GetNode().SetActive(false);
    if (offscreenTarget != nullptr) offscreenTarget->RemoveTarget();
    isStruck = false;
}

bool Witch::CanSteer() const {
    // An agent that has not been placed on the mesh yet cannot take a path either.
    return IsActiveAndEnabled() && agent != nullptr && agent->Enabled() && agent->IsOnNavMesh();
}

void Witch::SetDestinationAgent(const glm::vec3& _target, float _stoppingDistance, float _speed,
                                float _angularSpeed) {
    if (!CanSteer()) return;
    // The test is for exactly -1, so zero is a real value: the cower passes zero turning speed to
    // keep her from turning.
    agent->speed = _speed == -1.0f ? baseSpeed : _speed;
    agent->angularSpeed = _angularSpeed == -1.0f ? baseAngularSpeed : _angularSpeed;
    agent->SetDestination(_target);
    agent->stoppingDistance = _stoppingDistance;
}

void Witch::ResetDestinationAgent() {
    if (!CanSteer()) return;
    agent->ResetPath();
}

float Witch::AgentSpeed() const {
    // Without an agent the speed is zero, which HeroDetector reads as standing.
    return agent != nullptr ? glm::length(agent->Velocity()) : 0.0f;
}
