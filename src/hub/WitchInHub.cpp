/*
 * Ties a pooled witch's state machine, path agent and animation together. Prepare puts her into
 * the base state, FollowAtGuard switches her to following once SetCatchFor has named a guard, and
 * LateUpdate runs the current state, which steers her through SetAgentTarget and ClearAgentTarget.
 * Prepare must come before the first FollowAtGuard, which otherwise only logs a warning.
 */
#include "hub/WitchInHub.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/log/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/Node.h"
#include "hub/WitchInHubBaseState.h"
#include "hub/WitchInHubMoveFireState.h"
#include "witches/WitchAnimationController.h"

// The states are made with the pooled witch, so that placing her in play allocates nothing.
WitchInHub::WitchInHub()
    : stateMachine(std::make_unique<::StateMachine>()),
      baseState(std::make_unique<WitchInHubBaseState>(*this, *stateMachine)),
      moveFireState(std::make_unique<WitchInHubMoveFireState>(*this, *stateMachine)) {}
// Defined here, where the state classes are complete: the header only declares them, and
// unique_ptr needs the full type to delete one.
WitchInHub::~WitchInHub() = default;

void WitchInHub::Prepare() {
    // A witch is prepared each time she is placed; the states are made fresh but keep their storage.
    *stateMachine = ::StateMachine{};
    *baseState = WitchInHubBaseState(*this, *stateMachine);
    *moveFireState = WitchInHubMoveFireState(*this, *stateMachine);
    prepared = true;
    stateMachine->Initialize(*baseState);
    if (agent != nullptr) agent->avoidancePriority = kStandingPriority;
}

void WitchInHub::SetBusy(bool busy, GridPoint* point, Cage* cage) {
    isBusy = busy;
    GetNode().SetActive(busy);
    CurrencyGridPoint = point;
    ParentCage = cage;
}

void WitchInHub::SetCatchFor(GuardMinion* guard) {
    TargetMinion = guard;
}

void WitchInHub::FollowAtGuard() {
    if (TargetMinion == nullptr) return;
    if (!prepared) {
        engine::Log::Warning("A hub witch asked to follow her guard was never prepared");
        return;
    }
    stateMachine->ChangeState(*moveFireState);
    // She walks out between the others, who make way for her.
    if (agent != nullptr) agent->avoidancePriority = kFollowingPriority;
}

void WitchInHub::SetAgentTarget(const glm::vec3& position, float stoppingDistance) {
    if (agent == nullptr) return;
    agent->SetDestination(position);
    agent->stoppingDistance = stoppingDistance;
}

void WitchInHub::ClearAgentTarget() {
    if (agent == nullptr || !agent->IsActiveAndEnabled() || !agent->IsOnNavMesh()) return;
    agent->ResetPath();
}

void WitchInHub::SetAgentEnabled(bool enabled) {
    // This has to precede the switch, as ClearAgentTarget skips an agent that is already disabled.
    ClearAgentTarget();
    if (agent != nullptr) agent->SetEnabled(enabled);
}

float WitchInHub::MoveSpeed() const {
    return agent != nullptr ? glm::length(agent->Velocity()) : 0.0f;
}

void WitchInHub::LateUpdate() {
    if (WitchAnimationController != nullptr) {
        const float top = agent != nullptr ? agent->speed : 0.0f;
        // A speed of 3 with a top speed of 4 gives 0.75; no agent or a top speed of 0 gives 0.
        WitchAnimationController->SetState(top > 0.0f ? std::clamp(MoveSpeed() / top, 0.0f, 1.0f) : 0.0f);
    }
    if (stateMachine->CurrentState != nullptr) stateMachine->CurrentState->LogicUpdate();
}
