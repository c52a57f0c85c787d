/*
 * Builds the real camera rig and compares its game camera's size with the size the harpoon's rope
 * sets at rest. If the two differed, the view would jump when the rope first set it.
 */
#include <gtest/gtest.h>

#include "camera/CineCameraController.h"
#include "camera/VirtualCamera.h"
#include "content/CameraRigContent.h"
#include "core/DependencyContainer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "hero/HarpoonRenderer.h"

namespace {

TEST(CameraRigContent, TheFirstViewIsTheViewBetweenThrows) {
    DependencyContainer registry;
    engine::Scene scene;
    CineCameraController* rig = nullptr;
    scene.Instantiate([&](engine::Node& root) {
        root.CreateChild("MainCamera").AddComponent<engine::Camera>().isMain = true;
        engine::Node& rigNode = root.CreateChild("Rig");
        CameraRigContent::Build(rigNode, registry);
        rig = rigNode.GetComponent<CineCameraController>();
    });
    ASSERT_NE(rig, nullptr);
    const VirtualCamera* game = nullptr;
    // The first entry for the game camera counts; later duplicates are ignored.
    for (const CameraSetting& setting : rig->cameraSettings) {
        if (setting.cameraType == CameraType::GameCamera && game == nullptr) game = setting.virtualCamera;
    }
    ASSERT_NE(game, nullptr);
    // A rope at rest sets this size whatever the shot distance; the first view must not differ.
    for (const float shootDistance : {4.0f, 8.0f, 14.0f})
        EXPECT_FLOAT_EQ(game->OrthographicSize, HarpoonRenderer::CameraSize(shootDistance, 0.0f))
            << shootDistance;
}

}  // namespace
