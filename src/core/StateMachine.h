#pragma once

#include "core/State.h"

// The minimal machine every self-acting character runs: one current state, switched by whoever
// holds the machine. No list of states, no history.
class StateMachine {
public:
    State* CurrentState = nullptr;

    // Makes `startingState` current and enters it; a previous state is not exited.
    void Initialize(State& startingState) {
        CurrentState = &startingState;
        startingState.Enter();
    }

    // Exits the current state, then enters the new one (also when it is the same state).
    void ChangeState(State& newState) {
        if (CurrentState != nullptr) CurrentState->Exit();
        CurrentState = &newState;
        newState.Enter();
    }
};
