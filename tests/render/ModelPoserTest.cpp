/*
 * Drives a ModelPoser through animator parameters and checks what it does to the child nodes of a
 * small rig. The tests set floats, bools or triggers, step the scene by fixed frames and then read
 * the positions, rotations, scales or active flags of the parts. One fixture has attack, dizzy and
 * fear parameters, the other has walk and idle styles and an optional flame parameter. A last test
 * leaves the animator out.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/ModelPoser.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

struct ModelPoserTest : ::testing::Test {
    engine::Scene scene;
    engine::Animator* animator = nullptr;
    engine::ModelPoser* poser = nullptr;
    engine::Node* body = nullptr;
    engine::Node* armR = nullptr;

    void SetUp() override {
        scene.Instantiate([&](engine::Node& root) {
            body = &root.CreateChild("Body");
            // MaxBodyLift subtracts this rest height of 0.75, so the two must change together.
            body->SetLocalPosition({0.0f, 0.75f, 0.0f});
            body->CreateChild("Head").SetLocalPosition({0.0f, 0.9f, 0.0f});
            armR = &body->CreateChild("ArmR");
            body->CreateChild("ArmL");
            animator = &root.AddComponent<engine::Animator>();
            animator->AddFloat("MoveBlendVertical");
            animator->AddTrigger("Attack");
            animator->AddBool("Dizzy");
            animator->AddTrigger("Fear");
            poser = &root.AddComponent<engine::ModelPoser>();
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(engine::Clock::kFixedStep);
    }
    static int Id(const char* name) { return engine::Animator::StringToHash(name); }
    // Highest rise above the rest height over the given frames. It starts at 0, so a body that
    // only sinks reports 0.
    float MaxBodyLift(int frames) {
        float lift = 0.0f;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            lift = std::max(lift, body->LocalPosition().y - 0.75f);
        }
        return lift;
    }
};

TEST_F(ModelPoserTest, WalkingBobsTheBodyStandingDoesNot) {
    Frames(1);
    EXPECT_FLOAT_EQ(MaxBodyLift(60), 0.0f);
    animator->SetFloat(Id("MoveBlendVertical"), -1.0f);  // walking backwards counts as walking
    // The 60 frames must be enough for the bob to come within 0.01 of its peak.
    EXPECT_NEAR(MaxBodyLift(60), poser->bobHeight, 0.01f);
    animator->SetFloat(Id("MoveBlendVertical"), 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(body->LocalPosition().y, 0.75f);
}

TEST_F(ModelPoserTest, AttackSwingsTheArmOnceAndTakesTheTrigger) {
    Frames(1);
    const glm::quat rest = armR->LocalRotation();
    animator->SetTrigger(Id("Attack"));
    Frames(10);
    EXPECT_FALSE(animator->GetTrigger(Id("Attack")));
    // The dot product of unit quaternions is the cosine of half the angle between them, so 0.95
    // corresponds to a turn of about 36 degrees.
    EXPECT_LT(glm::dot(armR->LocalRotation(), rest), 0.95f);
    Frames(20);  // past the swing
    // The absolute value is taken because q and -q are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(armR->LocalRotation(), rest)), 1.0f, 1e-4f);
}

TEST_F(ModelPoserTest, StarsCircleWhileDizzyAndFearCowers) {
    Frames(1);
    // SetUp builds no stars, so this node has to come from the poser itself.
    ASSERT_NE(poser->Stars(), nullptr);
    EXPECT_FALSE(poser->StarsShown());
    animator->SetBool(Id("Dizzy"), true);
    Frames(2);
    EXPECT_TRUE(poser->StarsShown());
    animator->SetBool(Id("Dizzy"), false);
    Frames(1);
    EXPECT_FALSE(poser->StarsShown());

    animator->SetTrigger(Id("Fear"));
    Frames(30);
    EXPECT_LT(body->LocalScale().y, 0.9f);
    // With the 30 frames above this makes 130, which must outlast the cower: the fixed step has to
    // stay above 1.9 / 130, about 0.0146 s.
    Frames(100);  // the cower lasts 1.9 s
    EXPECT_FLOAT_EQ(body->LocalScale().y, 1.0f);
}

// A visitor-like rig: a move blend, a walk style, an idle pose, and a flame in the right hand.
struct StyledPoserTest : ::testing::Test {
    engine::Scene scene;
    engine::Animator* animator = nullptr;
    engine::Node* body = nullptr;
    engine::Node* flame = nullptr;

    // Called by each test instead of SetUp, because the choice of parameters differs per test. The
    // node pointers are null until it has run.
    void Build(bool fireInHand) {
        scene.Instantiate([&](engine::Node& root) {
            body = &root.CreateChild("Body");
            body->SetLocalPosition({0.0f, 0.75f, 0.0f});
            body->CreateChild("Head");
            body->CreateChild("ArmL");
            flame = &body->CreateChild("ArmR").CreateChild("HandFlame");
            animator = &root.AddComponent<engine::Animator>();
            animator->AddFloat("MoveBlend");
            animator->AddFloat("BlendWalk");
            animator->AddFloat("BlendIdle");
            if (fireInHand) animator->AddFloat("FireInHand");
            root.AddComponent<engine::ModelPoser>();
        });
        // The flame test expects the flame to be hidden as soon as Build returns, so the poser
        // gets one step here.
        scene.Step(engine::Clock::kFixedStep);
    }
    void Set(const char* name, float value) {
        animator->SetFloat(engine::Animator::StringToHash(name), value);
    }
    float MaxBodyLift(int frames) {
        float lift = 0.0f;
        for (int i = 0; i < frames; ++i) {
            scene.Step(engine::Clock::kFixedStep);
            lift = std::max(lift, body->LocalPosition().y - 0.75f);
        }
        return lift;
    }
};

TEST_F(StyledPoserTest, AWalkStyleShapesTheStepsButNeverWalksOnItsOwn) {
    Build(false);
    Set("BlendWalk", 0.6f);
    Set("BlendIdle", 0.5f);
    // MoveBlend has not been set yet; the two style values alone must not lift the body.
    EXPECT_FLOAT_EQ(MaxBodyLift(120), 0.0f) << "a standing visitor with a lively walk style stays put";
    Set("MoveBlend", 1.0f);
    Set("BlendWalk", 0.0f);
    const float calm = MaxBodyLift(120);
    Set("BlendWalk", 0.6f);
    const float lively = MaxBodyLift(120);
    // Shows that a walk style of 0 still bobs. The ratio below would also pass with a calm lift of
    // 0.
    EXPECT_GT(calm, 0.05f);
    EXPECT_GT(lively, calm * 1.5f);
}

TEST_F(StyledPoserTest, TheHandFlameShowsWhileFireInHandIsUp) {
    Build(true);
    EXPECT_FALSE(flame->ActiveSelf());
    Set("FireInHand", 1.0f);
    scene.Step(engine::Clock::kFixedStep);
    EXPECT_TRUE(flame->ActiveSelf());
    Set("FireInHand", 0.0f);
    scene.Step(engine::Clock::kFixedStep);
    EXPECT_FALSE(flame->ActiveSelf());
}

TEST_F(StyledPoserTest, WithoutFireInHandTheFlameIsLeftAsBuilt) {
    Build(false);
    // Switched on by hand so that a poser hiding the flame without the parameter, as it does for a
    // value of 0, would fail the check.
    flame->SetActive(true);
    scene.Step(engine::Clock::kFixedStep);
    EXPECT_TRUE(flame->ActiveSelf());
}

TEST_F(ModelPoserTest, WithoutAnAnimatorNothingMoves) {
    // A second scene is used because the rig from SetUp already has an animator.
    engine::Scene other;
    engine::Node* part = nullptr;
    other.Instantiate([&](engine::Node& root) {
        part = &root.CreateChild("Body");
        root.AddComponent<engine::ModelPoser>();
    });
    other.Step(engine::Clock::kFixedStep);
    EXPECT_FLOAT_EQ(part->LocalPosition().y, 0.0f);
}

}  // namespace
