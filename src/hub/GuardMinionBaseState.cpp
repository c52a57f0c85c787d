/*
 * Keeps the guard at its post until its pillar needs a witch and a cage can offer one. A
 * successful search stores the errand on the guard and leaves for the cage in the same update;
 * otherwise the guard idles and the search is repeated on the next update.
 */
#include "hub/GuardMinionBaseState.h"

#include <glm/geometric.hpp>

#include "core/DependencyContainer.h"
#include "core/StateMachine.h"
#include "engine/scene/Node.h"
#include "hub/BurningPillar.h"
#include "hub/Cage.h"
#include "hub/GuardMinion.h"
#include "hub/GuardMinionMoveToCageState.h"
#include "locations/LocationController.h"

GuardMinionBaseState::GuardMinionBaseState(GuardMinion& guard, StateMachine& machine)
    : State(machine), dependencyContainerSO(guard.dependencyContainerSO), guardMinion(&guard) {}

void GuardMinionBaseState::LogicUpdate() {
    // The pillar is used without a check because Load builds no state machine for a guard that has
    // none.
    const BurningPillar& pillar = *guardMinion->ParentBurningPillar;
    if (!pillar.IsBusy() && guardMinion->TargetCage == nullptr && dependencyContainerSO != nullptr &&
        dependencyContainerSO->InGame)
        LookForWitch();
    if (guardMinion->TargetCage != nullptr && guardMinion->TargetWitch != nullptr) {
        guardMinion->SetGuardTarget(guardMinion->TargetCage, guardMinion->TargetWitch);
        stateMachine->ChangeState(*guardMinion->MoveToCageState());
        return;
    }
    Idle();
}

void GuardMinionBaseState::LookForWitch() {
    const LocationController* locations = dependencyContainerSO->LocationController;
    if (locations == nullptr) return;
    // The first cage in the location's order that offers a witch wins, not the nearest. When none
    // does, the errand stays empty.
    for (Cage* cage : locations->LocationCages()) {
        tempWitch = cage->GetWitchForGuard();
        if (tempWitch != nullptr) {
            guardMinion->SetGuardTarget(cage, tempWitch);
            return;
        }
    }
}

void GuardMinionBaseState::Idle() {
    const engine::Node* point = guardMinion->ParentBurningPillar->GuardMinionPoint;
    if (point == nullptr) return;
    engine::Node& self = guardMinion->GetNode();
    distanceToTarget = glm::distance(self.Position(), point->Position());
    // At 0.3 from the point the guard is sent there with no stopping distance; at 0.25 or less it
    // takes on the point's rotation instead.
    if (distanceToTarget > kAtGuardPoint) {
        guardMinion->SetAgentTarget(point->Position(), 0.0f);
    } else {
        self.SetEulerAngles(point->EulerAngles());
    }
}
