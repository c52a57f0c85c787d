#pragma once

#include "core/State.h"

class DependencyContainer;
class Witch;

// What every state of a witch knows: the witch, her machine and the registry.
class WitchBaseState : public State {
public:
    WitchBaseState(Witch& witch, StateMachine& witchStateMachine);

protected:
    Witch* witch = nullptr;
    StateMachine* witchStateMachine = nullptr;
    DependencyContainer* dependencyContainerSO = nullptr;
};
