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
#include "persistence/LastGoodCopy.h"
#include "persistence/PlayerDataDocument.h"
#include "persistence/SaveChecksum.h"
#include "persistence/SaveInvariants.h"
#include "tutorial/TutorialController.h"

namespace {

constexpr ResourceType kAllTypes[] = {ResourceType::Coin,        ResourceType::Witch_Deer,
                                      ResourceType::Witch_Demon, ResourceType::Witch_Wizard,
                                      ResourceType::Witch_Wolf,  ResourceType::Torch};

}  // namespace

void PlayerStorage::LoadPlayer(bool copyLater) {
    goodCopy.reset();
    const std::string stored = prefStore->Get(saveKeyString);
    LastGoodCopy lastGood(*prefStore, saveKeyString);
    if (stored.empty()) {
        // A damaged store file was moved aside: the player is not new, only the file is.
        if (prefStore->MovedAside().empty() || !RestoreLastGood(lastGood, "the store file was damaged")) {
            StartNewPlayer();
        }
    } else {
        LoadStored(stored, lastGood);
    }
    CountEmptyLocationAsCleared();
    ApplyPlayerSettings();
    if (!copyLater) KeepLastGoodCopy();
}

void PlayerStorage::KeepLastGoodCopy() {
    if (!goodCopy) return;
    LastGoodCopy(*prefStore, saveKeyString).Keep(*goodCopy, goodCopyLoadedAt);
    goodCopy.reset();
}

void PlayerStorage::PrepareSavesDuringPlay() {
    if (!ConcretePlayerData) return;
    WriteDocumentNow(savedRecord, savedDocument);
    SaveChecksum::Describe(savedDocument, savedCheck);
    WriteCheckKey();
    // Room for what play adds: an item of every resource type in the kept copy (the next save's copy
    // overwrites them and keeps the room), longer numbers in the document and its check.
    for (ResourceType type : kAllTypes)
        savedRecord.PlayerInventory.AddResourceSilently(type, 0);
    const std::size_t documentRoom = 2 * savedDocument.size();
    constexpr std::size_t kCheckRoom = 64;
    savedDocument.reserve(documentRoom);
    savedCheck.reserve(kCheckRoom);
    // A new player's store has no document yet: the first save in play would add the keys.
    prefStore->Set(saveKeyString, savedDocument);
    prefStore->Set(checkKey, savedCheck);
    prefStore->Reserve(saveKeyString, documentRoom);
    prefStore->Reserve(checkKey, kCheckRoom);
}

void PlayerStorage::LoadStored(const std::string& stored, LastGoodCopy& lastGood) {
    PlayerData record;
    record.DateLastRateTry = JsonDateTime(UtcNow());
    std::string why;
    JsonFieldReader::Notes notes;
    bool readable = PlayerDataDocument::Read(stored, record, why, notes);
    if (readable) {
        const std::string check = prefStore->Get(CheckKey());
        if (!check.empty() && SaveChecksum::Matches(check, stored) == false) {
            readable = false;
            why = "its checksum does not match: damaged or cut short";
        }
    }
    if (!readable) {
        engine::Log::Error("Player save under \"" + saveKeyString +
                           "\" is not a JSON object the game can read (" + why +
                           "); the text is kept under \"" + CorruptKey() + "\"");
        if (!RestoreLastGood(lastGood, why)) {
            StartNewPlayer();
            engine::Log::Error("Player save: no good copy to restore; a new player starts");
        }
        KeepAside(stored);
        return;
    }
    const std::vector<std::string> broken = SaveInvariants::Check(record);
    for (const std::string& line : broken)
        engine::Log::Warning("Player save: the document breaks a sum: " + line);
    if (notes.repairs.empty() && broken.empty()) {
        ConcretePlayerData = std::move(record);
        goodCopy = stored;
        goodCopyLoadedAt = UtcNow();
        return;
    }
    // Kept before anything overwrites it, whatever is used instead.
    KeepAside(stored);
    const bool lostMuch = notes.structureLost || !broken.empty();
    if (lostMuch && RestoreLastGood(lastGood, "parts of it could not be read")) return;
    engine::Log::Warning(
        "Player save: " + std::to_string(notes.repairs.size() + broken.size()) +
        " repairs (named above); the rest of the document is used, the original text is kept "
        "under \"" +
        CorruptKey() + "\"");
    ConcretePlayerData = std::move(record);
}

bool PlayerStorage::RestoreLastGood(LastGoodCopy& lastGood, const std::string& why) {
    const auto copy = lastGood.Read();
    if (!copy) return false;
    PlayerData record;
    record.DateLastRateTry = JsonDateTime(UtcNow());
    std::string unreadable;
    JsonFieldReader::Notes notes;
    if (!PlayerDataDocument::Read(copy->document, record, unreadable, notes) || !notes.repairs.empty() ||
        !SaveInvariants::Check(record).empty()) {
        engine::Log::Error("Player save: the last good copy does not load cleanly either; it is not used");
        return false;
    }
    ConcretePlayerData = std::move(record);
    engine::Log::Error("Player save: " + why + "; the player is restored from the last good copy (kept at " +
                       JsonDateTime(copy->keptAt).ToIsoString() + ")");
    return true;
}

void PlayerStorage::KeepAside(const std::string& text) {
    // The newest under the key every version knows, and the last few by date.
    prefStore->Set(CorruptKey(), text);
    const std::string prefix = CorruptKey() + ".";
    std::string key = prefix + JsonDateTime(UtcNow()).ToIsoString();
    for (int n = 2; !prefStore->Get(key).empty() && prefStore->Get(key) != text; ++n)
        key = prefix + JsonDateTime(UtcNow()).ToIsoString() + "-" + std::to_string(n);
    prefStore->Set(key, text);
    std::vector<std::string> dated = prefStore->KeysWithPrefix(prefix);
    for (std::size_t i = 0; i + kKeptAsideCopies < dated.size(); ++i)
        prefStore->Delete(dated[i]);
}

void PlayerStorage::CountEmptyLocationAsCleared() {
    // A save in the frames between the last catch and the level end holds no witches at the old
    // level; no witch would spawn there and the level would never end. Such a location is cleared,
    // so the record moves on as the level-end panel moves it.
    PlayerLevel& level = ConcretePlayerData->PlayerWorld.PlayerLevel;
    if (level.RemainingWitches > 0 || gameStorageSO == nullptr) return;
    GameParameters& parameters = gameStorageSO->GameParameters();
    const WorldType cleared = level.WorldType;
    level.AddWorldLevel();
    const int witches = std::max(parameters.Balance.GetWitchersCountByCurrencyLevel(), 1);
    level.SetWorld(parameters.GetNextWorldType(cleared), witches);
    // A world order of one location keeps the world; it still needs its witches.
    if (level.RemainingWitches <= 0) level.RemainingWitches = witches;
    engine::Log::Info("Player save: no witches were left in world " +
                      std::to_string(static_cast<int>(cleared)) + "; it counts as cleared, world level " +
                      std::to_string(level.WorldLevel) + " begins");
}

void PlayerStorage::StartNewPlayer() {
    ConcretePlayerData.emplace();
    // A first start clears the whole store, not only the game's key; texts kept aside stay.
    std::vector<std::pair<std::string, std::string>> keptAside;
    for (const std::string& key : prefStore->KeysWithPrefix(CorruptKey()))
        keptAside.emplace_back(key, prefStore->Get(key));
    prefStore->DeleteAll();
    for (const auto& [key, text] : keptAside)
        prefStore->Set(key, text);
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
    Save(/*appMayClose=*/true);
}

void PlayerStorage::SaveDuringPlay() {
    Save(/*appMayClose=*/false);
}

void PlayerStorage::Save(bool appMayClose) {
    if (!ConcretePlayerData) return;
    PlayerData& record = *ConcretePlayerData;

    // A tutorial player who burned the first pillar never runs short of coins for the first buys.
    // Given when the game may be left, as before; saves during play leave the running game alone.
    PlayerInventory& inventory = record.PlayerInventory;
    if (appMayClose && !IsTutorialCompleted() && record.PlayerWorld.GetFireData(0).TotalPlaced > 0 &&
        inventory.GetResourceCount(ResourceType::Coin) < kTutorialCoinFloor) {
        inventory.AddResource(ResourceType::Coin, kTutorialCoinTopUp);
    }

    // A paused game may be killed without warning, so the document is what the player would have if
    // the game ended here: caught witches still flying to the backpack go back to the location, and
    // whatever a payout has given but the game has not credited yet goes into the inventory. The
    // running game keeps its own record; those witches and amounts still arrive in it.
    WriteDocumentNow(savedRecord, savedDocument);
    SaveChecksum::Describe(savedDocument, savedCheck);
    WriteCheckKey();
    prefStore->Set(saveKeyString, savedDocument);
    prefStore->Set(checkKey, savedCheck);
    // During play the commit skips the disk sync, which would cost milliseconds on the frame; the
    // store stays whole on a power cut and the next pause or quit makes it lasting.
    prefStore->Flush(appMayClose ? engine::PrefStore::Durability::Synced
                                 : engine::PrefStore::Durability::Fast);
}

std::string PlayerStorage::DocumentNow() const {
    if (!ConcretePlayerData) return {};
    PlayerData saved;
    std::string document;
    WriteDocumentNow(saved, document);
    return document;
}

void PlayerStorage::WriteDocumentNow(PlayerData& saved, std::string& document) const {
    saved = *ConcretePlayerData;
    saved.PlayerWorld.PlayerLevel.RemainingWitches += WitchesFlyingHome();
    AddUncreditedResources(saved.PlayerInventory);
    PlayerDataDocument::Write(saved, document);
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
        shaking = witches->Count() - witches->AliveCount();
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
