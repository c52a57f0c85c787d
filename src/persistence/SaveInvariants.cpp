/*
 * Adds up where the witches of a player record are, to show that none was lost or counted twice.
 * Check compares the cages' running total with the places a caged witch can end up, while
 * WitchesAccounted gives one grand total to compare between two moments. CheckDocument parses
 * saved text first and then applies Check.
 */
#include "persistence/SaveInvariants.h"

#include "persistence/PlayerData.h"
#include "persistence/PlayerDataDocument.h"

std::vector<std::string> SaveInvariants::Check(const PlayerData& data) {
    std::vector<std::string> broken;
    int loaded = 0;
    int caged = 0;
    for (const PlayerCage& cage : data.PlayerWorld.PlayerCages()) {
        loaded += cage.TotalLoaded;
        caged += cage.CurrencyLoadedCount();
    }
    int placed = 0;
    int burned = 0;
    for (const PlayerFire& fire : data.PlayerWorld.PlayerFires()) {
        placed += fire.IsPlaced ? 1 : 0;
        burned += fire.TotalPlaced;
    }
    // For example, 5 loaded holds with 2 caged, 1 on a pillar and 2 burned.
    if (loaded != caged + placed + burned) {
        broken.push_back("witches put into cages (" + std::to_string(loaded) + ") != caged (" +
                         std::to_string(caged) + ") + on pillars (" + std::to_string(placed) +
                         ") + burned (" + std::to_string(burned) + ")");
    }
    return broken;
}

int SaveInvariants::WitchesAccounted(const PlayerData& data) {
    int witches = data.PlayerWorld.PlayerLevel.RemainingWitches;
    for (const InventoryItem& item : data.PlayerInventory.InventoryItems()) {
        // Whatever is neither coin nor torch counts as a witch, so a new non-witch resource type
        // must be excluded here too.
        if (item.ResourceType != ResourceType::Coin && item.ResourceType != ResourceType::Torch)
            witches += item.Count;
    }
    for (const PlayerCage& cage : data.PlayerWorld.PlayerCages())
        witches += cage.CurrencyLoadedCount();
    for (const PlayerFire& fire : data.PlayerWorld.PlayerFires())
        witches += (fire.IsPlaced ? 1 : 0) + fire.TotalPlaced;
    return witches;
}

std::vector<std::string> SaveInvariants::CheckDocument(std::string_view text) {
    PlayerData data;
    if (!PlayerDataDocument::Read(text, data)) return {"the document is not a readable player record"};
    return Check(data);
}
