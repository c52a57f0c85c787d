#pragma once

#include "hub/WitchInHubBaseState.h"

// A claimed witch following her guard to the pillar. She never leaves this state by herself: the
// pillar or the pool ends her walk.
class WitchInHubMoveFireState : public WitchInHubBaseState {
public:
    static constexpr float kGuardStoppingDistance = 1.0f;

    using WitchInHubBaseState::WitchInHubBaseState;

    void LogicUpdate() override;
};
