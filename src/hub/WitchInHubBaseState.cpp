/*
 * Sends the witch towards her spot while she is farther away than kSpotReach and clears her path
 * once within it, so she may halt up to 1 unit short.
 */
#include "hub/WitchInHubBaseState.h"

#include <glm/geometric.hpp>

#include "engine/scene/Node.h"
#include "hub/GridPoint.h"
#include "hub/WitchInHub.h"

WitchInHubBaseState::WitchInHubBaseState(WitchInHub& witch, StateMachine& machine)
    : State(machine), witch(&witch), dependencyContainerSO(witch.DependencyContainerSO) {}

void WitchInHubBaseState::LogicUpdate() {
    const GridPoint* spot = witch->CurrencyGridPoint;
    // Without a spot, her last distance and path stay as they are.
    if (spot == nullptr || spot->PointTransform == nullptr) return;
    const glm::vec3 target = spot->PointTransform->Position();
    distance = glm::distance(witch->GetNode().Position(), target);
    if (distance > kSpotReach) {
        witch->SetAgentTarget(target, 0.0f);
    } else {
        witch->ClearAgentTarget();
    }
}
