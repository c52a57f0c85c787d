/*
 * Caches the witch's registry pointer at construction, beside the witch and her machine.
 */
#include "witches/WitchBaseState.h"

#include "witches/Witch.h"

WitchBaseState::WitchBaseState(Witch& witch, StateMachine& witchStateMachine)
    : State(witchStateMachine),
      witch(&witch),
      witchStateMachine(&witchStateMachine),
      dependencyContainerSO(witch.DependencyContainerSO()) {}
