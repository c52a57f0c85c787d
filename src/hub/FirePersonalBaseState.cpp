/*
 * Runs a staff member between fires: fetch a torch, look for a pillar to light, stand at the post.
 * The torch comes first, and nothing else happens until it is in hand. A claim is written on both
 * the pillar and the member, and a member with a target is switched to the set-fire state.
 */
#include "hub/FirePersonalBaseState.h"

#include <glm/geometric.hpp>

#include "core/DependencyContainer.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "hub/BurningPillar.h"
#include "hub/FirePersonal.h"
#include "hub/FirePersonalSetFireState.h"
#include "hub/GridPoint.h"
#include "hub/TorchPlace.h"
#include "locations/LocationController.h"

FirePersonalBaseState::FirePersonalBaseState(StateMachine& machine, DependencyContainer* dependencyContainer,
                                             FirePersonal& personal)
    : State(machine), dependencyContainerSO(dependencyContainer), personal(personal) {}

void FirePersonalBaseState::LogicUpdate() {
    if (!GetTorch()) return;
    FindPillar();
    if (personal.TargetBurningPillar() != nullptr) stateMachine->ChangeState(*personal.SetFireState());
    GoToPost();
}

// True only when the torch was in hand before the call. The frame that picks it up still returns
// false, so the pillar search starts on the next one.
bool FirePersonalBaseState::GetTorch() {
    if (personal.TorchInHand()) return true;
    const TorchPlace* torchPlace =
        dependencyContainerSO != nullptr ? dependencyContainerSO->TorchPlace : nullptr;
    if (torchPlace == nullptr) {
        // This runs every frame while empty-handed, so the error is logged once per state object.
        if (!warnedNoTorchPlace) {
            engine::Log::Error(
                "FirePersonal: the registry holds no torch place; the staff wait empty-handed");
            warnedNoTorchPlace = true;
        }
        return false;
    }
    const glm::vec3 fetchPoint = torchPlace->TorchPlaceForMinions();
    distanceToTarget = glm::distance(personal.GetNode().Position(), fetchPoint);
    if (distanceToTarget < kTorchReach) {
        personal.TakeTorch(true);
    } else {
        personal.SetDestinationAgent(fetchPoint, 0.0f);
    }
    return false;
}

void FirePersonalBaseState::FindPillar() {
    const BurningPillar* target = personal.TargetBurningPillar();
    if (target != nullptr && target->CanFire() && target->TargetFirePersonal() == nullptr) return;
    burningPillar = GetBurningPillar();
    if (burningPillar == nullptr) return;
    // Both sides are needed: the mark on the pillar makes GetBurningPillar pass it over for other
    // staff, and the member's target triggers the state change.
    burningPillar->SetFirePerson(&personal);
    personal.SetTargetBurningPillar(burningPillar);
}

// Picks by list order, not by distance. Null when every pillar is claimed or cannot burn, or when
// there is no location controller.
BurningPillar* FirePersonalBaseState::GetBurningPillar() const {
    const LocationController* locations =
        dependencyContainerSO != nullptr ? dependencyContainerSO->LocationController : nullptr;
    if (locations == nullptr) return nullptr;
    for (BurningPillar* pillar : locations->LocationPillars()) {
        if (pillar->TargetFirePersonal() == nullptr && pillar->CanFire()) return pillar;
    }
    return nullptr;
}

void FirePersonalBaseState::GoToPost() {
    const GridPoint* post = personal.GridPoint();
    if (post == nullptr || post->PointTransform == nullptr) return;
    const glm::vec3 where = post->PointTransform->Position();
    // Within reach of the post the member is turned to face the post's fixed direction; the
    // destination is still sent, so the remaining gap closes.
    if (glm::distance(personal.GetNode().Position(), where) < kPostReach)
        personal.GetNode().SetEulerAngles(FirePersonal::kPostEuler);
    personal.SetDestinationAgent(where, 0.0f);
}
