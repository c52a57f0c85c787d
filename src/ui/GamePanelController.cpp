/*
 * Runs the screen shown during play: it switches the joystick and the panel root, sets the home
 * button by the world the hero is in, and shows a hint while a witch is targeted. Two hooks drive
 * it between OnEnable and OnDisable: PrepareLevelAction attaches it to the hero's witch detector,
 * whose target changes then reach ChangedTargetWitch, and CheckHomeButtonAction repeats the button
 * check. The hero and the joystick are looked up in the dependency container at each use and may
 * be absent. Only the detector is remembered, because the listener has to come off the same
 * object.
 */
#include "ui/GamePanelController.h"

#include "core/DependencyContainer.h"
#include "core/GameManager.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "hero/Harpoon.h"
#include "hero/HeroBackpack.h"
#include "hero/Joystick.h"
#include "hero/PlayerController.h"
#include "hero/WitchDetector.h"
#include "locations/LocationController.h"
#include "ui/InventoryList.h"
#include "ui/OffScreenIndicator.h"
#include "ui/UIController.h"

namespace {

// A null rect is ignored, and a node already in the wanted state is not set again.
void SetActive(engine::UIRect* rect, bool active) {
    if (rect != nullptr && rect->GetNode().ActiveSelf() != active) rect->GetNode().SetActive(active);
}

}  // namespace

void GamePanelController::Awake() {
    Init();
    if (btHome != nullptr) {
        // Clear drops whatever was bound before, so one press runs HomeButtonClick once.
        btHome->OnClickAction.Clear();
        btHome->OnClickAction.Add(this, &GamePanelController::HomeButtonClick);
    }
    SetActive(tutorialContainer, false);
}

void GamePanelController::OnEnable() {
    GameManager::PrepareLevelAction.Add(this, &GamePanelController::PrepareToLevel);
    CheckHomeButtonAction.Add(this, &GamePanelController::CheckHomeButton);
}

void GamePanelController::OnDisable() {
    GameManager::PrepareLevelAction.Remove(this, &GamePanelController::PrepareToLevel);
    CheckHomeButtonAction.Remove(this, &GamePanelController::CheckHomeButton);
    // The listener comes off the remembered detector, not the one from HeroWitchDetector(), which
    // could be another by now.
    if (listenedDetector != nullptr) {
        listenedDetector->ChangedTargetAction.Remove(this, &GamePanelController::ChangedTargetWitch);
        listenedDetector = nullptr;
    }
}

::WitchDetector* GamePanelController::HeroWitchDetector() const {
    const PlayerController* hero =
        dependencyContainerSO != nullptr ? dependencyContainerSO->PlayerController : nullptr;
    return hero != nullptr ? hero->WitchDetector() : nullptr;
}

void GamePanelController::PrepareToLevel() {
    ::WitchDetector* detector = HeroWitchDetector();
    if (detector == nullptr) {
        engine::Log::Warning(
            "GamePanelController: the hero has no witch detector; the targeting hint stays hidden");
        return;
    }
    // A second preparation must not leave two listeners behind.
    if (listenedDetector != nullptr)
        listenedDetector->ChangedTargetAction.Remove(this, &GamePanelController::ChangedTargetWitch);
    detector->ChangedTargetAction.Add(this, &GamePanelController::ChangedTargetWitch);
    listenedDetector = detector;
}

void GamePanelController::CheckHomeButton() {
    const PlayerController* hero =
        dependencyContainerSO != nullptr ? dependencyContainerSO->PlayerController : nullptr;
    if (hero == nullptr) return;
    const WorldType world = hero->CurrencyWorld();
    SetActive(inLevelContainer, world != WorldType::Hub);

    const HeroBackpack* backpack = hero->Backpack();
    const ::Harpoon* harpoon = hero->Harpoon();
    // A missing backpack or harpoon counts as idle. With one item in progress, or the harpoon
    // playing, idle is false and the button cannot be pressed.
    const bool idle = (backpack == nullptr || backpack->CountInProgress() <= 0) &&
                      (harpoon == nullptr || !harpoon->IsPlaying());
    if (btHome != nullptr) {
        if (btHome->GetNode().ActiveSelf() != (world != WorldType::Tutorial))
            btHome->GetNode().SetActive(world != WorldType::Tutorial);
        btHome->interactable = idle;
    }
    // Unlike idle, the hand needs a real backpack: a full one with nothing in progress shows it, a
    // missing one hides it.
    SetActive(btHomeTutorialHand, idle && backpack != nullptr && backpack->IsFull());
    if (offScreenIndicator != nullptr) offScreenIndicator->SetEnabled(world == WorldType::Tutorial);
}

void GamePanelController::ChangedTargetWitch(Witch* witch) {
    // A null witch means that nothing is targeted and hides the hint.
    SetActive(tutorialContainer, witch != nullptr);
    const PlayerController* hero =
        dependencyContainerSO != nullptr ? dependencyContainerSO->PlayerController : nullptr;
    // The hand depends on the world alone; a null witch does not switch it off here.
    SetActive(handTransform, hero != nullptr && hero->CurrencyWorld() == WorldType::Tutorial);
}

void GamePanelController::Show() {
    // The check comes first so that the button and the in-level block already match the world when
    // the root becomes visible.
    CheckHomeButton();
    if (dependencyContainerSO != nullptr && dependencyContainerSO->CurrencyJoystick != nullptr)
        dependencyContainerSO->CurrencyJoystick->GetNode().SetActive(true);
    SetActive(panelContainer, true);
    InventoryList::UpdatePlayerInventoryAction.Raise();
}

void GamePanelController::Hide() {
    if (dependencyContainerSO != nullptr && dependencyContainerSO->CurrencyJoystick != nullptr)
        dependencyContainerSO->CurrencyJoystick->GetNode().SetActive(false);
    SetActive(panelContainer, false);
}

bool GamePanelController::IsShown() const {
    return panelContainer != nullptr && panelContainer->GetNode().ActiveSelf();
}

void GamePanelController::HomeButtonClick() {
    if (dependencyContainerSO != nullptr) GoHome(*dependencyContainerSO);
}

void GamePanelController::GoHome(DependencyContainer& registry) {
    // The covering panel is requested before the hero is moved, so that the 0.1 s move home comes
    // after it.
    UIController::ShowUIPanelAloneAction.Raise(::UIPanelType::ChangeLocation);
    const LocationController* locations = registry.LocationController;
    engine::Node* hubSpawn = locations != nullptr ? locations->HubSpawnPosition() : nullptr;
    if (registry.PlayerController == nullptr || hubSpawn == nullptr) {
        engine::Log::Error("GamePanelController: no hero or hub spawn point; the hero cannot go home");
        return;
    }
    registry.PlayerController->ChangePlayerPostion(hubSpawn->Position(), kHomeMoveSeconds, WorldType::Hub);
}
