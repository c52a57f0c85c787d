#pragma once

#include "core/State.h"

class DependencyContainer;
class WitchInHub;

// A caged hub witch: walks back to her spot whenever she is more than a step away from it.
class WitchInHubBaseState : public State {
public:
    static constexpr float kSpotReach = 1.0f;

    WitchInHubBaseState(WitchInHub& witch, StateMachine& machine);

    void LogicUpdate() override;

    // Her last distance to the spot.
    float Distance() const { return distance; }

protected:
    WitchInHub* witch = nullptr;
    DependencyContainer* dependencyContainerSO = nullptr;
    float distance = 0.0f;
};
