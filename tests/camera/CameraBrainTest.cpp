/*
 * Drives a scene with one real camera and two virtual ones, and checks that the brain moves the
 * real camera to whichever virtual camera is live. Tests switch nodes on and off or set targets,
 * step the scene, and then read the pose and size from the real camera. Nothing changes there
 * until a step has run.
 */
#include <gtest/gtest.h>

#include "camera/CameraBrain.h"
#include "camera/VirtualCamera.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

namespace {

struct BrainFixture : ::testing::Test {
    engine::Scene scene;
    engine::Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* near = nullptr;
    VirtualCamera* far = nullptr;

    void SetUp() override {
        scene.Instantiate([&](engine::Node& root) {
            engine::Node& main = root.CreateChild("main camera");
            camera = &main.AddComponent<engine::Camera>();
            brain = &main.AddComponent<CameraBrain>();
            near = &MakeCamera(root, "near", glm::vec3(0, 0, 0), 5.0f);
            far = &MakeCamera(root, "far", glm::vec3(10, 0, 0), 15.0f);
            // With far switched off, near is the only camera the brain can choose at the start.
            far->GetNode().SetActive(false);
        });
        // The first step makes near live and copies its size, the state the tests begin from.
        scene.Step(engine::Clock::kFixedStep);
    }

    static VirtualCamera& MakeCamera(engine::Node& root, const char* name, glm::vec3 position, float size) {
        engine::Node& node = root.CreateChild(name);
        node.SetPosition(position);
        VirtualCamera& cam = node.AddComponent<VirtualCamera>();
        cam.OrthographicSize = size;
        return cam;
    }
};

TEST_F(BrainFixture, BlendsPositionAndSizeOverTheDefaultTimeThenHolds) {
    EXPECT_EQ(brain->ActiveVirtualCamera(), near);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);

    // At 60 steps a second this blend takes 30 steps, so each loop of 15 below covers half of it.
    brain->DefaultBlendTime = 0.5f;
    near->GetNode().SetActive(false);
    far->GetNode().SetActive(true);
    for (int i = 0; i < 15; ++i)
        scene.Step(engine::Clock::kFixedStep);
    // Half way with an ease in and out: half way in position and size.
    EXPECT_NEAR(camera->GetNode().Position().x, 5.0f, 0.05f);
    EXPECT_NEAR(camera->orthographicSize, 10.0f, 0.05f);
    EXPECT_TRUE(brain->IsBlending());
    for (int i = 0; i < 15; ++i)
        scene.Step(engine::Clock::kFixedStep);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(camera->GetNode().Position().x, 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 15.0f);
}

TEST_F(BrainFixture, ZeroBlendCutsAndNoLiveCameraLeavesThePoseAlone) {
    brain->DefaultBlendTime = 0.0f;
    // Near stays active too, so the brain has to prefer far while both are on.
    far->GetNode().SetActive(true);
    scene.Step(engine::Clock::kFixedStep);
    EXPECT_EQ(brain->ActiveVirtualCamera(), far);
    EXPECT_FLOAT_EQ(camera->GetNode().Position().x, 10.0f);

    near->GetNode().SetActive(false);
    far->GetNode().SetActive(false);
    // With both cameras off, the real one must stay at x = 10 and not return to the origin.
    scene.Step(engine::Clock::kFixedStep);
    EXPECT_FLOAT_EQ(camera->GetNode().Position().x, 10.0f);
}

TEST_F(BrainFixture, FollowsWithItsOffsetAndAimsAtTheLookAtTarget) {
    engine::Node& target = scene.CreateNode("target");
    target.SetPosition(glm::vec3(3, 0, 4));
    near->Follow = &target;
    near->LookAt = &target;
    // Target (3, 0, 4) plus this offset puts the camera at (3, 10, -6).
    near->followOffset = glm::vec3(0, 10, -10);
    scene.Step(engine::Clock::kFixedStep);
    const engine::Node& cam = camera->GetNode();
    EXPECT_NEAR(glm::distance(cam.Position(), glm::vec3(3, 10, -6)), 0.0f, 1e-4f);
    // From (3, 10, -6) to the target is (0, -10, 10), which is 45 degrees downwards.
    const glm::vec3 expected = glm::normalize(glm::vec3(0, -10, 10));
    EXPECT_NEAR(glm::distance(cam.Forward(), expected), 0.0f, 1e-4f);
}

}  // namespace
