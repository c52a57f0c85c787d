#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/events/Hook.h"
#include "persistence/PlayerData.h"

class DependencyContainer;
class LastGoodCopy;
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

    // Reads the saved record, or starts a new player, then applies the settings. A record that loaded
    // cleanly becomes the last good copy: at once, or with `copyLater` when KeepLastGoodCopy is called
    // (keeping it writes a file; the loading screen gives that a frame of its own).
    void LoadPlayer(bool copyLater = false);
    // Keeps the record the last load took as it was as the last good copy; nothing when none waits.
    void KeepLastGoodCopy();
    // Writes the record and flushes the store to disk; nothing without a record. For the moments
    // the application may end: pause, quit.
    void SavePlayer();
    // The same document, written between frames of play: no tutorial top-up (the running game is
    // not changed) and no disk sync on the frame.
    void SaveDuringPlay();
    // Once the loaded game has added its records (the hub's cages, zones and pillars) and before
    // play: what a save during play keeps from one save to the next takes the record's size, with room
    // to grow, and the store takes the document as play begins (committed with the next save), so
    // that saves in frames of play allocate nothing.
    void PrepareSavesDuringPlay();
    // The document a save during play would write now (empty without a record); the store and the
    // running game are left alone. The harnesses look at the document of every frame.
    std::string DocumentNow() const;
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
    // (the newest; the last kKeptAsideCopies also under CorruptKey() + "." + their date).
    std::string CorruptKey() const { return saveKeyString + ".corrupt"; }
    // The saved document's format version and checksum, written with it in one commit.
    std::string CheckKey() const { return saveKeyString + kCheckSuffix; }
    static constexpr std::size_t kKeptAsideCopies = 5;

    static constexpr int kTutorialCoinFloor = 20;
    static constexpr int kTutorialCoinTopUp = 25;

private:
    void Save(bool appMayClose);
    static constexpr const char* kCheckSuffix = ".check";
    // CheckKey() into its kept buffer: a save in play allocates nothing for it.
    void WriteCheckKey() {
        checkKey.assign(saveKeyString);
        checkKey += kCheckSuffix;
    }
    // Fills `saved` with the record as a save keeps it and writes its document into `document`;
    // both keep their buffers from the last call.
    void WriteDocumentNow(PlayerData& saved, std::string& document) const;
    void LoadStored(const std::string& stored, LastGoodCopy& lastGood);
    bool RestoreLastGood(LastGoodCopy& lastGood, const std::string& why);
    // Keeps text the loader could not take as it was, before the next save overwrites it.
    void KeepAside(const std::string& text);
    void StartNewPlayer();
    // A loaded location without witches left is the one just cleared.
    void CountEmptyLocationAsCleared();
    std::int64_t UtcNow() const;
    // Adds to `inventory` (the saved copy) what the player has gained but the game has not credited
    // yet: pickups on the ground or flying towards it, amounts gathering on the hero's stack.
    void AddUncreditedResources(PlayerInventory& inventory) const;

    // What a save writes, kept from one save to the next: saves during play come after burnings and
    // purchases, in frames of play, and reuse these buffers instead of allocating.
    PlayerData savedRecord;
    std::string savedDocument;
    std::string savedCheck;
    std::string checkKey;
    // The text of the last clean load and its time, until it is kept as the last good copy.
    std::optional<std::string> goodCopy;
    std::int64_t goodCopyLoadedAt = 0;
};
