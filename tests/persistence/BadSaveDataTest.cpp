#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PersistenceRig.h"
#include "persistence/PlayerDataDocument.h"

namespace {

using persistence_test::kPinnedNow;
using persistence_test::LogCapture;
using persistence_test::StorageRig;

// Text under the save key that is no JSON object: a new player starts, the text is kept aside.
TEST(BadSaveData, UnreadableTextStartsANewPlayerAndIsKeptAside) {
    const std::string texts[] = {"garbage",
                                 "[]",
                                 "42",
                                 "null",
                                 R"("text")",
                                 R"({"isMusicOn":)",
                                 " ",
                                 std::string("{\"a\":\"\xff\"}"),
                                 std::string(100000, '[')};
    for (const std::string& text : texts) {
        engine::PrefStore store;
        store.Set("publisher.consent", "granted");
        StorageRig r(store);
        store.Set(r.storage.saveKeyString, text);
        LogCapture log;
        r.storage.LoadPlayer();

        const std::string shown = text.substr(0, 20);
        ASSERT_TRUE(r.storage.ConcretePlayerData.has_value()) << shown;
        EXPECT_TRUE(log.Contains("not a JSON object", engine::LogLevel::Error)) << shown;
        // Treated as a first start: store cleared, then the unreadable text written back aside.
        EXPECT_EQ(store.Get("publisher.consent"), "") << shown;
        EXPECT_EQ(store.Get("_playerSave_template.corrupt"), text) << shown;
        EXPECT_EQ(r.Saved(), "") << shown;
        EXPECT_EQ(r.Record().PlayerWorld.PlayerLevel.RemainingWitches, 7) << shown;
        EXPECT_EQ(r.Record().DateLastRateTry.value, kPinnedNow) << shown;

        r.storage.SavePlayer();
        PlayerData saved;
        EXPECT_TRUE(PlayerDataDocument::Read(r.Saved(), saved)) << shown;
        EXPECT_EQ(store.Get("_playerSave_template.corrupt"), text) << shown;
    }
}

// A readable document with some bad fields: those keep their new-record values, the log names the
// key, and everything else still loads.
TEST(BadSaveData, BadFieldsKeepNewRecordValuesAndTheRestLoads) {
    struct Case {
        const char* name;
        std::string document;
        const char* loggedKey;
        std::function<void(const PlayerData&)> check;
    };
    const auto world = [](const std::string& inner) {
        return R"({"isSoundOn":false,"<PlayerWorld>k__BackingField":{)" + inner + "}}";
    };
    const Case cases[] = {
        {"bool as text", R"({"isMusicOn":"yes","isSoundOn":false})", "isMusicOn",
         [](const PlayerData& d) { EXPECT_TRUE(d.IsMusicOn); }},
        {"bool as number", R"({"isVibrationOn":0,"isSoundOn":false})", "isVibrationOn",
         [](const PlayerData& d) { EXPECT_TRUE(d.IsVibrationOn); }},
        {"fraction for an integer", R"({"rateTries":1.5,"isSoundOn":false})", "rateTries",
         [](const PlayerData& d) { EXPECT_EQ(d.RateTries, 0); }},
        {"integer too large", R"({"rateTries":3000000000,"isSoundOn":false})", "rateTries",
         [](const PlayerData& d) { EXPECT_EQ(d.RateTries, 0); }},
        {"date value as text", R"({"dateLastRateTry":{"value":"soon"},"isSoundOn":false})",
         "dateLastRateTry.value",
         [](const PlayerData& d) { EXPECT_EQ(d.DateLastRateTry.value, kPinnedNow); }},
        {"date value beyond 64 bits",
         R"({"timeLastSession":{"value":18446744073709551615},"isSoundOn":false})", "timeLastSession.value",
         [](const PlayerData& d) { EXPECT_EQ(d.TimeLastSession.value, 0); }},
        {"date as number", R"({"dateLastRateTry":5,"isSoundOn":false})", "dateLastRateTry",
         [](const PlayerData& d) { EXPECT_EQ(d.DateLastRateTry.value, kPinnedNow); }},
        {"world as array", R"({"<PlayerWorld>k__BackingField":[],"isSoundOn":false})",
         "<PlayerWorld>k__BackingField",
         [](const PlayerData& d) { EXPECT_EQ(d.PlayerWorld.PlayerLevel.WorldType, WorldType::Tutorial); }},
        {"world type out of range",
         world(
             R"("<PlayerLevel>k__BackingField":{"<WorldType>k__BackingField":9,"<WorldLevel>k__BackingField":4})"),
         "<PlayerLevel>k__BackingField.<WorldType>k__BackingField",
         [](const PlayerData& d) {
             EXPECT_EQ(d.PlayerWorld.PlayerLevel.WorldType, WorldType::Tutorial);
             EXPECT_EQ(d.PlayerWorld.PlayerLevel.WorldLevel, 4);
         }},
        {"negative world type", world(R"("<PlayerLevel>k__BackingField":{"<WorldType>k__BackingField":-1})"),
         "<WorldType>k__BackingField",
         [](const PlayerData& d) { EXPECT_EQ(d.PlayerWorld.PlayerLevel.WorldType, WorldType::Tutorial); }},
        {"cages as object", world(R"("playerCages":{},"<IsUsedTeleportToWitches>k__BackingField":true)"),
         "playerCages",
         [](const PlayerData& d) {
             EXPECT_TRUE(d.PlayerWorld.PlayerCages().empty());
             EXPECT_TRUE(d.PlayerWorld.IsUsedTeleportToWitches);
         }},
        {"fire witch type out of range",
         world(
             R"("playerFires":[{"<ID>k__BackingField":2,"<IsPlaced>k__BackingField":true,"<WitchType>k__BackingField":6}])"),
         "playerFires[0].<WitchType>k__BackingField",
         [](const PlayerData& d) {
             ASSERT_EQ(d.PlayerWorld.PlayerFires().size(), 1u);
             EXPECT_EQ(d.PlayerWorld.PlayerFires()[0].ID, 2);
             EXPECT_TRUE(d.PlayerWorld.PlayerFires()[0].IsPlaced);
             EXPECT_EQ(d.PlayerWorld.PlayerFires()[0].WitchType, ResourceType::Coin);
         }},
        {"cage count as text",
         world(
             R"("playerCages":[{"<CageID>k__BackingField":1,"<TotalLoaded>k__BackingField":"3","<CagePrisoners>k__BackingField":[{"<ResourceType>k__BackingField":1,"<Count>k__BackingField":2}]}])"),
         "playerCages[0].<TotalLoaded>k__BackingField",
         [](const PlayerData& d) {
             ASSERT_EQ(d.PlayerWorld.PlayerCages().size(), 1u);
             EXPECT_EQ(d.PlayerWorld.PlayerCages()[0].TotalLoaded, 0);
             EXPECT_EQ(d.PlayerWorld.PlayerCages()[0].CurrencyLoadedCount(), 2);
         }},
    };
    for (const Case& c : cases) {
        engine::PrefStore store;
        store.Set("publisher.consent", "granted");
        StorageRig r(store);
        store.Set(r.storage.saveKeyString, c.document);
        LogCapture log;
        r.storage.LoadPlayer();
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(r.storage.ConcretePlayerData.has_value());
        EXPECT_TRUE(log.Contains(c.loggedKey)) << "log names the key";
        c.check(r.Record());
        // The good part of the same document loaded, and it was no first start.
        EXPECT_FALSE(r.Record().IsSoundOn);
        EXPECT_EQ(store.Get("publisher.consent"), "granted");
        EXPECT_EQ(store.Get("_playerSave_template.corrupt"), "");
    }
}

// List entries whose kind cannot be read are left out instead of being merged into another kind.
TEST(BadSaveData, EntriesOfUnknownKindAreSkipped) {
    const std::string document =
        R"({"playerInventory":{"inventoryItems":[)"
        R"({"<ResourceType>k__BackingField":7,"<Count>k__BackingField":500,"<Total>k__BackingField":500},)"
        R"(5,)"
        R"({"<ResourceType>k__BackingField":0,"<Count>k__BackingField":12,"<Total>k__BackingField":30}]},)"
        R"("<PlayerPropertiesValues>k__BackingField":{"playerPropertyValues":[)"
        R"({"<PlayerPropertyType>k__BackingField":4,"<Level>k__BackingField":9},)"
        R"({"<PlayerPropertyType>k__BackingField":1,"<Level>k__BackingField":3}]},)"
        R"("<PlayerWorld>k__BackingField":{"playerZones":[)"
        R"({"<ZoneID>k__BackingField":1,"<ZoneType>k__BackingField":2,"<Purchased>k__BackingField":true},)"
        R"({"<ZoneID>k__BackingField":1,"<ZoneType>k__BackingField":0,"<Collected>k__BackingField":15}],)"
        R"("playerCages":[{"<CageID>k__BackingField":0,"<CagePrisoners>k__BackingField":[)"
        R"({"<ResourceType>k__BackingField":"wolf","<Count>k__BackingField":4},)"
        R"({"<ResourceType>k__BackingField":4,"<Count>k__BackingField":1}]}]}})";
    PlayerData data;
    LogCapture log;
    ASSERT_TRUE(PlayerDataDocument::Read(document, data));

    ASSERT_EQ(data.PlayerInventory.InventoryItems().size(), 1u);
    EXPECT_EQ(data.PlayerInventory.GetResourceCount(ResourceType::Coin), 12);
    EXPECT_TRUE(log.Contains("playerInventory.inventoryItems[0].<ResourceType>k__BackingField holds 7"));
    EXPECT_TRUE(log.Contains("playerInventory.inventoryItems[1] is not an object"));

    EXPECT_EQ(data.PlayerPropertiesValues.GetPropertyLevel(PlayerPropertyType::AttackForce), 3);
    EXPECT_EQ(data.PlayerPropertiesValues.GetPropertyLevel(PlayerPropertyType::RopeDistance), 1);
    EXPECT_EQ(data.PlayerPropertiesValues.PlayerPropertyValues().size(), 4u);
    EXPECT_TRUE(log.Contains("playerPropertyValues[0].<PlayerPropertyType>k__BackingField holds 4"));

    ASSERT_EQ(data.PlayerWorld.PlayerZones().size(), 1u);
    EXPECT_EQ(data.PlayerWorld.PlayerZones()[0].ZoneType, ZoneType::Cage);
    EXPECT_EQ(data.PlayerWorld.PlayerZones()[0].Collected, 15);

    const PlayerCage& cage = data.PlayerWorld.PlayerCages()[0];
    ASSERT_EQ(cage.CagePrisoners.size(), 1u);
    EXPECT_EQ(cage.CagePrisoners[0].ResourceType, ResourceType::Witch_Wolf);
    EXPECT_TRUE(
        log.Contains("<CagePrisoners>k__BackingField[0].<ResourceType>k__BackingField is not an integer; the "
                     "entry is skipped"));
}

}  // namespace
