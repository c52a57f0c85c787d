#pragma once

#include "engine/routine/Routine.h"
#include "hub/FirePersonalBaseState.h"

// A fire staff member on its way to a claimed pillar: it walks to the pillar's lighting spot,
// throws its torch and lights the burning, or gives the pillar up when it can no longer be lit.
class FirePersonalSetFireState : public FirePersonalBaseState {
public:
    static constexpr float kThrowReach = 0.5f;
    static constexpr float kWindUpSeconds = 1.4f;
    static constexpr float kRestSeconds = 2.4f;

    using FirePersonalBaseState::FirePersonalBaseState;

    void LogicUpdate() override;
    void Exit() override;

    bool Throwing() const { return static_cast<bool>(throwRoutine); }

private:
    engine::Routine BurnPillar(BurningPillar& pillar);

    engine::RoutineHandle throwRoutine;
};
