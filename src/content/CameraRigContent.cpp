#include "content/CameraRigContent.h"

#include "camera/CameraNoise.h"
#include "camera/CineCameraController.h"
#include "camera/NoiseSettings.h"
#include "camera/RangeFraming.h"
#include "camera/VirtualCamera.h"
#include "engine/scene/Node.h"
#include "hero/HarpoonRenderer.h"

namespace {

struct CameraLook {
    CameraType type;
    const char* name;
    glm::vec3 followOffset;
    float orthographicSize;
};

// The game camera looks down on the hero from behind, at the size the harpoon rests at (so the first
// view is the view between throws); the mini-game and shop cameras sit closer.
constexpr CameraLook kLooks[] = {
    {CameraType::GameCamera, "GameCamera", {0.0f, 16.0f, -12.0f}, HarpoonRenderer::kBaseCameraSize},
    {CameraType::MiniGame, "MiniGameCamera", {0.0f, 6.0f, -6.0f}, 5.0f},
    {CameraType::Store, "StoreCamera", {0.0f, 5.0f, -5.0f}, 4.5f},
};

const NoiseSettings& Handheld() {
    static const NoiseSettings profile{{0.06f, 0.04f, 0.0f}, {0.25f, 0.35f, 0.0f}};
    return profile;
}

}  // namespace

void CameraRigContent::Build(engine::Node& rig, DependencyContainer& registry, engine::Node* rangeRing) {
    std::vector<CameraSetting> settings;
    VirtualCamera* gameCamera = nullptr;
    for (const CameraLook& look : kLooks) {
        engine::Node& node = rig.CreateChild(look.name);
        auto& noise = node.AddComponent<CameraNoise>();
        noise.NoiseProfile = &Handheld();
        auto& camera = node.AddComponent<VirtualCamera>();
        camera.followOffset = look.followOffset;
        camera.OrthographicSize = look.orthographicSize;
        settings.push_back({look.type, &camera});
        if (look.type == CameraType::GameCamera) gameCamera = &camera;
    }
    // On the rig, which stays active while the shop's camera is live (the purchases happen then).
    if (rangeRing != nullptr) {
        auto& framing = rig.AddComponent<RangeFraming>();
        framing.dependencyContainerSO = &registry;
        framing.virtualCamera = gameCamera;
        framing.rangeRing = rangeRing;
    }
    auto& controller = rig.AddComponent<CineCameraController>();
    controller.dependencyContainerSO = &registry;
    controller.cameraSettings = std::move(settings);
}
