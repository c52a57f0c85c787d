#pragma once

#include "core/State.h"

class BurningPillar;
class DependencyContainer;
class FirePersonal;

// A fire staff member between throws: it fetches a torch, then waits at its post until a pillar can
// be lit that nobody has claimed, claims it and sets off.
class FirePersonalBaseState : public State {
public:
    static constexpr float kTorchReach = 0.5f;
    static constexpr float kPostReach = 0.4f;

    FirePersonalBaseState(StateMachine& machine, DependencyContainer* dependencyContainer,
                          FirePersonal& personal);

    void LogicUpdate() override;

protected:
    DependencyContainer* dependencyContainerSO = nullptr;
    FirePersonal& personal;
    BurningPillar* burningPillar = nullptr;  // the last one found
    float distanceToTarget = 0.0f;

private:
    // True with a torch in hand; otherwise takes one at the torch place or walks there.
    bool GetTorch();
    void FindPillar();
    // The first pillar of the location that can be lit and that nobody has claimed.
    BurningPillar* GetBurningPillar() const;
    void GoToPost();

    bool warnedNoTorchPlace = false;
};
