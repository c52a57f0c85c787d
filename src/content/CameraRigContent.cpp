/*
 * Turns a small table of looks into camera nodes under the rig, then hands the finished list to
 * the controller that switches between them. Extras depend on the camera type: the game camera
 * gets a confiner, the mini-game camera a group framing fed by a callback. The callback reads the
 * registry each time it runs, so it sees the hero registered at that moment. Components keep raw
 * pointers to the registry and to one another, so the registry must outlive the rig.
 */
#include "content/CameraRigContent.h"

#include "camera/CameraConfiner.h"
#include "camera/CameraNoise.h"
#include "camera/CineCameraController.h"
#include "camera/GroupFraming.h"
#include "camera/NoiseSettings.h"
#include "camera/RangeFraming.h"
#include "camera/VirtualCamera.h"
#include "content/HubContent.h"
#include "content/MiniGameContent.h"
#include "content/PillarContent.h"
#include "core/DependencyContainer.h"
#include "engine/scene/Node.h"
#include "hero/HarpoonRenderer.h"
#include "hero/PlayerController.h"
#include "hub/BurningPillar.h"
#include "hub/GridPoint.h"
#include "hub/HorizontalGrid.h"
#include "hub/VisitorsController.h"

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

// What the lighting shot shows whole: the hero, the pillar with its witch, and where its crowd stands.
constexpr float kHeroHeight = 2.0f;
constexpr float kFigureRadius = 0.5f;
constexpr float kPillarHeight = 4.6f;
// A visitor with room for the cheer that floats over them during the burning.
constexpr float kVisitorHeight = 2.6f;
constexpr float kVisitorRadius = 1.0f;

// One profile serves every camera in the table. It is a function-local static because the noise
// components store its address, which must stay valid long after Build returns.
const NoiseSettings& Handheld() {
    static const NoiseSettings profile{{0.06f, 0.04f, 0.0f}, {0.25f, 0.35f, 0.0f}};
    return profile;
}

// Appends to `out` without clearing it. A missing piece shortens the list instead of failing: no
// hero skips that entry, and a followed node without a BurningPillar, or a pillar without a crowd
// or grid, ends the gathering with what is already there.
void GatherLightingShot(const DependencyContainer& registry, const engine::Node& followed,
                        std::vector<ShotSubject>& out) {
    if (const PlayerController* hero = registry.PlayerController)
        out.push_back({hero->GetNode().Position(), kHeroHeight, kFigureRadius});
    const auto* pillar = followed.GetComponent<BurningPillar>();
    if (pillar == nullptr) return;
    out.push_back({followed.Position(), kPillarHeight, PillarContent::kBaseRadius});
    const VisitorsController* crowd = pillar->visitorsController;
    if (crowd == nullptr || crowd->horizontalGrid == nullptr) return;
    // Free spots are left out so they cannot widen the shot. With a hero, a pillar and three busy
    // spots that have transforms, the framing gets five subjects.
    for (const auto& spot : crowd->horizontalGrid->gridPoints) {
        if (spot->IsBusy && spot->PointTransform != nullptr)
            out.push_back({spot->PointTransform->Position(), kVisitorHeight, kVisitorRadius});
    }
}

}  // namespace

void CameraRigContent::Build(engine::Node& rig, DependencyContainer& registry, engine::Node* rangeRing) {
    std::vector<CameraSetting> settings;
    VirtualCamera* gameCamera = nullptr;
    for (const CameraLook& look : kLooks) {
        engine::Node& node = rig.CreateChild(look.name);
        auto& noise = node.AddComponent<CameraNoise>();
        noise.NoiseProfile = &Handheld();
        if (look.type == CameraType::GameCamera) {
            auto& confiner = node.AddComponent<CameraConfiner>();
            confiner.dependencyContainerSO = &registry;
            confiner.hubFloor = {{HubContent::kMinX, HubContent::kMinZ}, {HubContent::kMaxX, HubContent::kMaxZ}, 0.0f};
        } else if (look.type == CameraType::MiniGame) {
            auto& framing = node.AddComponent<GroupFraming>();
            // The registry is captured by reference and looked up at call time, so Build may run
            // before the hero exists.
            framing.gatherSubjects = [&registry](const engine::Node& followed, std::vector<ShotSubject>& out) {
                GatherLightingShot(registry, followed, out);
            };
            framing.portraitLow = MiniGameContent::kShotPortraitLow;
            framing.portraitHigh = MiniGameContent::kShotPortraitHigh;
            framing.landscapeLow = MiniGameContent::kShotLandscapeLow;
            framing.landscapeHigh = MiniGameContent::kShotLandscapeHigh;
        }
        auto& camera = node.AddComponent<VirtualCamera>();
        camera.followOffset = look.followOffset;
        camera.OrthographicSize = look.orthographicSize;
        if (look.type == CameraType::GameCamera) {
            camera.SizeByShorterSide = true;
            // Remembered for the range framing below. This relies on the table having a GameCamera
            // row; without one the pointer would stay null.
            gameCamera = &camera;
        }
        settings.push_back({look.type, &camera});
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
    // Moved in after the loop, once the list is complete; `settings` must not be used past this
    // line.
    controller.cameraSettings = std::move(settings);
}
