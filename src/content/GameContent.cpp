#include "content/GameContent.h"

#include "camera/CameraBrain.h"
#include "content/CameraRigContent.h"
#include "content/GameAssets.h"
#include "content/HeroTemplate.h"
#include "content/HubContent.h"
#include "content/LoadingScreenContent.h"
#include "core/GameManager.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "hero/FixedJoystick.h"
#include "ui/UIController.h"

GameContent::Built GameContent::Build(engine::Scene& scene, GameAssets& assets) {
    Built built;
    DependencyContainer& registry = assets.dependencyContainer;
    scene.Instantiate(
        [&](engine::Node& root) {
            auto& manager = root.CreateChild("GameManager").AddComponent<GameManager>();
            manager.playerStorageSO = &assets.playerStorage;
            manager.dependencyContainerSO = &registry;

            built.hub = &HubContent::Build(root.CreateChild("Hub"), registry);
            engine::Node& heroNode = root.CreateChild("Hero");
            heroNode.SetPosition(built.hub->HeroSpawn()->Position());
            built.hero = &HeroTemplate::Build(heroNode, registry, assets.gameStorage, assets.playerStorage);

            // The brain follows the hero in LateUpdate, so it is made after the hero.
            engine::Node& cameraNode = root.CreateChild("MainCamera");
            auto& camera = cameraNode.AddComponent<engine::Camera>();
            camera.isMain = true;
            cameraNode.AddComponent<CameraBrain>();
            CameraRigContent::Build(root.CreateChild("CameraRig"), registry);

            engine::Node& canvasNode = root.CreateChild("Canvas");
            canvasNode.AddComponent<engine::Canvas>();
            canvasNode.AddComponent<UIController>();
            built.joystick = &HeroTemplate::BuildJoystick(canvasNode.CreateChild("Joystick"), registry);
            LoadingScreenContent::BuildPromoPanel(canvasNode, assets);
            LoadingScreenContent::BuildChangeLocationPanel(canvasNode, assets);
        },
        nullptr, "Game");
    if (engine::InputSystem* input = engine::InputSystem::Of(scene)) input->SetStickAnchor(built.joystick);
    return built;
}
