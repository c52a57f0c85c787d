#include "ui/PromoPanelController.h"

#include "core/DependencyContainer.h"
#include "core/GameManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "hero/PlayerController.h"
#include "locations/Level.h"
#include "locations/LocationController.h"
#include "persistence/PlayerStorage.h"
#include "ui/UIController.h"

void PromoPanelController::OnEnable() {
    dependencyContainerSO->InGame = false;
    // Looked up now and kept in the registry, because SetMainCameraEnabled works on this stored
    // pointer, both to switch the camera off and to bring it back.
    dependencyContainerSO->MainCamera = engine::Camera::Main(GetScene());
    GameManager::GameStartAction.Add(this, &PromoPanelController::ShowPromo);
}

void PromoPanelController::OnDisable() {
    GameManager::GameStartAction.Remove(this, &PromoPanelController::ShowPromo);
}

void PromoPanelController::ShowPromo() {
    // Goes through the UI controller instead of calling Show directly, so panels of other types
    // are hidden as well.
    UIController::ShowUIPanelAloneAction.Raise(::UIPanelType::Promo);
}

void PromoPanelController::Show() {
    if (buildVersionText != nullptr)
        buildVersionText->text = builVersionPrefixString + GetScene().Application().version;
    if (panelContainer != nullptr) panelContainer->SetActive(true);
    // No component may see a stale record while loading.
    playerStorageSO->ConcretePlayerData.reset();
    if (loadingText != nullptr) loadingText->text = "Loading...";
    startCard.Show(std::nullopt);
    if (loadingFill != nullptr) {
        loadingFill->SetSizeDelta({0.0f, kFillHeight});
        GetScene()
            .Tweens()
            .SizeDelta(*loadingFill, {kFillWidth, kFillHeight}, kFillSeconds)
            .OnComplete([this] { StartRoutine(FinalRoutine()); });
    }
    dependencyContainerSO->InGame = false;
    StartRoutine(WorldRoutine());
    StartRoutine(PlayerRoutine());
    StartRoutine(PrepareWhileLoadingRoutine());
}

void PromoPanelController::Hide() {
    if (panelContainer != nullptr) panelContainer->SetActive(false);
}

bool PromoPanelController::IsShown() const {
    return panelContainer != nullptr && panelContainer->ActiveSelf();
}

bool PromoPanelController::PlayerPresent() const {
    return playerStorageSO->ConcretePlayerData.has_value();
}

void PromoPanelController::SetMainCameraEnabled(bool enabled) {
    if (dependencyContainerSO->MainCamera != nullptr) dependencyContainerSO->MainCamera->SetEnabled(enabled);
}

engine::Routine PromoPanelController::WorldRoutine() {
    SetMainCameraEnabled(false);
    dependencyContainerSO->InGame = false;
    co_await engine::WaitSeconds{kRoutineDelay};
    if (loadingText != nullptr) loadingText->text = "Loading player...";
    co_await engine::WaitUntil{[this] { return PlayerPresent(); }};
    if (loadingText != nullptr) loadingText->text = "Generation world...";
    startCard.ShowWhenPainted(StartWorld());
    StartRoutine(BehindTheBarRoutine());
}

engine::Routine PromoPanelController::BehindTheBarRoutine() {
    // The pictures a band a frame, the start place's first (it shows once whole); then, in a frame
    // of its own, the record that loaded becomes the last good copy.
    while (IsShown() && startCard.PaintNext(kPictureRowsPerFrame))
        co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    playerStorageSO->KeepLastGoodCopy();
}

WorldType PromoPanelController::StartWorld() const {
    const PlayerLevel& saved = playerStorageSO->ConcretePlayerData->PlayerWorld.PlayerLevel;
    return saved.WorldType == WorldType::Tutorial && saved.RemainingWitches > 0 ? WorldType::Tutorial
                                                                                : WorldType::Hub;
}

engine::Routine PromoPanelController::PrepareWhileLoadingRoutine() {
    // Where navigation and sounds cannot be made on another thread (the browser), the locations'
    // meshes and then the sound clips are made here, one a frame behind the loading bar, instead of
    // before the first frame or in a play frame.
    while (IsShown() && (engine::NavMeshBaker::BakePrepared() || engine::AudioClip::MakeWaiting()))
        co_await engine::NextFrame{};
}

engine::Routine PromoPanelController::PlayerRoutine() {
    co_await engine::WaitSeconds{kRoutineDelay};
    playerStorageSO->LoadPlayer(/*copyLater=*/true);
    GameManager::PlayerLoadedAction.Raise();
    GameManager::PrepareLevelAction.Raise();
}

engine::Routine PromoPanelController::FinalRoutine() {
    co_await engine::WaitUntil{[this] { return PlayerPresent(); }};
    dependencyContainerSO->InGame = true;
    GameManager::LevelStartAction.Raise();
    SetMainCameraEnabled(true);
    // A new player (or one who left mid-tutorial) starts in the tutorial location, not in the hub.
    constexpr float kTutorialMoveSeconds = 0.1f;
    LocationController* locations = dependencyContainerSO->LocationController;
    if (StartWorld() == WorldType::Tutorial && locations != nullptr) {
        const Level* level = locations->GetCurrencyLevel();
        if (level != nullptr && level->SpawnPoint != nullptr &&
            dependencyContainerSO->PlayerController != nullptr)
            dependencyContainerSO->PlayerController->ChangePlayerPostion(
                level->SpawnPoint->Position(), kTutorialMoveSeconds, level->WorldType);
    }
    // The level has made its records by now.
    playerStorageSO->PrepareSavesDuringPlay();
    co_await engine::WaitSeconds{kGamePanelDelay};
    UIController::ShowUIPanelAloneAction.Raise(::UIPanelType::Game);
}
