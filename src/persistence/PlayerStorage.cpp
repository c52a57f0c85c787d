#include "persistence/PlayerStorage.h"

#include <algorithm>

#include "hero/HeroBackpack.h"
#include "hero/PlayerController.h"
#include "resources/PickUpsPoolController.h"
#include "resources/ResourcesStack.h"
#include "witches/WitchesController.h"

#include "core/DependencyContainer.h"
#include "core/GameStorage.h"
#include "effects/SoundManager.h"
#include "effects/VibrationController.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/time/Clock.h"
#include "persistence/PlayerDataDocument.h"
#include "tutorial/TutorialController.h"

namespace {

constexpr ResourceType kAllTypes[] = {ResourceType::Coin,        ResourceType::Witch_Deer,
                                      ResourceType::Witch_Demon, ResourceType::Witch_Wizard,
                                      ResourceType::Witch_Wolf,  ResourceType::Torch};

}  // namespace

void PlayerStorage::LoadPlayer() {
    const std::string stored = prefStore->Get(saveKeyString);
    if (stored.empty()) {
        StartNewPlayer();
    } else {
        PlayerData& record = ConcretePlayerData.emplace();
        record.DateLastRateTry = JsonDateTime(UtcNow());
        std::string why;
        if (!PlayerDataDocument::Read(stored, record, why)) {
            engine::Log::Error(
                "Player save under \"" + saveKeyString + "\" is not a JSON object the game can read (" + why +
                "); starting a new player and keeping the old text under \"" + CorruptKey() + "\"");
            StartNewPlayer();
            prefStore->Set(CorruptKey(), stored);
        }
    }
    ApplyPlayerSettings();
}

void PlayerStorage::StartNewPlayer() {
    ConcretePlayerData.emplace();
    // A first start clears the whole store, not only the game's key.
    prefStore->DeleteAll();
    DropAll();
    ConcretePlayerData->DateLastRateTry = JsonDateTime(UtcNow());
}

void PlayerStorage::DropAll() {
    if (!ConcretePlayerData) {
        engine::Log::Warning("PlayerStorage: no player record to reset");
        return;
    }
    PlayerData& record = *ConcretePlayerData;
    record.PlayerWorld.PlayerLevel.RemainingWitches =
        gameStorageSO->GameParameters().Balance.GetWitchersCountByCurrencyLevel();
    record.PlayerInventory.Clear();
    ClearedGameDataAction.Raise();
}

void PlayerStorage::SavePlayer() {
    if (!ConcretePlayerData) return;
    PlayerData& record = *ConcretePlayerData;

    // A tutorial player who burned the first pillar never runs short of coins for the first buys.
    PlayerInventory& inventory = record.PlayerInventory;
    if (!IsTutorialCompleted() && record.PlayerWorld.GetFireData(0).TotalPlaced > 0 &&
        inventory.GetResourceCount(ResourceType::Coin) < kTutorialCoinFloor) {
        inventory.AddResource(ResourceType::Coin, kTutorialCoinTopUp);
    }

    // A paused game may be killed without warning, so the document is what the player would have if
    // the game ended here: caught witches still flying to the backpack go back to the location, and
    // whatever a payout has given but the game has not credited yet goes into the inventory. The
    // running game keeps its own record; those witches and amounts still arrive in it.
    PlayerData saved = record;
    saved.PlayerWorld.PlayerLevel.RemainingWitches += WitchesFlyingHome();
    AddUncreditedResources(saved.PlayerInventory);
    prefStore->Set(saveKeyString, PlayerDataDocument::Write(saved));
    prefStore->Flush();
}

void PlayerStorage::ApplyPlayerSettings() {
    if (!ConcretePlayerData) {
        engine::Log::Warning("PlayerStorage: no player record to take the settings from");
        return;
    }
    SoundManager::CanPlayMusic = ConcretePlayerData->IsMusicOn;
    SoundManager::CanPlaySounds = ConcretePlayerData->IsSoundOn;
    VibrationController::CanVibration = ConcretePlayerData->IsVibrationOn;
}

void PlayerStorage::TryRateUS(int rate) {
    if (!ConcretePlayerData) return;
    ConcretePlayerData->DateLastRateTry = JsonDateTime(UtcNow());
    ConcretePlayerData->IsRateUs = rate == 5;
}

bool PlayerStorage::PlayerCanRate() const {
    if (!ConcretePlayerData) return false;
    const PlayerData& record = *ConcretePlayerData;
    const GameBaseParameters& parameters = gameStorageSO->GameBaseParameters();
    int requiredSeconds = 0;
    if (record.RateTries == 0) {
        if (record.IsRateUs) return false;
        requiredSeconds = parameters.reRateUsDelta;
    } else if (record.RateTries == 1 || record.RateTries == 2) {
        if (record.IsRateUs) return false;
        requiredSeconds = parameters.secondReRateUsDelta;
    } else {
        return false;
    }
    if (!record.CanTryRAteUs || record.DateLastRateTry.value == 0) return false;
    const double elapsedSeconds = static_cast<double>(UtcNow() - record.DateLastRateTry.value) /
                                  static_cast<double>(engine::Clock::kFileTimeTicksPerSecond);
    return elapsedSeconds >= requiredSeconds;
}

std::int64_t PlayerStorage::UtcNow() const {
    return clock != nullptr ? clock->UtcNowFileTime() : engine::Clock::SystemUtcFileTime();
}

int PlayerStorage::WitchesFlyingHome() const {
    if (dependencyContainerSO == nullptr || dependencyContainerSO->PlayerController == nullptr) return 0;
    const HeroBackpack* backpack = dependencyContainerSO->PlayerController->Backpack();
    if (backpack == nullptr) return 0;
    // A hooked witch holds her backpack slot from the end of the shot, but she leaves the location's
    // count only when her shake ends; until then she is still counted there.
    int shaking = 0;
    if (const WitchesController* witches = dependencyContainerSO->WitchesController) {
        shaking = witches->Count() - static_cast<int>(witches->AliveWitches().size());
    }
    return std::max(backpack->CountInProgress() - shaking, 0);
}

void PlayerStorage::AddUncreditedResources(PlayerInventory& inventory) const {
    if (dependencyContainerSO == nullptr) return;
    const PickUpsPoolController* pickUps = dependencyContainerSO->PickUpsPoolController;
    const PlayerController* hero = dependencyContainerSO->PlayerController;
    const ResourcesStack* stack = hero != nullptr ? hero->ResourcesStack() : nullptr;
    for (ResourceType type : kAllTypes) {
        int count = 0;
        if (pickUps != nullptr) count += pickUps->CountUncollected(type);
        if (stack != nullptr) count += stack->GatheringCount(type);
        if (count > 0) inventory.AddResourceSilently(type, count);
    }
}

bool PlayerStorage::IsTutorialCompleted() const {
    // Without a tutorial controller (a game built without one) the tutorial counts as not over.
    if (dependencyContainerSO == nullptr || dependencyContainerSO->TutorialController == nullptr)
        return false;
    return dependencyContainerSO->TutorialController->IsTutorialCompleted();
}
