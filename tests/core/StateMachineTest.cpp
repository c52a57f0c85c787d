/*
 * Pins the order in which the machine calls its states, by means of states that write each call
 * into a shared journal. Initialize enters a state without exiting the one before, while
 * ChangeState exits and then enters, even when both are the same state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/StateMachine.h"

namespace {

struct Recording : State {
    Recording(StateMachine& m, std::vector<std::string>& j, std::string n) : State(m), journal(j), name(std::move(n)) {}
    void Enter() override { journal.push_back(name + ".Enter"); }
    void Exit() override { journal.push_back(name + ".Exit"); }
    void LogicUpdate() override {
        journal.push_back(name + ".Update");
        if (next != nullptr) stateMachine->ChangeState(*next);
        journal.push_back(name + ".UpdateDone");
    }
    // Held by reference, so the calls of several states form one timeline.
    std::vector<std::string>& journal;
    std::string name;
    State* next = nullptr;
};

TEST(StateMachine, InitializeReplacesWithoutExitAndChangeExitsThenEnters) {
    StateMachine machine;
    std::vector<std::string> journal;
    Recording a(machine, journal, "a");
    Recording b(machine, journal, "b");
    machine.Initialize(a);
    machine.Initialize(b);
    machine.ChangeState(b);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Enter", "b.Enter", "b.Exit", "b.Enter"}));
    EXPECT_EQ(machine.CurrentState, &b);
}

TEST(StateMachine, ChangeFromInsideAnUpdateFinishesThatUpdateAfterTheNewEnter) {
    StateMachine machine;
    std::vector<std::string> journal;
    Recording a(machine, journal, "a");
    Recording b(machine, journal, "b");
    a.next = &b;
    machine.Initialize(a);
    machine.CurrentState->LogicUpdate();
    // The switch happens at once and is not queued, so the rest of the old state's update runs
    // after its own Exit.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Enter", "a.Update", "a.Exit", "b.Enter", "a.UpdateDone"}));
}

}  // namespace
