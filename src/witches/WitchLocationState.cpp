/*
 * Drives a witch's wandering through one stored target, where the zero vector stands for none.
 * Enter picks a point, and each update sends her there until she is within 1 unit, which clears
 * both the target and her alarm. With no target she stays put until she is detected.
 */
#include "witches/WitchLocationState.h"

#include <glm/geometric.hpp>

#include "core/DependencyContainer.h"
#include "engine/scene/Node.h"
#include "witches/Witch.h"
#include "witches/WitchAnimationController.h"
#include "witches/WitchesController.h"

void WitchLocationState::Enter() {
    PickTarget();
}

void WitchLocationState::PickTarget() {
    WitchesController* witches = dependencyContainerSO->WitchesController;
    locationPosTarget =
        witches != nullptr ? witches->RandomNavmeshLocation(Witch::kWanderSampleRadius) : glm::vec3(0.0f);
    if (witch->WitchAnimationController() != nullptr)
        witch->WitchAnimationController()->SetRandomRunAnimation();
}

void WitchLocationState::LogicUpdate() {
    const bool hasTarget = locationPosTarget != glm::vec3(0.0f);
    if (hasTarget && !witch->IsStruck()) {
        distance = glm::distance(witch->GetNode().Position(), locationPosTarget);
        if (distance > kArriveDistance) {
            witch->SetDestinationAgent(locationPosTarget, 0.0f, -1.0f, -1.0f);
        } else {
            locationPosTarget = glm::vec3(0.0f);
            witch->SetDetected(false);
            witch->ResetDestinationAgent();
        }
    } else if (witch->IsDetected() && !witch->IsStruck()) {
        // When sampling fails the target stays zero, so the next update tries again while she is
        // still detected.
        PickTarget();
    } else if (witch->IsStruck()) {
        witch->ResetDestinationAgent();
    }
}
