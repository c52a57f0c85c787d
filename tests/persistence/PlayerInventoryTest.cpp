/*
 * Exercises the player's item counts, property levels and the sums made from them, on records
 * built in memory without a store. An inventory keeps two numbers per kind, what is held now and
 * what was ever gained, and the tests follow both through adds and drops. Vibration passes through
 * process-wide state, the CanVibration switch and the haptics backend, so the test that uses it
 * sets both before adding and detaches its backend afterwards. The last test pushes counts to one
 * billion per kind, where adding four kinds no longer fits an int.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PersistenceRig.h"
#include "effects/VibrationController.h"
#include "engine/platform/Haptics.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerInventory.h"
#include "persistence/PlayerPropertiesValues.h"
#include "persistence/SaveInvariants.h"

#include <limits>

namespace {

// Plain copy of one inventory entry with a defaulted comparison, so that whole lists can be
// compared in a single expectation.
struct Item {
    ResourceType type;
    int count;
    int total;
    bool operator==(const Item&) const = default;
};

// Keeps the inventory's own order, so the comparisons also pin that kinds stay listed in the order
// they were first gained: Coin before Witch_Deer below.
std::vector<Item> Items(const PlayerInventory& inventory) {
    std::vector<Item> items;
    for (const InventoryItem& item : inventory.InventoryItems())
        items.push_back({item.ResourceType, item.Count, item.Total});
    return items;
}

TEST(PlayerInventory, AddAndDropKeepTheItemAndItsTotal) {
    PlayerInventory inventory;
    inventory.AddResource(ResourceType::Coin, 5);
    EXPECT_EQ(Items(inventory), (std::vector<Item>{{ResourceType::Coin, 5, 5}}));
    inventory.AddResource(ResourceType::Coin, 3);
    inventory.AddResource(ResourceType::Witch_Deer, 1);
    EXPECT_EQ(Items(inventory),
              (std::vector<Item>{{ResourceType::Coin, 8, 8}, {ResourceType::Witch_Deer, 1, 1}}));
    // Asking for more than is held still succeeds: 8 coins minus 10 stops at 0 instead of going to
    // -2, and the total stays 8. The emptied entry remains in the list, which is why the kind
    // still counts as having been in the inventory.
    EXPECT_TRUE(inventory.DropResource(ResourceType::Coin, 10));
    EXPECT_EQ(Items(inventory),
              (std::vector<Item>{{ResourceType::Coin, 0, 8}, {ResourceType::Witch_Deer, 1, 1}}));
    EXPECT_TRUE(inventory.WasResourceInInventory(ResourceType::Coin));
    // A kind never gained cannot be paid with.
    EXPECT_FALSE(inventory.DropResource(ResourceType::Torch, 1));
    EXPECT_FALSE(inventory.WasResourceInInventory(ResourceType::Torch));
    EXPECT_EQ(inventory.GetResourceCount(ResourceType::Torch), 0);
    inventory.Clear();
    EXPECT_TRUE(inventory.InventoryItems().empty());
}

TEST(PlayerInventory, LookupsOverLists) {
    PlayerInventory inventory;
    inventory.AddResource(ResourceType::Witch_Wolf, 2);
    // Leaves the wolf entry in place with a count of 0, so the lookups below meet a kind that is
    // known but used up.
    inventory.DropResource(ResourceType::Witch_Wolf, 2);
    inventory.AddResource(ResourceType::Witch_Deer, 2);
    inventory.AddResource(ResourceType::Witch_Demon, 4);

    const ResourceType wolfThenDeer[] = {ResourceType::Witch_Wolf, ResourceType::Witch_Deer};
    // The first kind in the caller's order that has something left wins: wolf is at 0, so deer is
    // taken.
    EXPECT_EQ(inventory.GetDropResourceType(wolfThenDeer), ResourceType::Witch_Deer);
    const ResourceType wolfAndWizard[] = {ResourceType::Witch_Wolf, ResourceType::Witch_Wizard};
    // With nothing left of the kinds asked for, the answer falls back to Coin, although this
    // inventory holds no coins. A caller cannot read Coin as proof that something was found.
    EXPECT_EQ(inventory.GetDropResourceType(wolfAndWizard), ResourceType::Coin);

    const ResourceType deerTwice[] = {ResourceType::Witch_Deer, ResourceType::Witch_Deer,
                                      ResourceType::Witch_Demon};
    // A kind named twice counts once: 2 deer + 4 demons = 6, not 8.
    EXPECT_EQ(inventory.GetResourceCountByTypes(deerTwice), 6);
    EXPECT_EQ(inventory.GetResourceCountByTypes(wolfAndWizard), 0);
    EXPECT_EQ(inventory.GetResourceCountByTypes({}), 0);
}

TEST(PlayerInventory, EveryAddAsksForAShortVibrationWhenVibrationIsOn) {
    std::vector<std::int64_t> requests;
    engine::Haptics::SetBackend([&](std::int64_t ms) { requests.push_back(ms); });
    PlayerInventory inventory;
    VibrationController::CanVibration = true;
    inventory.AddResource(ResourceType::Coin, 5);
    inventory.AddResource(ResourceType::Coin, 1);
    inventory.DropResource(ResourceType::Coin, 1);
    VibrationController::CanVibration = false;
    inventory.AddResource(ResourceType::Torch, 1);
    // The backend lambda holds a reference to the local list of requests, so it has to be detached
    // before the test returns. The two requests expected are the two coin adds; the drop and the
    // add with vibration off ask for nothing.
    engine::Haptics::SetBackend({});
    EXPECT_EQ(requests, (std::vector<std::int64_t>{15, 15}));
}

TEST(PlayerPropertiesValues, NewListHasEveryPropertyAtLevelOne) {
    PlayerPropertiesValues properties;
    ASSERT_EQ(properties.PlayerPropertyValues().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(properties.PlayerPropertyValues()[i].PlayerPropertyType,
                  static_cast<PlayerPropertyType>(i));
        EXPECT_EQ(properties.GetPropertyLevel(static_cast<PlayerPropertyType>(i)), 1);
    }
    // The level is set, not added to: from 1 it becomes 3, not 4.
    properties.UpgradeProperty(PlayerPropertyType::CapacityBag, 3);
    EXPECT_EQ(properties.GetPropertyLevel(PlayerPropertyType::CapacityBag), 3);
    EXPECT_EQ(properties.GetPropertyLevel(PlayerPropertyType::RopeDistance), 1);
    EXPECT_EQ(properties.GetPropertyLevel(PlayerPropertyType::AttackForce), 1);
    EXPECT_EQ(properties.GetPropertyLevel(PlayerPropertyType::FirePerson), 1);

    // A type outside the enumeration is no crash: it is logged and answers level 1.
    persistence_test::LogCapture log;
    EXPECT_EQ(properties.GetPropertyLevel(static_cast<PlayerPropertyType>(9)), 1);
    EXPECT_TRUE(log.Contains("property type 9", engine::LogLevel::Error));
}

}  // namespace

// Counts at the top of what the loader accepts: every sum the game makes of them still fits.
TEST(CountSums, SumsOfTheLargestLoadedCountsDoNotOverflow) {
    // Two such counts still fit an int (2e9 against 2147483647), three do not, so a sum over the
    // four kinds must be widened or capped.
    constexpr int kTop = 1'000'000'000;
    const ResourceType witches[] = {ResourceType::Witch_Deer, ResourceType::Witch_Demon,
                                    ResourceType::Witch_Wizard, ResourceType::Witch_Wolf};
    PlayerData data;
    PlayerCage& cage = data.PlayerWorld.GetCageData(0);
    for (ResourceType kind : witches) {
        data.PlayerInventory.AddResourceSilently(kind, kTop);
        // Written straight into the entry, which leaves TotalLoaded alone; it is set separately
        // below.
        cage.GetCagePrisoners(kind).Count = kTop;
    }
    cage.TotalLoaded = kTop;
    data.PlayerWorld.PlayerLevel.RemainingWitches = 0;
    struct Case {
        const char* name;
        std::int64_t got;
        std::int64_t expected;
    };
    // The int sums stop at the largest int instead of wrapping round from 4e9. The 64-bit sum is
    // exact: 4e9 carried + 4e9 caged + 0 remaining = 8e9, and the LL suffix makes the expected
    // value a 64-bit product too.
    const Case cases[] = {
        {"inventory witches", data.PlayerInventory.GetResourceCountByTypes(witches),
         std::numeric_limits<int>::max()},
        {"cage prisoners", cage.CurrencyLoadedCount(), std::numeric_limits<int>::max()},
        {"witches accounted", SaveInvariants::WitchesAccounted(data), 8LL * kTop},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.name;
    EXPECT_EQ(SaveInvariants::Check(data).size(), 1u) << "4e9 caged against 1e9 loaded is one broken sum";
}
