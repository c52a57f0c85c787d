/*
 * Moves a witch from cage to pillar in two stages: the records change on entry, while her place at
 * the cage is cleared during the walk or at delivery. Each update measures the guard's distance to
 * witch, pillar and cage to decide between walking, waiting and delivering.
 */
#include "hub/GuardMinionSpendWitchState.h"

#include <glm/geometric.hpp>

#include "core/StateMachine.h"
#include "engine/scene/Node.h"
#include "hub/BurningPillar.h"
#include "hub/Cage.h"
#include "hub/GuardMinion.h"
#include "hub/WitchInHub.h"

void GuardMinionSpendWitchState::Enter() {
    // The same state object serves every errand, so the flag from the last one must be reset.
    isRemovedWitch = false;
    Cage* cage = guardMinion->TargetCage;
    WitchInHub* witch = guardMinion->TargetWitch;
    if (cage == nullptr || witch == nullptr) return;
    // From here the pillar's record holds her, so the cage's record must not: a save counts her once.
    guardMinion->ParentBurningPillar->ReservePillar(witch->ResourceType);
    cage->ReleasePrisoner(*witch);
}

void GuardMinionSpendWitchState::LogicUpdate() {
    Cage* cage = guardMinion->TargetCage;
    WitchInHub* witch = guardMinion->TargetWitch;
    BurningPillar& pillar = *guardMinion->ParentBurningPillar;
    if (cage != nullptr && witch != nullptr) {
        const glm::vec3 self = guardMinion->GetNode().Position();
        const engine::Node* point =
            pillar.GuardMinionPoint != nullptr ? pillar.GuardMinionPoint : &pillar.GetNode();
        distanceToWitch = glm::distance(self, witch->GetNode().Position());
        distanceToTarget = glm::distance(self, point->Position());
        if (!isRemovedWitch &&
            glm::distance(self, cage->GetNode().Position()) > GuardMinion::kCageForgetDistance)
            ForgetAtCage(*cage, *witch);
        if (distanceToTarget >= kArrived) {
            // With the witch 2.5 away the guard's path is cleared; once she is back at 1.9 the
            // destination is set again. Within 1.0 of the point her distance no longer matters.
            if (distanceToWitch < kWitchClose) {
                guardMinion->SetAgentTarget(point->Position(), 0.0f);
            } else {
                guardMinion->ClearAgentPath();
            }
            return;
        }
        // A guard point near the cage delivers before the guard was ever far from it.
        if (!isRemovedWitch) ForgetAtCage(*cage, *witch);
        pillar.AddPrison(witch->ResourceType);
        cage->RemovePrison(*witch);
        // The base state would set off for the cage again if it still found both targets.
        guardMinion->SetGuardTarget(nullptr, nullptr);
    }
    stateMachine->ChangeState(*guardMinion->BaseState());
}

void GuardMinionSpendWitchState::ForgetAtCage(Cage& cage, WitchInHub& witch) {
    cage.RemovePrisonData(witch);
    isRemovedWitch = true;
}
