/*
 * Brings the guard to the cage, tells the claimed witch to follow and moves on to the walk back.
 * Without a cage it returns to the base state.
 */
#include "hub/GuardMinionMoveToCageState.h"

#include <glm/geometric.hpp>

#include "core/StateMachine.h"
#include "engine/scene/Node.h"
#include "hub/Cage.h"
#include "hub/GuardMinion.h"
#include "hub/GuardMinionSpendWitchState.h"
#include "hub/WitchInHub.h"

void GuardMinionMoveToCageState::LogicUpdate() {
    Cage* cage = guardMinion->TargetCage;
    if (cage == nullptr) {
        stateMachine->ChangeState(*guardMinion->BaseState());
        return;
    }
    const engine::Node& point = cage->GuardPoint != nullptr ? *cage->GuardPoint : cage->GetNode();
    // The stopping distance of 0.25 lies inside the 0.5 that counts as arrival, so an agent that
    // halts short of the point still gets there.
    guardMinion->SetAgentTarget(point.Position(), kGuardPointStop);
    distance = glm::distance(guardMinion->GetNode().Position(), point.Position());
    if (distance >= kReachedCage) return;
    if (guardMinion->TargetWitch != nullptr) guardMinion->TargetWitch->FollowAtGuard();
    stateMachine->ChangeState(*guardMinion->SpendWitchState());
}
