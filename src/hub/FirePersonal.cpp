/*
 * Runs one fire staff member: its visibility, walking animation, torch and navigation. Prepare has
 * to come first, since it creates the state machine that LateUpdate then advances each frame. The
 * states steer the member through the movement, torch and pillar methods here, which tolerate a
 * missing agent, torch or animation controller.
 */
#include "hub/FirePersonal.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "camera/CineCameraController.h"
#include "core/DependencyContainer.h"
#include "engine/log/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "hub/BurningPillar.h"
#include "hub/FirePersonalBaseState.h"
#include "hub/FirePersonalSetFireState.h"
#include "hub/GridPoint.h"
#include "hub/GuardAnimationController.h"

FirePersonal::FirePersonal() = default;
FirePersonal::~FirePersonal() = default;

void FirePersonal::Awake() {
    if (ThrowObject != nullptr) ThrowObject->SetActive(false);
    std::vector<engine::MeshRenderer*> meshes;
    GetNode().GetComponentsInChildren(meshes);
    std::vector<engine::BlobShadow*> shadows;
    GetNode().GetComponentsInChildren(shadows);
    // Gathered once here, so meshes or shadows added to the node later are not hidden in the
    // close-up.
    looks.assign(meshes.begin(), meshes.end());
    looks.insert(looks.end(), shadows.begin(), shadows.end());
    if (agent == nullptr)
        engine::Log::Error("FirePersonal '" + GetNode().Name() + "' has no navigation agent");
}

void FirePersonal::LateUpdate() {
    KeepOutOfCloseUp();
    if (AnimationController != nullptr && agent != nullptr) {
        // Walking speed as a share of the agent's top speed: 1.5 of 3.0 gives 0.5. A top speed of
        // zero gives 0 instead of a division by zero.
        const float speed = agent->speed > 0.0f ? std::clamp(MoveSpeed() / agent->speed, 0.0f, 1.0f) : 0.0f;
        AnimationController->SetState(speed);
    }
    if (stateMachine != nullptr && stateMachine->CurrentState != nullptr)
        stateMachine->CurrentState->LogicUpdate();
}

// Only the visual components are switched, never the node, so the state machine keeps running
// while the member is unseen. Without a camera controller it stays drawn.
void FirePersonal::KeepOutOfCloseUp() {
    const CineCameraController* camera =
        DependencyContainerSO != nullptr ? DependencyContainerSO->CameraController : nullptr;
    const bool show = camera == nullptr || camera->CurrencyCameraType() != CameraType::MiniGame;
    if (show == drawn) return;
    drawn = show;
    for (engine::Component* look : looks)
        look->SetEnabled(show);
}

void FirePersonal::Prepare(::GridPoint& post) {
    gridPoint = &post;
    GetNode().SetActive(true);
    // The machine is created before the states because both constructors take a reference to it.
    stateMachine = std::make_unique<::StateMachine>();
    baseState = std::make_unique<FirePersonalBaseState>(*stateMachine, DependencyContainerSO, *this);
    setFireState = std::make_unique<FirePersonalSetFireState>(*stateMachine, DependencyContainerSO, *this);
    stateMachine->Initialize(*baseState);
    TakeTorch(false);
}

void FirePersonal::TakeTorch(bool take) {
    if (torchTransform != nullptr) torchTransform->SetActive(take);
    if (AnimationController != nullptr) AnimationController->SetFireInHand(take ? 1.0f : 0.0f);
}

// Needs the member itself active as well as its agent; otherwise movement requests are silently
// dropped.
bool FirePersonal::AgentUsable() const {
    return agent != nullptr && IsActiveAndEnabled() && agent->IsActiveAndEnabled();
}

void FirePersonal::SetDestinationAgent(const glm::vec3& position, float stoppingDistance) {
    if (!AgentUsable()) return;
    agent->stoppingDistance = stoppingDistance;
    agent->SetDestination(position);
}

void FirePersonal::ClearPath() {
    if (AgentUsable()) agent->ResetPath();
}

void FirePersonal::SetTargetBurningPillar(BurningPillar* pillar) {
    // The claim is cleared before the pointer is overwritten, as the old pillar is reachable only
    // through it. A non-null argument is merely stored.
    if (pillar == nullptr && targetBurningPillar != nullptr) targetBurningPillar->SetFirePerson(nullptr);
    targetBurningPillar = pillar;
}

void FirePersonal::Reserve() {
    GetNode().SetActive(false);
}

void FirePersonal::SetPersonPriority(int priority) {
    if (agent != nullptr) agent->avoidancePriority = priority;
}

// The node's own active flag doubles as the hired mark: Prepare sets it and Reserve clears it.
bool FirePersonal::IsBusy() const {
    return GetNode().ActiveSelf();
}

float FirePersonal::MoveSpeed() const {
    return agent != nullptr ? glm::length(agent->Velocity()) : 0.0f;
}

bool FirePersonal::TorchInHand() const {
    return torchTransform != nullptr && torchTransform->ActiveSelf();
}

int FirePersonal::PriorityAgent() const {
    return agent != nullptr ? agent->avoidancePriority : 0;
}
