/*
 * Checks how coroutine routines started on a component wait, resume and stop. Runner's coroutines
 * write to its journal before and after their waits, and the fixture steps the scene by a fixed
 * time, so each journal entry can be tied to a frame. StartRoutine runs a routine up to its first
 * wait; later progress needs Frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace {

class Runner : public engine::Component {
public:
    std::vector<std::string> journal;

    // The name is taken by value so that it lives in the coroutine frame; a reference to the
    // caller's temporary would dangle after the first wait.
    engine::Routine Timed(std::string name, float seconds) {
        journal.push_back(name + ".begin");
        co_await engine::WaitSeconds{seconds};
        journal.push_back(name + ".end@" + std::to_string(GetScene().Time().FrameCount()));
    }
    engine::Routine Frames(std::string name, int count) {
        for (int i = 0; i < count; ++i) {
            co_await engine::NextFrame{};
            journal.push_back(name + std::to_string(i));
        }
    }
    // The flag is held by reference across frames, so the caller's variable must outlive the
    // routine and can be changed while it waits.
    engine::Routine Until(const bool& flag) {
        co_await engine::WaitUntil{[&flag] { return flag; }};
        journal.push_back("until");
    }
};

struct RoutineTest : ::testing::Test {
    engine::Scene scene;
    Runner* runner = nullptr;
    void SetUp() override {
        // The scene owns the component; runner is only a pointer to it, valid while the scene
        // keeps the node.
        scene.Instantiate([&](engine::Node& r) { runner = &r.AddComponent<Runner>(); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(engine::Clock::kFixedStep);
    }
};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenResumesInStartOrder) {
    runner->StartRoutine(runner->Frames("a", 2));
    runner->StartRoutine(runner->Frames("b", 2));
    EXPECT_TRUE(runner->journal.empty());
    Frames(2);
    EXPECT_EQ(runner->journal, (std::vector<std::string>{"a0", "b0", "a1", "b1"}));
}

TEST_F(RoutineTest, GameSecondsEndOnTheFrameThatReachesThem) {
    runner->StartRoutine(runner->Timed("t", 0.1f));
    EXPECT_EQ(runner->journal, (std::vector<std::string>{"t.begin"}));
    Frames(5);
    EXPECT_EQ(runner->journal.size(), 1u);
    Frames(1);
    // Five steps fall short of 0.1 seconds and the sixth reaches it, so the routine resumes in
    // frame 6.
    EXPECT_EQ(runner->journal.back(), "t.end@6");
}

TEST_F(RoutineTest, GameSecondsFollowTimeScaleButRealSecondsDoNot) {
    scene.Time().SetTimeScale(0.5f);
    runner->StartRoutine(runner->Timed("t", 0.1f));
    Frames(6);
    EXPECT_EQ(runner->journal.size(), 1u);
    Frames(6);
    // At half scale each step adds half as much game time, so the same wait takes 12 frames
    // instead of 6.
    EXPECT_EQ(runner->journal.back(), "t.end@12");
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
    bool flag = false;
    runner->StartRoutine(runner->Until(flag));
    Frames(3);
    EXPECT_TRUE(runner->journal.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(runner->journal, (std::vector<std::string>{"until"}));
}

TEST_F(RoutineTest, StoppedByHandleAndByDisabling) {
    engine::RoutineHandle a = runner->StartRoutine(runner->Frames("a", 5));
    runner->StartRoutine(runner->Frames("b", 5));
    Frames(1);
    runner->StopRoutine(a);
    EXPECT_FALSE(a);
    Frames(1);
    // Disabling ends the routine rather than pausing it: b has three entries left to write, yet
    // none follow and the count drops to zero.
    runner->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(runner->journal, (std::vector<std::string>{"a0", "b0", "b1"}));
    EXPECT_EQ(scene.Routines().Count(), 0u);
    // A disabled component cannot start routines.
    EXPECT_FALSE(runner->StartRoutine(runner->Frames("c", 1)));
}

// Routines of different sizes started over and over, some stopped half-way, each keep their own
// state: frames handed back to the pool are never shared by two live routines.
TEST_F(RoutineTest, RestartedRoutinesKeepTheirOwnState) {
    for (int round = 0; round < 3; ++round) {
        runner->journal.clear();
        engine::RoutineHandle stopped = runner->StartRoutine(runner->Frames("s", 3));
        runner->StartRoutine(runner->Timed("t" + std::to_string(round), 0.02f));
        runner->StartRoutine(runner->Frames("f", 2));
        // One frame lets every routine take a step, so "s" is stopped in the middle of its loop
        // with its coroutine frame still in use.
        Frames(1);
        runner->StopRoutine(stopped);
        Frames(2);
        // The begin entry comes first because it is written during the start. The timed routine
        // ends on the second of the three frames in a round, so at 2, 5 and 8, and ahead of "f1"
        // because it was started before "f".
        EXPECT_EQ(runner->journal,
                  (std::vector<std::string>{
                      "t" + std::to_string(round) + ".begin", "s0", "f0",
                      "t" + std::to_string(round) + ".end@" + std::to_string(2 + round * 3), "f1"}))
            << "round " << round;
        EXPECT_EQ(scene.Routines().Count(), 0u);
    }
}

}  // namespace
