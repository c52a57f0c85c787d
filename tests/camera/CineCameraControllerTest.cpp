/*
 * Tests the camera rig through the static actions that game code raises: switching cameras,
 * changing targets and changing size. Each raise reaches the rig built by the fixture, which turns
 * virtual cameras on or off, and the brain on the main camera then blends over the following
 * steps. Type and target changes can therefore be read at once, but the main camera's size only
 * after a step. Errors are collected from the log so that a test can compare them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/CameraBrain.h"
#include "camera/CameraNoise.h"
#include "camera/CineCameraController.h"
#include "camera/NoiseSettings.h"
#include "camera/VirtualCamera.h"
#include "core/DependencyContainer.h"
#include "engine/log/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

namespace {

// A rig with a game and a mini-game camera, but no store camera.
struct RigFixture : ::testing::Test {
    DependencyContainer registry;
    engine::Scene scene;
    engine::Camera* mainCamera = nullptr;
    CineCameraController* rig = nullptr;
    VirtualCamera* game = nullptr;
    VirtualCamera* miniGame = nullptr;
    // A profile with values other than zero, for the switch to take away.
    NoiseSettings shake{{1, 1, 1}, {2, 2, 2}};
    std::vector<std::string> errors;
    engine::Log::Sink previousSink;

    void SetUp() override {
        // Other levels are dropped, so a harmless notice cannot fail a test that expects no
        // errors.
        previousSink = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
        scene.Instantiate([&](engine::Node& root) {
            engine::Node& cameraNode = root.CreateChild("MainCamera");
            mainCamera = &cameraNode.AddComponent<engine::Camera>();
            mainCamera->isMain = true;
            cameraNode.AddComponent<CameraBrain>();
            game = &Virtual(root, "GameCamera", 9.0f);
            miniGame = &Virtual(root, "MiniGameCamera", 4.0f);
            rig = &root.CreateChild("Rig").AddComponent<CineCameraController>();
            // The registry and the camera list are filled in while the nodes are being built,
            // ahead of the first step.
            rig->dependencyContainerSO = &registry;
            rig->cameraSettings = {{CameraType::GameCamera, game}, {CameraType::MiniGame, miniGame}};
        });
        scene.Step(engine::Clock::kFixedStep);
    }
    // The sink captures the fixture, so it must be replaced before the fixture is destroyed, or a
    // later log line would write to a dead object.
    void TearDown() override { engine::Log::SetSink(previousSink); }

    static VirtualCamera& Virtual(engine::Node& root, const char* name, float size) {
        engine::Node& node = root.CreateChild(name);
        // The switch test dereferences Noise() without a null check, so each camera needs this
        // component.
        node.AddComponent<CameraNoise>();
        auto& camera = node.AddComponent<VirtualCamera>();
        camera.OrthographicSize = size;
        return camera;
    }
    void StepSeconds(float seconds) {
        // Adding 0.5 rounds to the nearest step, so a product just under a whole number does not
        // lose one: 0.45 s gives 27 steps.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            scene.Step(engine::Clock::kFixedStep);
    }
};

TEST_F(RigFixture, StartsOnTheGameCameraAndRegisters) {
    EXPECT_EQ(registry.CameraController, rig);
    EXPECT_EQ(rig->CurrencyCamera(), mainCamera);
    EXPECT_EQ(rig->CurrencyCameraType(), CameraType::GameCamera);
    EXPECT_TRUE(game->GetNode().ActiveSelf());
    EXPECT_FALSE(miniGame->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(mainCamera->orthographicSize, 9.0f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(RigFixture, OnlyTheLatestSwitchRunsItsCallback) {
    int first = 0;
    int second = 0;
    CineCameraController::ChangeCameraAction.Raise(CameraType::MiniGame, 0.3f, [&] { ++first; });
    StepSeconds(0.1f);
    // Raised 0.1 s into a 0.3 s blend, while the first callback is still waiting; this switch must
    // cancel it.
    CineCameraController::ChangeCameraAction.Raise(CameraType::GameCamera, 0.5f, [&] { ++second; });
    StepSeconds(0.45f);
    EXPECT_EQ(second, 0) << "the callback waits for the blend time";
    // This makes 0.55 s since the second switch and 0.65 s since the first, so both waits would be
    // over by now.
    StepSeconds(0.1f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Another second shows that the callback does not run again.
    StepSeconds(1.0f);
    EXPECT_EQ(second, 1);
}

TEST_F(RigFixture, SwitchBlendsTheSizeAndSilencesTheNoise) {
    CameraNoise& noise = *miniGame->Noise();
    noise.NoiseProfile = &shake;
    // Gains start above zero so that the zeros read below can only come from the switch.
    noise.AmplitudeGain = 2.0f;
    noise.FrequencyGain = 1.0f;
    CineCameraController::ChangeCameraAction.Raise(CameraType::MiniGame, 0.5f, nullptr);
    // The type changes with the raise itself, before any blending.
    EXPECT_EQ(rig->CurrencyCameraType(), CameraType::MiniGame);
    EXPECT_EQ(noise.NoiseProfile, nullptr);
    EXPECT_EQ(noise.AmplitudeGain, 0.0f);
    EXPECT_EQ(noise.FrequencyGain, 0.0f);
    StepSeconds(0.25f);
    // Midway the size is only known to lie between the two cameras' sizes; the exact value depends
    // on the easing.
    EXPECT_GT(mainCamera->orthographicSize, 4.0f);
    EXPECT_LT(mainCamera->orthographicSize, 9.0f);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(mainCamera->orthographicSize, 4.0f);

    // The blend ended after 0.5 s and 0.55 s have passed, so no blend hides the effect of this
    // change.
    CineCameraController::ChangeCameraOrphograhicSizeAction.Raise(CameraType::MiniGame, 6.0f);
    scene.Step(engine::Clock::kFixedStep);
    EXPECT_FLOAT_EQ(mainCamera->orthographicSize, 6.0f) << "a size change is immediate";
}

TEST_F(RigFixture, TargetsByFollowType) {
    engine::Node& hero = scene.CreateNode("Hero");
    engine::Node& pillar = scene.CreateNode("Pillar");
    CineCameraController::ChangeCameraTargetAction.Raise(CameraType::GameCamera, &hero, FollowType::All);
    EXPECT_EQ(game->Follow, &hero);
    EXPECT_EQ(game->LookAt, &hero);
    // A partial follow type changes one target and must leave the other on the hero.
    CineCameraController::ChangeCameraTargetAction.Raise(CameraType::GameCamera, &pillar, FollowType::LookAt);
    EXPECT_EQ(game->Follow, &hero);
    EXPECT_EQ(game->LookAt, &pillar);
    // The two targets are now swapped by separate raises, which covers Follow alone as well.
    CineCameraController::ChangeCameraTargetAction.Raise(CameraType::GameCamera, &pillar, FollowType::Follow);
    CineCameraController::ChangeCameraTargetAction.Raise(CameraType::GameCamera, &hero, FollowType::LookAt);
    EXPECT_EQ(game->Follow, &pillar);
    EXPECT_EQ(game->LookAt, &hero);
}

TEST_F(RigFixture, AMissingTypeLogsAndLeavesNoCameraActive) {
    int called = 0;
    CineCameraController::ChangeCameraAction.Raise(CameraType::Store, 0.5f, [&] { ++called; });
    CineCameraController::ChangeCameraTargetAction.Raise(CameraType::Store, &scene.Root(), FollowType::All);
    CineCameraController::ChangeCameraOrphograhicSizeAction.Raise(CameraType::Store, 3.0f);
    // One error for each of the three actions: none of them fails silently.
    EXPECT_EQ(errors, (std::vector<std::string>{"Camera not find.", "Camera not find.", "Camera not find."}));
    // The switch turns the old camera off even though it finds no new one.
    EXPECT_FALSE(game->GetNode().ActiveSelf());
    EXPECT_FALSE(miniGame->GetNode().ActiveSelf());
    EXPECT_EQ(rig->CurrencyCameraType(), CameraType::GameCamera);
    // Twice the requested blend time, so a callback that was still scheduled would have run.
    StepSeconds(1.0f);
    EXPECT_EQ(called, 0);
    EXPECT_FLOAT_EQ(mainCamera->orthographicSize, 9.0f) << "the camera stays where it was";
}

}  // namespace
