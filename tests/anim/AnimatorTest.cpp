/*
 * Checks an animator's named parameters: floats, bools and triggers addressed by a hashed name.
 * Each test starts from a new scene whose hero declares one plain float, one float with a default,
 * one bool that starts true and one trigger, then changes them by hash and reads them back. The
 * declared defaults differ from zero on purpose, so that restoring them can be told from clearing.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Animator;

class AnimatorTest : public ::testing::Test {
protected:
    // Declared before the animator, which is a reference into a node made from this scene.
    engine::Scene scene;
    Animator& animator = scene.CreateNode("hero").AddComponent<Animator>();
    const int move = Animator::StringToHash("MoveBlendVertical");
    const int idle = Animator::StringToHash("Idle_Variant");
    const int dizzy = Animator::StringToHash("Dizzy");
    const int attack = Animator::StringToHash("Attack");

    void SetUp() override {
        animator.AddFloat("MoveBlendVertical");
        animator.AddFloat("Idle_Variant", 0.5f);
        animator.AddBool("Dizzy", true);
        animator.AddTrigger("Attack");
    }
    // Restarts from 0 and returns the value after damping towards 1. Rounding keeps the frame
    // count whole: 0.1 s at 1/60 is 6 frames, where truncation could give 5.
    float DampFor(float seconds, float dt) {
        animator.SetFloat(move, 0.0f);
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i)
            animator.SetFloat(move, 1.0f, 0.1f, dt);
        return animator.GetFloat(move);
    }
};

TEST_F(AnimatorTest, IdentifiersAreFnv1aOfTheName) {
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
    EXPECT_NE(Animator::StringToHash("Attack"), Animator::StringToHash("attack"));
}

TEST_F(AnimatorTest, DampedFloatFollowsACriticallyDampedCurveWhateverTheFrameRate) {
    // A critically damped spring with omega = 2 / 0.1 reaches 1 - 3 e^-2 = 0.594 after 0.1 s.
    EXPECT_NEAR(DampFor(0.1f, 1.0f / 60.0f), 0.594f, 0.01f);
    // Runs on the parameter the first call left moving. Speed carried over would lift this result
    // by about 0.07, past the tolerance.
    EXPECT_NEAR(DampFor(0.1f, 1.0f / 30.0f), 0.594f, 0.02f);

    animator.SetFloat(move, 0.0f);
    float previous = 0.0f;
    for (int i = 0; i < 60; ++i) {
        animator.SetFloat(move, 1.0f, 0.1f, 1.0f / 60.0f);
        const float now = animator.GetFloat(move);
        EXPECT_GE(now, previous);
        EXPECT_LE(now, 1.0f);
        previous = now;
    }
    EXPECT_NEAR(previous, 1.0f, 1e-3f);
}

TEST_F(AnimatorTest, TriggersStayUntilConsumedOrResetAndAreCounted) {
    EXPECT_FALSE(animator.GetTrigger(attack));
    animator.SetTrigger(attack);
    animator.SetTrigger(attack);
    EXPECT_TRUE(animator.GetTrigger(attack));
    EXPECT_TRUE(animator.ConsumeTrigger(attack));
    EXPECT_FALSE(animator.ConsumeTrigger(attack));
    animator.SetTrigger(attack);
    animator.ResetTrigger(attack);
    EXPECT_FALSE(animator.GetTrigger(attack));
    // Counts every SetTrigger: two while pending, one later reset. Consuming and resetting take
    // nothing off.
    EXPECT_EQ(animator.TriggerCount(attack), 3);
}

TEST_F(AnimatorTest, RebindRestoresTheDeclaredValues) {
    animator.SetFloat(move, 0.8f);
    animator.SetFloat(idle, 1.0f);
    animator.SetBool(dizzy, false);
    animator.SetTrigger(attack);
    animator.Rebind();
    EXPECT_EQ(animator.GetFloat(move), 0.0f);
    EXPECT_EQ(animator.GetFloat(idle), 0.5f);
    EXPECT_TRUE(animator.GetBool(dizzy));
    EXPECT_FALSE(animator.GetTrigger(attack));
}

TEST_F(AnimatorTest, UnknownParametersAndWrongKindsWarnAndChangeNothing) {
    std::vector<std::string> lines;
    auto previous =
        engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    animator.SetFloat(Animator::StringToHash("Nope"), 1.0f);
    animator.SetFloat(dizzy, 0.0f);
    animator.SetBool(attack, true);
    animator.AddFloat("Dizzy");
    // Restored before the assertion below, which can leave the test early while the sink still
    // refers to the local list.
    engine::Log::SetSink(previous);
    ASSERT_EQ(lines.size(), 4u);
    // A parameter of another kind is named in its warning.
    EXPECT_NE(lines[1].find("'Dizzy'"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("'Attack'"), std::string::npos) << lines[2];
    EXPECT_TRUE(animator.GetBool(dizzy));
    EXPECT_FALSE(animator.GetTrigger(attack));
    EXPECT_EQ(animator.TriggerCount(attack), 0);
}

}  // namespace
