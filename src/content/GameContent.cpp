#include "content/GameContent.h"

#include "content/GameAssets.h"
#include "content/LoadingScreenContent.h"
#include "core/GameManager.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "ui/UIController.h"

void GameContent::Build(engine::Scene& scene, GameAssets& assets) {
    scene.Instantiate(
        [&](engine::Node& root) {
            auto& manager = root.CreateChild("GameManager").AddComponent<GameManager>();
            manager.playerStorageSO = &assets.playerStorage;
            manager.dependencyContainerSO = &assets.dependencyContainer;

            engine::Node& cameraNode = root.CreateChild("MainCamera");
            cameraNode.SetPosition({0.0f, 18.0f, -14.0f});
            cameraNode.SetEulerAngles({50.0f, 0.0f, 0.0f});
            auto& camera = cameraNode.AddComponent<engine::Camera>();
            camera.isMain = true;
            camera.orthographicSize = 9.0f;

            engine::Node& canvasNode = root.CreateChild("Canvas");
            canvasNode.AddComponent<engine::Canvas>();
            canvasNode.AddComponent<UIController>();
            LoadingScreenContent::BuildPromoPanel(canvasNode, assets);
            LoadingScreenContent::BuildChangeLocationPanel(canvasNode, assets);
        },
        nullptr, "Game");
}
