/*
 * Aims the witch at her guard's present position on each update; without a guard nothing changes.
 */
#include "hub/WitchInHubMoveFireState.h"

#include "engine/scene/Node.h"
#include "hub/GuardMinion.h"
#include "hub/WitchInHub.h"

void WitchInHubMoveFireState::LogicUpdate() {
    const GuardMinion* guard = witch->TargetMinion;
    if (guard == nullptr) return;
    witch->SetAgentTarget(guard->GetNode().Position(), kGuardStoppingDistance);
}
