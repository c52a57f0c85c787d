/*
 * Holds the guard's errand, its agent and its three states, and drives the current state once per
 * frame. Init registers the guard with its zone; the state machine exists only after Load, so
 * until then LateUpdate just feeds the walking animation. The states share the errand through
 * TargetCage and TargetWitch.
 */
#include "hub/GuardMinion.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/log/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/Node.h"
#include "hub/GuardAnimationController.h"
#include "hub/GuardMinionBaseState.h"
#include "hub/GuardMinionMoveToCageState.h"
#include "hub/GuardMinionSpendWitchState.h"
#include "hub/WitchInHub.h"
#include "hub/Zone.h"

// Both are defined here because the unique_ptr members need the complete state types, which the
// header only declares.
GuardMinion::GuardMinion() = default;
GuardMinion::~GuardMinion() = default;

void GuardMinion::Awake() {
    Init();
}

void GuardMinion::Init() {
    if (parentZone == nullptr) {
        engine::Log::Error("GuardMinion '" + GetNode().Name() + "' has no zone to register with");
        return;
    }
    parentZone->AddPlayerEnviroment(*this);
}

void GuardMinion::Load() {
    if (ParentBurningPillar == nullptr) {
        engine::Log::Error("GuardMinion '" + GetNode().Name() + "' has no pillar to serve and stays idle");
        return;
    }
    PrepareStateMachine();
    isLoaded = true;
}

// The machine comes first, since each state is constructed with a reference to it.
void GuardMinion::PrepareStateMachine() {
    if (guardAnimationController != nullptr) guardAnimationController->SetFireInHand(1.0f);
    stateMachine = std::make_unique<::StateMachine>();
    baseState = std::make_unique<GuardMinionBaseState>(*this, *stateMachine);
    moveToCageState = std::make_unique<GuardMinionMoveToCageState>(*this, *stateMachine);
    spendWitchState = std::make_unique<GuardMinionSpendWitchState>(*this, *stateMachine);
    stateMachine->Initialize(*baseState);
}

void GuardMinion::LateUpdate() {
    if (stateMachine != nullptr && stateMachine->CurrentState != nullptr)
        stateMachine->CurrentState->LogicUpdate();
    // The blend is the share of full speed: moving at 1.5 with an agent speed of 3 gives 0.5. A
    // zero agent speed gives 0 instead of a division by zero.
    if (guardAnimationController != nullptr && agent != nullptr)
        guardAnimationController->SetState(
            agent->speed > 0.0f ? std::clamp(MoveSpeed() / agent->speed, 0.0f, 1.0f) : 0.0f);
}

// Passing nulls only clears the errand; the previous witch is not told.
void GuardMinion::SetGuardTarget(Cage* cage, WitchInHub* witch) {
    TargetCage = cage;
    TargetWitch = witch;
    if (witch != nullptr) witch->SetCatchFor(this);
}

void GuardMinion::SetAgentTarget(const glm::vec3& position, float stoppingDistance) {
    if (!IsActiveAndEnabled() || agent == nullptr || !agent->IsOnNavMesh()) return;
    agent->stoppingDistance = stoppingDistance;
    agent->SetDestination(position);
}

void GuardMinion::ClearAgentPath() {
    if (agent != nullptr) agent->ResetPath();
}

float GuardMinion::MoveSpeed() const {
    return agent != nullptr ? glm::length(agent->Velocity()) : 0.0f;
}
