/*
 * Adds up the witches in a player record and compares the totals. Check sets the number ever
 * loaded into cages against where those witches are now, while WitchesAccounted totals the witches
 * themselves, wherever they are. CheckDocument parses saved text into a temporary record and hands
 * it to Check.
 */
#include "persistence/SaveInvariants.h"

#include "persistence/PlayerData.h"
#include "persistence/PlayerDataDocument.h"

std::vector<std::string> SaveInvariants::Check(const PlayerData& data) {
    std::vector<std::string> broken;
    // 64-bit sums: a damaged document may hold counts whose int sum would overflow.
    std::int64_t loaded = 0;
    std::int64_t caged = 0;
    for (const PlayerCage& cage : data.PlayerWorld.PlayerCages()) {
        loaded += cage.TotalLoaded;
        for (const CagePrisoners& kind : cage.CagePrisoners)
            caged += kind.Count;
    }
    std::int64_t placed = 0;
    std::int64_t burned = 0;
    for (const PlayerFire& fire : data.PlayerWorld.PlayerFires()) {
        placed += fire.IsPlaced ? 1 : 0;
        burned += fire.TotalPlaced;
    }
    // With 5 loaded, 3 still caged, 1 on a pillar and 1 burned, 5 = 3 + 1 + 1 holds; had the
    // pillar's witch been dropped, 5 != 4 would be reported.
    if (loaded != caged + placed + burned) {
        broken.push_back("witches put into cages (" + std::to_string(loaded) + ") != caged (" +
                         std::to_string(caged) + ") + on pillars (" + std::to_string(placed) +
                         ") + burned (" + std::to_string(burned) + ")");
    }
    return broken;
}

// TotalLoaded stays out of this sum, since those witches are already counted in their cage or at
// their pillar.
std::int64_t SaveInvariants::WitchesAccounted(const PlayerData& data) {
    std::int64_t witches = data.PlayerWorld.PlayerLevel.RemainingWitches;
    for (const InventoryItem& item : data.PlayerInventory.InventoryItems()) {
        // Every resource type except these two counts as a witch, so a new type that is not one
        // must be excluded here as well.
        if (item.ResourceType != ResourceType::Coin && item.ResourceType != ResourceType::Torch)
            witches += item.Count;
    }
    for (const PlayerCage& cage : data.PlayerWorld.PlayerCages()) {
        for (const CagePrisoners& kind : cage.CagePrisoners)
            witches += kind.Count;
    }
    for (const PlayerFire& fire : data.PlayerWorld.PlayerFires())
        witches += (fire.IsPlaced ? 1 : 0) + fire.TotalPlaced;
    return witches;
}

std::vector<std::string> SaveInvariants::CheckDocument(std::string_view text) {
    PlayerData data;
    // A failed read returns before Check, so a partly filled record is never summed.
    if (!PlayerDataDocument::Read(text, data)) return {"the document is not a readable player record"};
    return Check(data);
}
