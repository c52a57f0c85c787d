/*
 * Walks a staff member to its claimed pillar and, once within reach, hands over to a routine that
 * times the throw, the lighting and the rest. LogicUpdate keeps running meanwhile and uses
 * Throwing() to avoid starting a second throw or giving the pillar up midway.
 */
#include "hub/FirePersonalSetFireState.h"

#include <glm/geometric.hpp>

#include "engine/scene/Node.h"
#include "hub/BurningPillar.h"
#include "hub/FirePersonal.h"
#include "hub/GuardAnimationController.h"
#include "hub/TorchThrow.h"

void FirePersonalSetFireState::LogicUpdate() {
    BurningPillar* pillar = personal.TargetBurningPillar();
    if (pillar == nullptr) return;
    engine::Node& self = personal.GetNode();
    distanceToTarget = glm::distance(self.Position(), pillar->PointForMinions());
    if (distanceToTarget < kThrowReach) {
        const glm::vec3 at = pillar->GetNode().Position();
        // Aiming at the member's own height turns it without tilting it up or down.
        self.LookAt({at.x, self.Position().y, at.z});
        if (Throwing()) return;
        if (pillar->CanFire()) {
            throwRoutine = personal.StartRoutine(BurnPillar(*pillar));
            return;
        }
    }
    // The hero took the pillar over, or it burned: give it up and go back for the next one.
    if (!Throwing() && !pillar->CanFire()) {
        // A pillar within reach that cannot be lit falls through to here as well. The claim is
        // dropped before the base state takes over.
        personal.SetTargetBurningPillar(nullptr);
        stateMachine->ChangeState(*personal.BaseState());
        return;
    }
    personal.SetDestinationAgent(pillar->PointForMinions(), 0.0f);
}

void FirePersonalSetFireState::Exit() {
    throwRoutine = {};
}

// The pillar is held by reference across the waits, so it must outlive the routine.
engine::Routine FirePersonalSetFireState::BurnPillar(BurningPillar& pillar) {
    // The hero can no longer start the mini-game here.
    pillar.HideEventZone();
    if (personal.AnimationController != nullptr) personal.AnimationController->ThrowObject();
    co_await engine::WaitSeconds{kWindUpSeconds};

    personal.TakeTorch(false);
    if (personal.ThrowObject != nullptr && personal.RightHand != nullptr)
        TorchThrow::Throw(*personal.ThrowObject, *personal.RightHand, pillar.GetNode().Position());
    co_await engine::WaitSeconds{TorchThrow::kFlightSeconds};

    if (personal.ThrowObject != nullptr) TorchThrow::Land(*personal.ThrowObject);
    pillar.PlayBurning(true, false);
    // With no target, LogicUpdate returns at once, so the member gets no new destination during
    // the rest.
    personal.SetTargetBurningPillar(nullptr);
    co_await engine::WaitSeconds{kRestSeconds};

    stateMachine->ChangeState(*personal.BaseState());
}
