/*
 * Feeds damaged, odd and oversized save texts to the loading of player data and pins down what
 * survives. Text that is refused as a whole starts a new player, a bad field inside a readable
 * document falls back or is clamped on its own, and a list entry of unreadable kind is dropped.
 * Tests of the full load put the text into the preference store under the save key, call
 * LoadPlayer and then look at the record, the log and the copy kept aside. The others hand text
 * straight to PlayerDataDocument::Read, which needs no store.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PersistenceRig.h"
#include "persistence/DocumentLimits.h"
#include "persistence/PlayerDataDocument.h"

namespace {

using persistence_test::kPinnedNow;
using persistence_test::LogCapture;
using persistence_test::StorageRig;

// Joins the same piece of text end to end; zero times gives an empty string. The count must not be
// negative, since it is cast to an unsigned size for the reserve. Reserving up front avoids
// repeated growth for the very long texts built here.
std::string Repeat(std::string_view part, int times) {
    std::string text;
    text.reserve(part.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

// Each filler key ends in a comma, so the closing isMusicOn member is what makes the object well
// formed. WideObject(2) gives {"k0":0,"k1":0,"isMusicOn":false}, one member more than asked for.
std::string WideObject(int keys) {
    std::string text = "{";
    for (int i = 0; i < keys; ++i)
        text += "\"k" + std::to_string(i) + "\":0,";
    return text + R"("isMusicOn":false})";
}

// Text under the save key that is no JSON object: a new player starts, the text is kept aside.
TEST(BadSaveData, UnreadableTextStartsANewPlayerAndIsKeptAside) {
    // Not all of these are broken JSON. Some parse but are no object, such as 42 or null. The wide
    // object, the array of 20001 zeros and the padding of 2097152 characters are well formed and
    // are refused for their size. The byte \xff can never occur in valid UTF-8.
    const std::string texts[] = {
        "garbage", "[]", "42", "null", R"("text")", R"({"isMusicOn":)", " ", std::string("{\"a\":\"\xff\"}"),
        std::string(100000, '['),
        // Nested far beyond any save, then more keys.
        R"({"a":)" + Repeat(R"({"a":)", 87000) + "1" + std::string(87001, '}') + R"(,"isMusicOn":false})",
        WideObject(300000), R"({"playerCages":[)" + Repeat("0,", 20000) + "0]}",
        R"({"isMusicOn":false,"pad":")" + std::string(2 << 20, 'x') + R"("})",
        // JSON objects, but none of the save's keys: read as records they would be a new player.
        R"({"save":{"isMusicOn":false,"rateTries":2}})", R"({"ismusicon":false,"ratetries":2})"};
    for (const std::string& text : texts) {
        engine::PrefStore store;
        // An unrelated key, set before the load, shows afterwards whether the store was cleared.
        store.Set("publisher.consent", "granted");
        StorageRig r(store);
        store.Set(r.storage.saveKeyString, text);
        // Capturing starts after the rig is set up, so the lines checked below come from the load.
        LogCapture log;
        r.storage.LoadPlayer();

        // Some texts run to megabytes, so only the first 20 characters label a failure.
        const std::string shown = text.substr(0, 20);
        ASSERT_TRUE(r.storage.ConcretePlayerData.has_value()) << shown;
        EXPECT_TRUE(log.Contains("not a JSON object", engine::LogLevel::Error)) << shown;
        // Treated as a first start: store cleared, then the unreadable text written back aside.
        EXPECT_EQ(store.Get("publisher.consent"), "") << shown;
        EXPECT_EQ(store.Get("_playerSave_template.corrupt"), text) << shown;
        // The load alone writes no new save; the save key stays empty until SavePlayer is called.
        EXPECT_EQ(r.Saved(), "") << shown;
        EXPECT_EQ(r.Record().PlayerWorld.PlayerLevel.RemainingWitches, 7) << shown;
        EXPECT_EQ(r.Record().DateLastRateTry.value, kPinnedNow) << shown;

        // The first save must produce a readable document under the save key without touching the
        // copy kept aside, which is the only remaining trace of the player's old text.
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
        // One damaged document with its expected outcome. The check looks only at the damaged
        // field and its neighbours, because what holds for every case is tested in the loop below.
        // The logged key is matched as a part of the log text, so it may be the end of a longer
        // path or include the refused value.
        const char* name;
        std::string document;
        const char* loggedKey;
        std::function<void(const PlayerData&)> check;
    };
    // Wraps bare members, passed without their own braces, into a world object. The isSoundOn
    // member beside it is the sound part of the document that the loop expects to find loaded.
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
             // Only the field out of range falls back. The level 4 stored in the same object is
             // kept, so a bad member does not discard its parent.
             EXPECT_EQ(d.PlayerWorld.PlayerLevel.WorldType, WorldType::Tutorial);
             EXPECT_EQ(d.PlayerWorld.PlayerLevel.WorldLevel, 4);
         }},
        {"negative world type", world(R"("<PlayerLevel>k__BackingField":{"<WorldType>k__BackingField":-1})"),
         "<WorldType>k__BackingField",
         [](const PlayerData& d) { EXPECT_EQ(d.PlayerWorld.PlayerLevel.WorldType, WorldType::Tutorial); }},
        {"cages as object", world(R"("playerCages":{},"<IsUsedTeleportToWitches>k__BackingField":true)"),
         "playerCages",
         [](const PlayerData& d) {
             // An object where a list belongs gives an empty list, and the member that follows it
             // is still read.
             EXPECT_TRUE(d.PlayerWorld.PlayerCages().empty());
             EXPECT_TRUE(d.PlayerWorld.IsUsedTeleportToWitches);
         }},
        {"fire witch type out of range",
         world(
             R"("playerFires":[{"<ID>k__BackingField":2,"<IsPlaced>k__BackingField":true,"<WitchType>k__BackingField":6}])"),
         "playerFires[0].<WitchType>k__BackingField",
         [](const PlayerData& d) {
             // The fire itself stays in the list with its ID and placement, and only its witch
             // type falls back to Coin. This differs from entries whose kind decides what they
             // are, which are skipped altogether.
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
             // The text "3" is not converted to a number, so the total stays 0, while the prisoner
             // count of 2 in the same cage is still read.
             EXPECT_EQ(d.PlayerWorld.PlayerCages()[0].TotalLoaded, 0);
             EXPECT_EQ(d.PlayerWorld.PlayerCages()[0].CurrencyLoadedCount(), 2);
         }},
        {"negative coins",
         R"({"isSoundOn":false,"playerInventory":{"inventoryItems":[{"<ResourceType>k__BackingField":0,"<Count>k__BackingField":-100,"<Total>k__BackingField":-2147483648}]}})",
         "inventoryItems[0].<Count>k__BackingField holds -100",
         [](const PlayerData& d) {
             ASSERT_EQ(d.PlayerInventory.InventoryItems().size(), 1u);
             // Amounts below zero are raised to 0, even the lowest int value, and the item itself
             // stays in the inventory.
             EXPECT_EQ(d.PlayerInventory.InventoryItems()[0].Count, 0);
             EXPECT_EQ(d.PlayerInventory.InventoryItems()[0].Total, 0);
         }},
        {"world level at the top of int",
         world(
             R"("<PlayerLevel>k__BackingField":{"<WorldLevel>k__BackingField":2147483647,"<RemainingWitches>k__BackingField":2000000000})"),
         "<WorldLevel>k__BackingField holds 2147483647",
         [](const PlayerData& d) {
             // Huge values are cut to an upper bound instead of being reset: 2147483647 becomes
             // 1000000 and 2000000000 witches become 100. The lower level also leaves room to
             // count up, which the top of int would not.
             EXPECT_EQ(d.PlayerWorld.PlayerLevel.WorldLevel, 1'000'000);
             EXPECT_EQ(d.PlayerWorld.PlayerLevel.RemainingWitches, 100);
         }},
        {"world level zero and negative witches",
         world(
             R"("<PlayerLevel>k__BackingField":{"<WorldLevel>k__BackingField":0,"<RemainingWitches>k__BackingField":-3})"),
         "<RemainingWitches>k__BackingField holds -3",
         [](const PlayerData& d) {
             // Clamped to level 1 with no witches left, the location counts as cleared.
             EXPECT_EQ(d.PlayerWorld.PlayerLevel.WorldLevel, 2);
             // Moving on to level 2 also brings a new set of witches, so the count is 8 and not
             // the clamped 0.
             EXPECT_EQ(d.PlayerWorld.PlayerLevel.RemainingWitches, 8);
         }},
        {"property level below one",
         R"({"isSoundOn":false,"<PlayerPropertiesValues>k__BackingField":{"playerPropertyValues":[{"<PlayerPropertyType>k__BackingField":2,"<Level>k__BackingField":-5}]}})",
         "<Level>k__BackingField holds -5",
         [](const PlayerData& d) {
             // Levels have a floor of 1, so -5 becomes 1 and not 0.
             EXPECT_EQ(d.PlayerPropertiesValues.GetPropertyLevel(PlayerPropertyType::CapacityBag), 1);
         }},
        {"negative hub counts",
         world(
             R"("playerZones":[{"<ZoneID>k__BackingField":1,"<ZoneType>k__BackingField":0,"<Collected>k__BackingField":-7}],"playerFires":[{"<ID>k__BackingField":0,"<Level>k__BackingField":0,"<TotalPlaced>k__BackingField":-1}],"playerCages":[{"<CageID>k__BackingField":0,"<TotalLoaded>k__BackingField":-4,"<CagePrisoners>k__BackingField":[{"<ResourceType>k__BackingField":1,"<Count>k__BackingField":-2}]}])"),
         "playerZones[0].<Collected>k__BackingField holds -7",
         [](const PlayerData& d) {
             // The counts are raised to 0 but the fire's level to 1, since levels start at one.
             // All three lists are repaired in a single load, though the log is checked only for
             // the zone.
             EXPECT_EQ(d.PlayerWorld.PlayerZones()[0].Collected, 0);
             EXPECT_EQ(d.PlayerWorld.PlayerFires()[0].Level, 1);
             EXPECT_EQ(d.PlayerWorld.PlayerFires()[0].TotalPlaced, 0);
             EXPECT_EQ(d.PlayerWorld.PlayerCages()[0].TotalLoaded, 0);
             EXPECT_EQ(d.PlayerWorld.PlayerCages()[0].CagePrisoners[0].Count, 0);
         }},
    };
    // Each case gets its own store and rig, so neither a kept copy nor a repaired record can carry
    // over into the next one.
    for (const Case& c : cases) {
        engine::PrefStore store;
        store.Set("publisher.consent", "granted");
        StorageRig r(store);
        store.Set(r.storage.saveKeyString, c.document);
        LogCapture log;
        r.storage.LoadPlayer();
        // The trace adds the case name to every failure below, including those raised inside the
        // check functions.
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(r.storage.ConcretePlayerData.has_value());
        EXPECT_TRUE(log.Contains(c.loggedKey)) << "log names the key";
        c.check(r.Record());
        // The good part of the same document loaded, and it was no first start.
        EXPECT_FALSE(r.Record().IsSoundOn);
        // The unrelated key is still there, so the store was not cleared as it is for unreadable
        // text.
        EXPECT_EQ(store.Get("publisher.consent"), "granted");
        // Whatever was repaired, the original text is kept before the next save replaces it.
        EXPECT_EQ(store.Get("_playerSave_template.corrupt"), c.document);
    }
}

// List entries whose kind cannot be read are left out instead of being merged into another kind.
TEST(BadSaveData, EntriesOfUnknownKindAreSkipped) {
    // Each list mixes entries of unreadable kind with one good entry that comes last, so a reader
    // that stopped at the first bad entry would lose the good one.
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
    // Skipped entries do not make the document unreadable: the read as a whole still succeeds.
    ASSERT_TRUE(PlayerDataDocument::Read(document, data));

    ASSERT_EQ(data.PlayerInventory.InventoryItems().size(), 1u);
    // The 500 of unknown kind 7 must not end up as coins, which would give 512 here.
    EXPECT_EQ(data.PlayerInventory.GetResourceCount(ResourceType::Coin), 12);
    // The index in the message is the position in the document, not in the loaded list. The coin
    // entry is number 2 in the text but number 0 after loading.
    EXPECT_TRUE(log.Contains("playerInventory.inventoryItems[0].<ResourceType>k__BackingField holds 7"));
    EXPECT_TRUE(log.Contains("playerInventory.inventoryItems[1] is not an object"));

    EXPECT_EQ(data.PlayerPropertiesValues.GetPropertyLevel(PlayerPropertyType::AttackForce), 3);
    // The level 9 stored for the unknown kind 4 must not land on another property, so this one
    // still has level 1.
    EXPECT_EQ(data.PlayerPropertiesValues.GetPropertyLevel(PlayerPropertyType::RopeDistance), 1);
    EXPECT_EQ(data.PlayerPropertiesValues.PlayerPropertyValues().size(), 4u);
    EXPECT_TRUE(log.Contains("playerPropertyValues[0].<PlayerPropertyType>k__BackingField holds 4"));

    // Both zones have the ID 1 and differ only in their type, so skipping the first must neither
    // drop the second nor lend it the purchase.
    ASSERT_EQ(data.PlayerWorld.PlayerZones().size(), 1u);
    EXPECT_EQ(data.PlayerWorld.PlayerZones()[0].ZoneType, ZoneType::Cage);
    EXPECT_EQ(data.PlayerWorld.PlayerZones()[0].Collected, 15);

    const PlayerCage& cage = data.PlayerWorld.PlayerCages()[0];
    // A kind given as text is treated like a number out of range: the 4 prisoners of kind "wolf"
    // are dropped and not added to the good entry.
    ASSERT_EQ(cage.CagePrisoners.size(), 1u);
    EXPECT_EQ(cage.CagePrisoners[0].ResourceType, ResourceType::Witch_Wolf);
    EXPECT_TRUE(
        log.Contains("<CagePrisoners>k__BackingField[0].<ResourceType>k__BackingField is not an integer; the "
                     "entry is skipped"));
}

}  // namespace

// The limits refuse only what lies beyond them; a document right at each limit still loads.
TEST(BadSaveData, DocumentsUpToTheLimitsLoad) {
    // The innermost {} is a level too, so depth - 2 wrappers lie between it and the root, and
    // depth must be at least 2. nested(3) gives {"isMusicOn":false,"a":{"a":{}}}. The isMusicOn
    // key is needed in all three builders, because an object with none of the save's keys is
    // refused for that reason alone.
    const auto nested = [](int depth) {
        // The root is the first level; each "a" adds one.
        return R"({"isMusicOn":false,"a":)" + Repeat(R"({"a":)", depth - 2) + "{}" +
               std::string(static_cast<std::size_t>(depth - 1), '}');
    };
    // Counting starts at 1 because isMusicOn is already the first key: withKeys(3) holds
    // isMusicOn, k1 and k2.
    const auto withKeys = [](std::size_t keys) {
        std::string text = R"({"isMusicOn":false)";
        for (std::size_t i = 1; i < keys; ++i)
            text += ",\"k" + std::to_string(i) + "\":0";
        return text + "}";
    };
    // The last zero is written without a comma, so one fewer is repeated: withEntries(3) gives the
    // list [0,0,0].
    const auto withEntries = [](std::size_t entries) {
        return R"({"isMusicOn":false,"list":[)" + Repeat("0,", static_cast<int>(entries) - 1) + "0]}";
    };
    struct Case {
        const char* name;
        std::string atLimit;
        std::string beyond;
    };
    // The two documents of a pair differ by a single level, key or entry, which catches a limit
    // that is off by one in either direction.
    const Case cases[] = {
        {"depth", nested(DocumentLimits::kMaxDepth), nested(DocumentLimits::kMaxDepth + 1)},
        {"keys", withKeys(DocumentLimits::kMaxKeysPerObject),
         withKeys(DocumentLimits::kMaxKeysPerObject + 1)},
        {"entries", withEntries(DocumentLimits::kMaxArrayLength),
         withEntries(DocumentLimits::kMaxArrayLength + 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData data;
        std::string why;
        // The reason is printed if the document at the limit is refused, which tells a wrong limit
        // from a badly built text.
        EXPECT_TRUE(PlayerDataDocument::Read(c.atLimit, data, why)) << why;
        EXPECT_FALSE(PlayerDataDocument::Read(c.beyond, data, why));
        // Being refused is not enough: the reason must speak of a limit, or a mistake in the
        // builders that broke the JSON would pass as well.
        EXPECT_NE(why.find("more than"), std::string::npos) << why;
    }
}
