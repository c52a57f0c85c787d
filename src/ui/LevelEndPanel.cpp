/*
 * Opens the result panel and, in the same Show call, moves the player record on to the next
 * location. Show is therefore more than a display call: each run with a record and game storage
 * advances the record, so it belongs to one cleared location. Hide and IsShown touch only the
 * container, and the home button leaves through GamePanelController.
 */
#include "ui/LevelEndPanel.h"

#include "effects/SoundManager.h"
#include "core/DependencyContainer.h"
#include "core/GameStorage.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "persistence/PlayerStorage.h"
#include "ui/GamePanelController.h"

void LevelEndPanel::Awake() {
    Init();
    if (buttonHome != nullptr) {
        // Handlers added before Awake are dropped, which leaves HomeButtonClick alone on the
        // button.
        buttonHome->OnClickAction.Clear();
        buttonHome->OnClickAction.Add(this, &LevelEndPanel::HomeButtonClick);
    }
}

void LevelEndPanel::Show() {
    PlayerData* record = playerStorageSO != nullptr && playerStorageSO->ConcretePlayerData
                             ? &*playerStorageSO->ConcretePlayerData
                             : nullptr;
    if (record == nullptr || gameStorageSO == nullptr) {
        engine::Log::Error(
            "LevelEndPanel: shown without a player record or game storage; the world stays as it is");
        if (panelContainer != nullptr) panelContainer->GetNode().SetActive(true);
        return;
    }
    PlayerLevel& level = record->PlayerWorld.PlayerLevel;
    // The hand points at the way home after the first cleared location only.
    if (hand != nullptr) hand->GetNode().SetActive(level.WorldLevel == 1);
    if (panelContainer != nullptr) panelContainer->GetNode().SetActive(true);
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::LevelCleared);
    // Has to follow the hand's test above, which needs the level just cleared, and precede the
    // witch count below.
    level.AddWorldLevel();
    GameParameters& parameters = gameStorageSO->GameParameters();
    // Chosen from the world just cleared, so it is read before SetWorld replaces that world in the
    // record.
    const WorldType next = parameters.GetNextWorldType(level.WorldType);
    // Read at the new world level.
    level.SetWorld(next, parameters.Balance.GetWitchersCountByCurrencyLevel());
}

void LevelEndPanel::Hide() {
    if (panelContainer != nullptr) panelContainer->GetNode().SetActive(false);
}

bool LevelEndPanel::IsShown() const {
    return panelContainer != nullptr && panelContainer->GetNode().ActiveSelf();
}

void LevelEndPanel::HomeButtonClick() {
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::ButtonClick);
    if (dependencyContainerSO != nullptr) GamePanelController::GoHome(*dependencyContainerSO);
}
