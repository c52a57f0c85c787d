#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "hub/BurningPillar.h"
#include "hub/Cage.h"
#include "hub/Zone.h"
#include "hub/ZoneSet.h"
#include "hub/ZonesController.h"
#include "journeys/HuntJourney.h"
#include "persistence/PlayerFire.h"
#include "persistence/PlayerZone.h"

namespace {

// A document saved by the game before its hub and balance grew: 25 minutes of autoplay, world level
// 7 on Level_02, three cage zones and two fire zones owned, pillars 0 and 1 burned 33 and 17 times.
std::string SavedBeforeTheHubGrew() {
    const std::filesystem::path file =
        std::filesystem::path(__FILE__).parent_path() / "saves" / "world-level-7.json";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string document = text.str();
    while (!document.empty() && (document.back() == '\n' || document.back() == '\r')) document.pop_back();
    return document;
}

struct OldSave : HuntJourney {
    void SetUp() override {
        const std::string document = SavedBeforeTheHubGrew();
        ASSERT_FALSE(document.empty());
        {
            engine::PrefStore store(dir.Path());
            store.Set("_playerSave_template", document);
            ASSERT_TRUE(store.Flush());
        }
        Open();
    }
    const Zone* HubZone(ZoneType type, int id) {
        for (const ZoneSet& chain : Registry().ZonesController->zones) {
            for (const Zone* zone : chain.Zones) {
                if (zone->ZoneType == type && zone->ID == id) return zone;
            }
        }
        return nullptr;
    }
};

// The old records keep meaning what they meant: the same zones owned, the same pillars at their
// levels, the same place in the world; the zones added since are for sale or locked, never owned.
// Then the game plays on from there.
TEST_F(OldSave, LoadsWithItsRecordsMeaningWhatTheyMeantAndPlaysOn) {
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    EXPECT_EQ(Level().WorldType, WorldType::Level_02);
    EXPECT_EQ(Level().WorldLevel, 7);
    EXPECT_EQ(Record().PlayerInventory.GetResourceCount(ResourceType::Coin), 1205);
    EXPECT_EQ(Record().PlayerPropertiesValues.GetPropertyLevel(PlayerPropertyType::AttackForce), 8);
    EXPECT_EQ(Record().PlayerPropertiesValues.GetPropertyLevel(PlayerPropertyType::FirePerson), 3);
    EXPECT_EQ(Record().PlayerWorld.GetFireData(0).Level, 34);
    EXPECT_EQ(Record().PlayerWorld.GetFireData(1).Level, 18);

    struct Owned {
        ZoneType type;
        int id;
        bool owned;
    };
    for (const Owned& o : {Owned{ZoneType::Cage, 0, true}, Owned{ZoneType::Cage, 1, true},
                           Owned{ZoneType::Cage, 2, true}, Owned{ZoneType::Cage, 3, false}, Owned{ZoneType::Cage, 4, false},
                           Owned{ZoneType::Cage, 5, false}, Owned{ZoneType::Fire, 0, true},
                           Owned{ZoneType::Fire, 1, true}, Owned{ZoneType::Fire, 2, false},
                           Owned{ZoneType::Fire, 5, false}}) {
        const Zone* zone = HubZone(o.type, o.id);
        ASSERT_NE(zone, nullptr) << static_cast<int>(o.type) << " " << o.id;
        ASSERT_NE(zone->PlayerZoneData(), nullptr);
        EXPECT_EQ(zone->PlayerZoneData()->Purchased, o.owned) << static_cast<int>(o.type) << " " << o.id;
        EXPECT_EQ(zone->container->ActiveSelf(), o.owned) << static_cast<int>(o.type) << " " << o.id;
    }
    EXPECT_EQ(Registry().LocationController->LocationPillars().size(), 2u);

    const int coinsEarned = [&] {
        for (const InventoryItem& item : Record().PlayerInventory.InventoryItems()) {
            if (item.ResourceType == ResourceType::Coin) return item.Total;
        }
        return 0;
    }();
    StartPilot();
    Run(900.0);
    EXPECT_GT(Level().WorldLevel, 7) << "the hunt goes on";
    EXPECT_GT(Record().PlayerWorld.GetFireData(0).Level + Record().PlayerWorld.GetFireData(1).Level, 34 + 18)
        << "the old pillars burn on";
    int coinsNow = 0;
    for (const InventoryItem& item : Record().PlayerInventory.InventoryItems()) {
        if (item.ResourceType == ResourceType::Coin) coinsNow = item.Total;
    }
    EXPECT_GT(coinsNow, coinsEarned);
}

}  // namespace
