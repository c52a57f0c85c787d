/*
 * Checks engine::Hook, a list of target and member function pairs that Raise calls in turn.
 * Listener objects write what they hear to a journal owned by the test, so comparing it with an
 * expected list checks both who was called and in which order. Each test builds its own hook.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/Hook.h"

namespace {

struct Listener {
    std::vector<std::string>* journal = nullptr;
    std::string name;
    engine::Hook<int>* hook = nullptr;

    void OnValue(int v) { journal->push_back(name + ":" + std::to_string(v)); }
    void OnValueAgain(int v) { journal->push_back(name + "'" + std::to_string(v)); }
    // Subscribes someone else during a raise: that one hears only the next raise.
    Listener* late = nullptr;
    void AddLate(int) { hook->Add(late, &Listener::OnValue); }
};

TEST(Hook, RaiseWithoutSubscribersIsNothing) {
    engine::Hook<int> hook;
    EXPECT_FALSE(hook.HasSubscribers());
    hook.Raise(1);
}

TEST(Hook, SubscribersRunInOrderAndRemoveTakesTheLastEqualPair) {
    std::vector<std::string> journal;
    engine::Hook<int> hook;
    Listener a{&journal, "a"};
    Listener b{&journal, "b"};
    hook.Add(&a, &Listener::OnValue);
    hook.Add(&b, &Listener::OnValue);
    hook.Add(&a, &Listener::OnValue);
    hook.Add(&a, &Listener::OnValueAgain);
    // This pair was added first and third, and the third entry goes. If the first went instead,
    // the journal would read b:7, a:7, a'7.
    hook.Remove(&a, &Listener::OnValue);
    hook.Raise(7);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:7", "b:7", "a'7"}));
    // Removing a pair that is not there changes nothing.
    hook.Remove(&b, &Listener::OnValueAgain);
    EXPECT_EQ(hook.Count(), 3u);
}

TEST(Hook, ChangesDuringARaiseCountFromTheNextRaise) {
    std::vector<std::string> journal;
    engine::Hook<int> hook;
    Listener adder{&journal, "adder", &hook};
    Listener late{&journal, "late"};
    adder.late = &late;
    hook.Add(&adder, &Listener::AddLate);
    hook.Raise(1);
    EXPECT_TRUE(journal.empty());
    // AddLate would subscribe late again on each raise, so it is taken off before the second one.
    hook.Remove(&adder, &Listener::AddLate);
    hook.Raise(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"late:2"}));
}

TEST(Hook, SubscriberListCanBeWalkedWithTargets) {
    std::vector<std::string> journal;
    engine::Hook<int> hook;
    Listener a{&journal, "a"};
    Listener b{&journal, "b"};
    hook.Add(&a, &Listener::OnValue);
    hook.Add(&b, &Listener::OnValue);
    auto list = hook.Subscribers();
    ASSERT_EQ(list->size(), 2u);
    // The order of adding is kept, so index 1 is b, and invoking that one entry leaves a uncalled.
    EXPECT_EQ((*list)[1].target, &b);
    (*list)[1].Invoke(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:3"}));
}

TEST(Hook, ClearAllEmptiesEveryHook) {
    engine::Hook<int> hook;
    // The journal stays null because nothing is raised here; OnValue would dereference it.
    Listener a;
    hook.Add(&a, &Listener::OnValue);
    engine::HookBase::ClearAll();
    EXPECT_FALSE(hook.HasSubscribers());
}

}  // namespace
