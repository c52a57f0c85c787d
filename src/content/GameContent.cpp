/*
 * Assembles the game's node tree under one root called "Game" and connects its parts by pointer.
 * The order inside the build function carries the dependencies: the hub gives the hero its spawn
 * point, the hero gives the camera rig its range zone, and the canvas comes last with the joystick
 * and the panels. The configuration in GameAssets is shared by address throughout, so it must
 * outlive the scene. The hub, hero and joystick are returned to the caller.
 */
#include "content/GameContent.h"

#include "camera/CameraBrain.h"
#include "content/CameraRigContent.h"
#include "content/EffectsContent.h"
#include "content/GameAssets.h"
#include "content/HeroTemplate.h"
#include "content/HubContent.h"
#include "content/HudContent.h"
#include "content/InfoBarContent.h"
#include "content/LevelContent.h"
#include "content/LoadingScreenContent.h"
#include "content/MiniGameContent.h"
#include "content/TutorialContent.h"
#include "content/UpgradeShopContent.h"
#include "core/GameManager.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "hero/FixedJoystick.h"
#include "hero/PlayerController.h"
#include "hero/WitchDetector.h"
#include "resources/PickUpsPoolController.h"
#include "resources/ResourcePoolController.h"
#include "resources/ResourcesBodyPool.h"
#include "resources/ResourcesStack.h"
#include "ui/UIController.h"

namespace {

// Coin pickups made at load: two dozen lying in a busy hub while every pillar's coins land.
constexpr int kCoinPickUps = 48;

}  // namespace

GameContent::Built GameContent::Build(engine::Scene& scene, GameAssets& assets) {
    Built built;
    DependencyContainer& registry = assets.dependencyContainer;
    // The function captures the local result by reference and fills it in. The code after this
    // call reads the joystick from it, so it relies on the function having run by the time
    // Instantiate returns.
    scene.Instantiate(
        [&](engine::Node& root) {
            auto& manager = root.CreateChild("GameManager").AddComponent<GameManager>();
            manager.playerStorageSO = &assets.playerStorage;
            manager.dependencyContainerSO = &registry;
            TutorialContent::BuildGuidance(root, assets);

            // The resource pools come before the hero, whose backpack shows bodies from one of them.
            auto& flights = root.CreateChild("ResourcePool").AddComponent<ResourcePoolController>();
            flights.resourcesStorageSO = &assets.resourcesStorage;
            auto& bodies = root.CreateChild("ResourcesBodyPool").AddComponent<ResourcesBodyPool>();
            bodies.dependencyContainerSO = &registry;
            bodies.resourcesStorageSO = &assets.resourcesStorage;

            built.hub = &HubContent::Build(root.CreateChild("Hub"), assets);
            engine::Node& heroNode = root.CreateChild("Hero");
            // The spawn point belongs to the hub and is dereferenced unchecked, so the hub must be
            // built first and must have one.
            heroNode.SetPosition(built.hub->HeroSpawn()->Position());
            built.hero = &HeroTemplate::Build(heroNode, registry, assets.gameStorage, assets.playerStorage,
                                              &assets.resourcesStorage);

            // Pickups lie in the hub; what the hero collects gathers on its stack until it is credited.
            auto& pickUps = root.CreateChild("PickUpsPool").AddComponent<PickUpsPoolController>();
            pickUps.dependencyContainerSO = &registry;
            pickUps.resourcesStorageSO = &assets.resourcesStorage;
            pickUps.coinPickUps = kCoinPickUps;
            // The stack sits on the hero's own node but is added here, after HeroTemplate::Build,
            // which leaves the controller's resourcesStack unset. Whoever builds a hero without
            // this step has to do without a stack.
            auto& stack = heroNode.AddComponent<ResourcesStack>();
            stack.playerStorageSO = &assets.playerStorage;
            stack.resourcesStorageSO = &assets.resourcesStorage;
            built.hero->resourcesStack = &stack;

            LevelContent::BuildTravelPoint(built.hub->GetNode(), assets);
            // Without this node in the hub the tutorial steps are left out and the rest is built
            // as usual.
            if (engine::Node* gate = built.hub->GetNode().Find("CatchWitchersPoint"))
                TutorialContent::BuildSteps(*built.hub, *gate, assets);
            LevelContent::BuildLocations(root, assets, assets.levelStorage, assets.witchesStorage,
                                         *built.hub->HeroSpawn());

            // The brain follows the hero in LateUpdate, so it is made after the hero.
            engine::Node& cameraNode = root.CreateChild("MainCamera");
            auto& camera = cameraNode.AddComponent<engine::Camera>();
            camera.isMain = true;
            cameraNode.AddComponent<CameraBrain>();
            // The detector sits on a child of the hero, hence the search through the children.
            // Should a hero have none, the rig is built with a null range zone.
            const WitchDetector* detector = built.hero->GetNode().GetComponentInChildren<WitchDetector>();
            CameraRigContent::Build(root.CreateChild("CameraRig"), registry,
                                    detector != nullptr ? detector->rangeZoneTransform : nullptr);
            EffectsContent::Build(root, registry);

            engine::Node& canvasNode = root.CreateChild("Canvas");
            canvasNode.AddComponent<engine::Canvas>();
            canvasNode.AddComponent<UIController>();
            built.joystick = &HeroTemplate::BuildJoystick(canvasNode.CreateChild("Joystick"), registry);
            LoadingScreenContent::BuildPromoPanel(canvasNode, assets);
            LoadingScreenContent::BuildChangeLocationPanel(canvasNode, assets);
            HudContent::Build(canvasNode, assets);
            InfoBarContent::Build(canvasNode, assets);
            MiniGameContent::Build(canvasNode, assets);
            UpgradeShopContent::Build(canvasNode, assets);
        },
        nullptr, "Game");
    // A scene without an input system is still built, only with no stick anchor. This waits until
    // after Instantiate because the joystick does not exist before.
    if (engine::InputSystem* input = engine::InputSystem::Of(scene)) input->SetStickAnchor(built.joystick);
    return built;
}
