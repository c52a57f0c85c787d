#pragma once

class StateMachine;

// One state of a character's machine. Every step is empty unless a concrete state fills it.
class State {
public:
    State() = default;
    explicit State(StateMachine& machine) : stateMachine(&machine) {}
    virtual ~State() = default;

    virtual void Enter() {}
    virtual void HandleInput() {}
    virtual void LogicUpdate() {}
    virtual void PhysicsUpdate() {}
    virtual void Exit() {}

protected:
    StateMachine* stateMachine = nullptr;
};
