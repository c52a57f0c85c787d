#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/events/Hook.h"
#include "persistence/PlayerData.h"

class DependencyContainer;
class GameStorage;
namespace engine {
class Clock;
class PrefStore;
}  // namespace engine

// Holds the one in-memory player record and moves it to and from the preference store as one JSON
// document under `saveKeyString`.
class PlayerStorage {
public:
    GameStorage* gameStorageSO = nullptr;
    DependencyContainer* dependencyContainerSO = nullptr;
    std::string saveKeyString = "_playerSave_template";
    engine::PrefStore* prefStore = nullptr;
    // UTC now for the rating fields; the system clock when unset.
    const engine::Clock* clock = nullptr;

    // The current record; empty until LoadPlayer.
    std::optional<PlayerData> ConcretePlayerData;

    static inline engine::Hook<> ClearedGameDataAction;

    // Reads the saved record, or starts a new player, then applies the settings.
    void LoadPlayer();
    // Writes the record and flushes the store; nothing without a record.
    void SavePlayer();
    // New-player reset: the witch count of the first world level, an empty inventory.
    void DropAll();
    // The sound and vibration flags follow the record's settings.
    void ApplyPlayerSettings();
    void TryRateUS(int rate);
    bool PlayerCanRate() const;
    // Whether the tutorial is done; an empty registry entry counts as not completed.
    bool IsTutorialCompleted() const;

    // Caught witches that have left the location's count but not yet reached the backpack; a save
    // gives them back to the location.
    int WitchesFlyingHome() const;

    // Where unreadable saved text is kept when a new player has to start over it.
    std::string CorruptKey() const { return saveKeyString + ".corrupt"; }

    static constexpr int kTutorialCoinFloor = 20;
    static constexpr int kTutorialCoinTopUp = 25;

private:
    void StartNewPlayer();
    std::int64_t UtcNow() const;
    // Adds to `inventory` (the saved copy) what the player has gained but the game has not credited
    // yet: pickups on the ground or flying towards it, amounts gathering on the hero's stack.
    void AddUncreditedResources(PlayerInventory& inventory) const;
};
