/*
 * Drives PlayerStorage through the life of a save: first start, saving, saving during play,
 * loading, and the rules applied on the way in and out. Each test puts a document or a record into
 * a StorageRig, calls the storage, then looks at the record, at the text in the preference store
 * or at both. Time comes from the rig's pinned clock, so dates and waits are exact to the tick.
 * Loading also sets the static switches of SoundManager and VibrationController, which are shared
 * by the whole process and so outlive a single test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "../support/TempDir.h"
#include "PersistenceRig.h"
#include "effects/SoundManager.h"
#include "effects/VibrationController.h"
#include "engine/platform/Haptics.h"
#include "persistence/LastGoodCopy.h"
#include "persistence/PlayerDataDocument.h"
#include "persistence/SaveChecksum.h"
#include "support/NewPlayerDocument.h"

namespace {

using persistence_test::kPinnedNow;
using persistence_test::kTicksPerSecond;
using persistence_test::LogCapture;
using persistence_test::StorageRig;

// Counts raises of the storage's cleared-data hook.
struct ClearedListener {
    int raises = 0;
    void OnCleared() { ++raises; }
};

class PlayerStorageTest : public ::testing::Test {
protected:
    // Declared before the rig because the rig binds a reference to it; members are destroyed in
    // reverse order, so the store also outlives the rig.
    engine::PrefStore prefs;
    StorageRig rig{prefs};
};

TEST_F(PlayerStorageTest, NewPlayersFirstSaveIsExactlyTheDocument) {
    rig.storage.LoadPlayer();
    rig.storage.SavePlayer();
    // 7 is the rig's witch count for world level 1 (6 + 1), and the long number equals kPinnedNow,
    // the time of the load.
    EXPECT_EQ(rig.Saved(), NewPlayerDocument(7, 134116992000000000));
}

TEST_F(PlayerStorageTest, FirstStartClearsTheWholeStoreAndAppliesTheSettings) {
    const TempDir temp;
    const std::filesystem::path& dir = temp.Path();
    {
        // The folder holds other keys but no player document, and that absence is what makes the
        // load below a first start. The inner scope closes this store before the game's opens the
        // same folder.
        engine::PrefStore old(dir);
        old.Set("publisher.consent", "granted");
        old.Set("_playerSave_template.corrupt", "older text");
        old.Flush();
    }
    // All three switches start off, so finding them on afterwards shows that the load applied the
    // new record's settings.
    SoundManager::CanPlayMusic = false;
    SoundManager::CanPlaySounds = false;
    VibrationController::CanVibration = false;
    ClearedListener listener;
    // The hook is static and is given a pointer to a local object, so the same pair must be
    // removed before the listener goes out of scope.
    PlayerStorage::ClearedGameDataAction.Add(&listener, &ClearedListener::OnCleared);

    std::string saved;
    {
        engine::PrefStore fileStore(dir);
        StorageRig first(fileStore);
        // A few ticks past the pinned time, so that the rating date checked below can be told
        // apart from a date taken when the rig was built.
        first.now = kPinnedNow + 123;
        first.storage.LoadPlayer();
        PlayerStorage::ClearedGameDataAction.Remove(&listener, &ClearedListener::OnCleared);

        // A missing key reads as an empty string, so this is how a deleted key shows.
        EXPECT_EQ(fileStore.Get("publisher.consent"), "");
        EXPECT_EQ(listener.raises, 1);
        const PlayerData& record = first.Record();
        EXPECT_EQ(record.PlayerWorld.PlayerLevel.RemainingWitches, 7);
        EXPECT_EQ(record.DateLastRateTry.value, kPinnedNow + 123);
        EXPECT_TRUE(record.PlayerInventory.InventoryItems().empty());
        EXPECT_TRUE(SoundManager::CanPlayMusic);
        EXPECT_TRUE(SoundManager::CanPlaySounds);
        EXPECT_TRUE(VibrationController::CanVibration);

        // Nothing is written until the save; then only the game's document is left in the file.
        first.storage.SavePlayer();
        saved = first.Saved();
    }
    // One store per folder at a time: the game's is closed before the file is looked at again.
    engine::PrefStore reopened(dir);
    EXPECT_EQ(reopened.Get("publisher.consent"), "");
    // Texts kept aside outlive the new start, so that the last few bad ones can still be looked at.
    EXPECT_EQ(reopened.Get("_playerSave_template.corrupt"), "older text");
    EXPECT_EQ(reopened.Get("_playerSave_template"), saved);
}

// Saves during play keep their buffers from one save to the next; each must still write the record
// as it is then, with its own checksum, whether the record grew or shrank since.
TEST_F(PlayerStorageTest, SavesInARowEachWriteTheRecordAsItIsThen) {
    PlayerData rich;
    rich.PlayerInventory.AddResourceSilently(ResourceType::Coin, 123456);
    for (int id = 0; id < 4; ++id) {
        rich.PlayerWorld.GetCageData(id).AddPrisoner(ResourceType::Witch_Deer);
        rich.PlayerWorld.GetCageData(id).AddPrisoner(ResourceType::Witch_Wolf);
    }
    // Long, short, long: the second save would expose leftovers of the first in a reused buffer,
    // the third a buffer that stayed cut down.
    const PlayerData records[] = {rich, PlayerData{}, rich};
    for (const PlayerData& record : records) {
        rig.storage.ConcretePlayerData = record;
        rig.storage.SaveDuringPlay();
        // Written from the source record, not from the storage's copy of it, so a change made to
        // the record by the save itself would show up as a difference.
        const std::string expected = PlayerDataDocument::Write(record);
        EXPECT_EQ(rig.Saved(), expected);
        // The answer is optional, and comparing it with a filled true fails both for a mismatch
        // and for an empty answer.
        EXPECT_EQ(SaveChecksum::Matches(prefs.Get(rig.storage.CheckKey()), expected),
                  std::optional<bool>(true));
    }
}

// Play begins with the document in the store (a new player's included), written from the record as
// the loaded game has grown it; the room kept for later saves never shows in what they write.
TEST_F(PlayerStorageTest, PlayBeginsWithTheDocumentInTheStoreAndLaterSavesWriteTheRecord) {
    rig.storage.LoadPlayer();
    // Loading a new player leaves the store without a document; the first one is written by
    // PrepareSavesDuringPlay below.
    ASSERT_EQ(rig.Saved(), "");
    rig.Record().PlayerWorld.GetCageData(0);  // the hub's records come after the load
    rig.Record().PlayerWorld.GetZoneData(1, ZoneType::Fire).Config(0, true);
    rig.storage.PrepareSavesDuringPlay();
    EXPECT_EQ(rig.Saved(), rig.storage.DocumentNow());
    EXPECT_EQ(prefs.Get(rig.storage.CheckKey()), SaveChecksum::Describe(rig.Saved()));

    // The record grows after the preparation, by an item and by a cage that was not there, so the
    // next text is longer than the one prepared for.
    rig.Record().PlayerInventory.AddResource(ResourceType::Torch, 2);
    rig.Record().PlayerWorld.GetCageData(1).AddPrisoner(ResourceType::Witch_Demon);
    rig.storage.SaveDuringPlay();
    const std::string expected = PlayerDataDocument::Write(rig.Record());
    EXPECT_EQ(rig.Saved(), expected);
    EXPECT_EQ(SaveChecksum::Matches(prefs.Get(rig.storage.CheckKey()), expected), std::optional<bool>(true));
}

// The loading screen keeps the last good copy a while after the load: until then the copy is the one
// before; then it is the text that loaded, even when a save has changed the store in between.
TEST_F(PlayerStorageTest, ALoadKeepsTheTextItTookAsTheLastGoodCopyWhenAskedLater) {
    // This load finds no document, so it has no text to keep as a copy; the save that follows
    // provides the first one, with 7 coins.
    rig.storage.LoadPlayer();
    rig.Record().PlayerInventory.AddResource(ResourceType::Coin, 7);
    rig.storage.SavePlayer();
    const std::string loaded = rig.Saved();
    const LastGoodCopy copy(prefs, rig.storage.saveKeyString);

    rig.storage.LoadPlayer(/*copyLater=*/true);
    // With copyLater the load only remembers its text. Nothing can be read as a copy until
    // KeepLastGoodCopy is called.
    EXPECT_FALSE(copy.Read().has_value());
    rig.Record().PlayerInventory.AddResource(ResourceType::Coin, 5);
    rig.storage.SavePlayer();
    // By now the store holds 12 coins, while the copy must hold the 7 that were loaded: a text
    // that has been through a load is known to be readable, a newer save is not yet.
    rig.storage.KeepLastGoodCopy();
    ASSERT_TRUE(copy.Read().has_value());
    EXPECT_EQ(copy.Read()->document, loaded);
    EXPECT_NE(rig.Saved(), loaded);
}

TEST_F(PlayerStorageTest, SaveWithoutARecordWritesNothing) {
    // No load came first, so there is no record. The save must return without writing, or it would
    // put a document in the store for a player who was never loaded.
    rig.storage.SavePlayer();
    EXPECT_EQ(rig.Saved(), "");
}

TEST_F(PlayerStorageTest, TutorialCoinTopUpOnSave) {
    struct Case {
        int coins;
        int burnings;
        int expectedCoins;
    };
    // A save adds 25 coins when fewer than 20 are held and pillar 0 has burned at least once: 19 +
    // 25 = 44 and 0 + 25 = 25. Exactly 20 coins is enough to get nothing, and so is a pillar at
    // level 0.
    const Case cases[] = {{19, 1, 44}, {0, 2, 25}, {20, 1, 20}, {19, 0, 19}};
    VibrationController::CanVibration = true;
    for (const Case& c : cases) {
        engine::PrefStore store;
        StorageRig r(store);
        r.storage.LoadPlayer();
        // Skipped for 0, so that case has no coin entry yet and the top-up has to create it.
        if (c.coins > 0) r.Record().PlayerInventory.AddResource(ResourceType::Coin, c.coins);
        for (int i = 0; i < c.burnings; ++i)
            r.Record().PlayerWorld.GetFireData(0).AddLevel();
        // Taken after the coins above were added, since that add vibrates as well; the request
        // count runs on through the process, so only the difference belongs to this save.
        const auto vibrations = engine::Haptics::RequestCount();
        r.storage.SavePlayer();
        EXPECT_EQ(r.Record().PlayerInventory.GetResourceCount(ResourceType::Coin), c.expectedCoins)
            << c.coins;
        // The top-up goes through AddResource, which vibrates.
        EXPECT_EQ(engine::Haptics::RequestCount() - vibrations, c.expectedCoins != c.coins ? 1 : 0)
            << c.coins;
        // Looks in the saved text, not just in the record: the top-up has to happen before the
        // document is written. Coin is resource type 0.
        EXPECT_NE(r.Saved().find(R"({"<ResourceType>k__BackingField":0,"<Count>k__BackingField":)" +
                                 std::to_string(c.expectedCoins)),
                  std::string::npos);
    }
}

TEST_F(PlayerStorageTest, RatingPromptRule) {
    // Each step moves the pinned clock to `secondsAfterStart`, optionally rates, then asks.
    struct Step {
        std::int64_t secondsAfterStart;
        int rate;  // 0: no rating attempt
        bool canRate;
    };
    struct Case {
        const char* name;
        int rateTries;
        bool canTryRateUs;
        std::vector<Step> steps;
    };
    // Waits are in seconds: 259200 is three days, 86400 one day, and the prompt is allowed from
    // the exact second the wait ends. A low rating at second 100 moves the end to 100 + 259200 =
    // 259300, so 259299 is still too early.
    const Case cases[] = {
        {"new record waits three days", 0, true, {{0, 0, false}, {259199, 0, false}, {259200, 0, true}}},
        {"top rating ends it", 0, true, {{259200, 5, false}, {259200 * 10, 0, false}}},
        {"low rating restarts the wait", 0, true, {{100, 3, false}, {259299, 0, false}, {259300, 0, true}}},
        {"after one try a day is enough", 1, true, {{86399, 0, false}, {86400, 0, true}}},
        {"two tries still a day", 2, true, {{86400, 0, true}}},
        {"three tries never", 3, true, {{259200 * 10, 0, false}}},
        {"prompt switched off", 0, false, {{259200 * 10, 0, false}}},
    };
    for (const Case& c : cases) {
        engine::PrefStore store;
        StorageRig r(store);
        // The new record takes the pinned time as its last rating date, which is the zero point of
        // the steps' seconds.
        r.storage.LoadPlayer();
        r.Record().RateTries = c.rateTries;
        r.Record().CanTryRAteUs = c.canTryRateUs;
        for (const Step& step : c.steps) {
            // The clock moves before the rating, because a low rating restarts the wait from the
            // time it is given.
            r.now = kPinnedNow + step.secondsAfterStart * kTicksPerSecond;
            if (step.rate != 0) r.storage.TryRateUS(step.rate);
            EXPECT_EQ(r.storage.PlayerCanRate(), step.canRate) << c.name << " at " << step.secondsAfterStart;
        }
        // Neither rating nor asking changes the number of tries; the storage only reads it here.
        EXPECT_EQ(r.Record().RateTries, c.rateTries) << c.name;
    }
    // A record without a rating time is never prompted.
    engine::PrefStore store;
    StorageRig r(store);
    r.storage.LoadPlayer();
    r.Record().DateLastRateTry = JsonDateTime();
    // Thirty days on, far beyond the longest wait, so the refusal can only come from the missing
    // date.
    r.now = kPinnedNow + 259200 * 10 * kTicksPerSecond;
    EXPECT_FALSE(r.storage.PlayerCanRate());
}

// Builds a record whose values differ from a new record's and from each other where fields could
// be confused: 140 coins gained but 100 held, music off but sound on, one date before the pinned
// time and one negative. A reader that swaps or skips a field then gives a visible difference.
PlayerData RichRecord() {
    PlayerData data;
    data.PlayerInventory.AddResource(ResourceType::Witch_Wolf, 3);
    data.PlayerInventory.AddResource(ResourceType::Coin, 140);
    data.PlayerInventory.DropResource(ResourceType::Coin, 40);
    data.PlayerInventory.AddResource(ResourceType::Torch, 2);
    data.PlayerPropertiesValues.UpgradeProperty(PlayerPropertyType::CapacityBag, 4);
    data.PlayerPropertiesValues.UpgradeProperty(PlayerPropertyType::FirePerson, 2);
    PlayerWorld& world = data.PlayerWorld;
    world.SetCompletedTeleportToWitches();
    world.PlayerLevel.SetWorld(WorldType::Level_03, 12);
    world.PlayerLevel.AddWorldLevel();
    world.PlayerLevel.AddWorldLevel();
    world.PlayerLevel.SetRemainingWitches(5);
    PlayerCage& cage = world.GetCageData(2);
    cage.AddPrisoner(ResourceType::Witch_Deer);
    cage.AddPrisoner(ResourceType::Witch_Demon);
    cage.AddPrisoner(ResourceType::Witch_Deer);
    cage.RemovePrisoner(ResourceType::Witch_Demon);
    // Every witch put into a cage is still there, on a pillar or burned: the record keeps its sums.
    world.GetCageData(0).AddPrisoner(ResourceType::Witch_Wizard);
    world.GetCageData(0).AddPrisoner(ResourceType::Witch_Wizard);
    world.GetCageData(0).RemovePrisoner(ResourceType::Witch_Wizard);
    // Both zones have ID 1 and differ in type. They must become two entries, since a zone is
    // looked up by ID and type together.
    world.GetZoneData(1, ZoneType::Fire).Config(30, false);
    world.GetZoneData(1, ZoneType::Cage).Config(100, true);
    PlayerFire& fire = world.GetFireData(3);
    // Balances the cages: 3 + 2 witches were put in, 2 + 1 are still there, and the two taken out
    // are this burned level and the wolf on the pillar. A record whose sums did not add up would
    // be reported by the load.
    fire.AddLevel();
    fire.Config(true, ResourceType::Witch_Wolf);
    data.IsMusicOn = false;
    data.IsVibrationOn = false;
    data.IsRateUs = true;
    data.DateLastRateTry = JsonDateTime(kPinnedNow - 42);
    data.RateTries = 2;
    data.CanTryRAteUs = false;
    data.IsGDPRUsed = true;
    data.TimeLastSession = JsonDateTime(-7);
    return data;
}

TEST_F(PlayerStorageTest, RichRecordSurvivesSaveAndLoad) {
    const PlayerData original = RichRecord();
    const std::string document = PlayerDataDocument::Write(original);
    // Stored without a checksum beside it; such a document must load without a warning.
    prefs.Set(rig.storage.saveKeyString, document);

    LogCapture log;
    rig.storage.LoadPlayer();
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0u);
    const PlayerData& loaded = rig.Record();
    EXPECT_EQ(PlayerDataDocument::Write(loaded), document);
    // Spot checks that the reader put values in the right fields, not merely back into the same text.
    EXPECT_EQ(loaded.PlayerInventory.GetResourceCount(ResourceType::Coin), 100);
    EXPECT_EQ(loaded.PlayerInventory.InventoryItems()[1].Total, 140);
    EXPECT_EQ(loaded.PlayerPropertiesValues.GetPropertyLevel(PlayerPropertyType::CapacityBag), 4);
    EXPECT_EQ(loaded.PlayerWorld.PlayerLevel.WorldType, WorldType::Level_03);
    EXPECT_EQ(loaded.PlayerWorld.PlayerLevel.WorldLevel, 3);
    // Lists keep the order in which entries were first looked up, so cage 2 comes before cage 0.
    EXPECT_EQ(loaded.PlayerWorld.PlayerCages()[0].CageID, 2);
    EXPECT_EQ(loaded.PlayerWorld.PlayerCages()[0].CurrencyLoadedCount(), 2);
    EXPECT_EQ(loaded.PlayerWorld.PlayerCages()[0].TotalLoaded, 3);
    EXPECT_EQ(loaded.PlayerWorld.PlayerZones()[1].ZoneType, ZoneType::Cage);
    EXPECT_TRUE(loaded.PlayerWorld.PlayerZones()[1].Purchased);
    EXPECT_EQ(loaded.PlayerWorld.PlayerFires()[0].WitchType, ResourceType::Witch_Wolf);
    EXPECT_EQ(loaded.DateLastRateTry.value, kPinnedNow - 42);
    EXPECT_EQ(loaded.TimeLastSession.value, -7);
    EXPECT_FALSE(SoundManager::CanPlayMusic);
    EXPECT_TRUE(SoundManager::CanPlaySounds);
    EXPECT_FALSE(VibrationController::CanVibration);

    // Saving again (pillar 0 is looked up and added) keeps everything else as it was.
    rig.storage.SavePlayer();
    PlayerData again;
    ASSERT_TRUE(PlayerDataDocument::Read(rig.Saved(), again));
    // Pillar 3 came from the document; pillar 0 was created when the save checked it for the coin
    // top-up, and so was added at the end.
    EXPECT_EQ(again.PlayerWorld.PlayerFires().size(), 2u);
    EXPECT_EQ(again.PlayerWorld.PlayerFires()[1].ID, 0);
    EXPECT_EQ(again.PlayerInventory.GetResourceCount(ResourceType::Torch), 2);
}

TEST_F(PlayerStorageTest, OldAndPartialDocumentsKeepNewRecordValues) {
    struct Case {
        const char* name;
        const char* document;
        std::function<void(const PlayerData&)> check;
    };
    const Case cases[] = {
        {"empty object", "{}",
         [](const PlayerData& d) {
             EXPECT_TRUE(d.IsMusicOn && d.IsSoundOn && d.IsVibrationOn);
             EXPECT_EQ(d.PlayerPropertiesValues.PlayerPropertyValues().size(), 4u);
             EXPECT_EQ(d.PlayerWorld.PlayerLevel.WorldType, WorldType::Tutorial);
             // The plain record's default, which differs from a first start on an empty store,
             // where the level is set up with 7 witches.
             EXPECT_EQ(d.PlayerWorld.PlayerLevel.RemainingWitches, 1);
             // The rating wait starts when the record is made.
             EXPECT_EQ(d.DateLastRateTry.value, kPinnedNow);
         }},
        {"no settings keys",
         R"({"playerInventory":{"inventoryItems":[{"<ResourceType>k__BackingField":5,"<Count>k__BackingField":2,"<Total>k__BackingField":9}]},"rateTries":1})",
         [](const PlayerData& d) {
             EXPECT_TRUE(d.IsMusicOn && d.IsSoundOn && d.IsVibrationOn);
             EXPECT_EQ(d.PlayerInventory.GetResourceCount(ResourceType::Torch), 2);
             EXPECT_EQ(d.RateTries, 1);
         }},
        {"counts written as whole decimals",
         R"({"playerInventory":{"inventoryItems":[{"<ResourceType>k__BackingField":0.0,"<Count>k__BackingField":5.0,"<Total>k__BackingField":9e0}]},"rateTries":2.0})",
         [](const PlayerData& d) {
             // 0.0, 5.0 and 9e0 are whole numbers in another notation and are read as 0, 5 and 9.
             EXPECT_EQ(d.PlayerInventory.GetResourceCount(ResourceType::Coin), 5);
             EXPECT_EQ(d.PlayerInventory.InventoryItems()[0].Total, 9);
             EXPECT_EQ(d.RateTries, 2);
         }},
        {"short property list",
         R"({"<PlayerPropertiesValues>k__BackingField":{"playerPropertyValues":[{"<PlayerPropertyType>k__BackingField":2,"<Level>k__BackingField":5}]}})",
         [](const PlayerData& d) {
             // The single entry present keeps its level 5, and the three missing properties are
             // filled in at level 1, so lookups find all four.
             EXPECT_EQ(d.PlayerPropertiesValues.GetPropertyLevel(PlayerPropertyType::CapacityBag), 5);
             EXPECT_EQ(d.PlayerPropertiesValues.GetPropertyLevel(PlayerPropertyType::RopeDistance), 1);
             EXPECT_EQ(d.PlayerPropertiesValues.GetPropertyLevel(PlayerPropertyType::FirePerson), 1);
             EXPECT_EQ(d.PlayerPropertiesValues.PlayerPropertyValues().size(), 4u);
         }},
        {"world without lists",
         R"({"<PlayerWorld>k__BackingField":{"<PlayerLevel>k__BackingField":{"<WorldLevel>k__BackingField":6}}})",
         [](const PlayerData& d) {
             // The witch count is absent here. It must keep the new record's value and not become
             // 0, because a level with no witches counts as cleared and would move on to 7.
             EXPECT_EQ(d.PlayerWorld.PlayerLevel.WorldLevel, 6);
             EXPECT_EQ(d.PlayerWorld.PlayerLevel.WorldType, WorldType::Tutorial);
             EXPECT_TRUE(d.PlayerWorld.PlayerCages().empty());
         }},
        {"unknown keys",
         R"({"future":{"x":[1,2]},"isSoundOn":false,"<PlayerWorld>k__BackingField":{"extra":true,"playerZones":[{"<ZoneID>k__BackingField":4,"<ZoneType>k__BackingField":1,"bonus":3}]}})",
         [](const PlayerData& d) {
             EXPECT_FALSE(d.IsSoundOn);
             // Inside a lambda this assertion leaves only the lambda, which is enough to keep the
             // element accesses below from running on an empty list.
             ASSERT_EQ(d.PlayerWorld.PlayerZones().size(), 1u);
             EXPECT_EQ(d.PlayerWorld.PlayerZones()[0].ZoneID, 4);
             EXPECT_EQ(d.PlayerWorld.PlayerZones()[0].ZoneType, ZoneType::Fire);
             EXPECT_FALSE(d.PlayerWorld.PlayerZones()[0].Purchased);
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
        c.check(r.Record());
        // Missing and unknown keys are ordinary for a document of another age, so they must not be
        // logged as damage.
        EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0u);
        // A readable document is no first start: the store keeps its other keys.
        EXPECT_EQ(store.Get("publisher.consent"), "granted");
    }
}

TEST(JsonDateTime, ConvertsToAndFromDateTimes) {
    // A value-initialised time point is the Unix epoch, while the stored value counts
    // 100-nanosecond ticks from the start of 1601; the number below is the distance between the
    // two.
    const JsonDateTime::TimePoint unixEpoch{};
    EXPECT_EQ(JsonDateTime(unixEpoch).value, 116444736000000000);
    const JsonDateTime pinned(kPinnedNow);
    const JsonDateTime::TimePoint asTime = pinned;
    // (134116992000000000 - 116444736000000000) / 10000000 = 1767225600 seconds.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(asTime.time_since_epoch()).count(),
              1767225600);
    EXPECT_EQ(JsonDateTime(asTime), pinned);
}

}  // namespace

namespace {

// Gives just the three level fields; everything left out takes the new record's values when the
// document is loaded.
std::string LevelDocument(int worldType, int worldLevel, int remaining) {
    return R"({"<PlayerWorld>k__BackingField":{"<PlayerLevel>k__BackingField":{"<WorldType>k__BackingField":)" +
           std::to_string(worldType) + R"(,"<WorldLevel>k__BackingField":)" + std::to_string(worldLevel) +
           R"(,"<RemainingWitches>k__BackingField":)" + std::to_string(remaining) + "}}}";
}

}  // namespace

// A save from the frames between the last catch and the level end holds no witches at the old level;
// reloaded, the location counts as cleared so that the game goes on.
TEST(PlayerStorageReload, ALocationWithoutWitchesCountsAsCleared) {
    struct Case {
        WorldType world;
        int level;
        int remaining;
        WorldType expectedWorld;
        int expectedLevel;
        int expectedRemaining;
    };
    // Clearing a location raises the level by one, moves to the next world in the rig's order and
    // refills it with 6 + level witches: level 5 becomes 6 with 12. The order wraps from Level_04
    // to Level_01, and Tutorial, which is not in it, also leads to Level_01.
    const Case cases[] = {
        {WorldType::Tutorial, 1, 0, WorldType::Level_01, 2, 8},
        {WorldType::Level_02, 5, 0, WorldType::Level_03, 6, 12},
        {WorldType::Level_04, 9, 0, WorldType::Level_01, 10, 16},
        // Witches left: nothing moves.
        {WorldType::Level_03, 4, 3, WorldType::Level_03, 4, 3},
    };
    for (const Case& c : cases) {
        engine::PrefStore store;
        StorageRig r(store);
        store.Set(r.storage.saveKeyString, LevelDocument(static_cast<int>(c.world), c.level, c.remaining));
        r.storage.LoadPlayer();
        const PlayerLevel& level = r.Record().PlayerWorld.PlayerLevel;
        SCOPED_TRACE(static_cast<int>(c.world));
        EXPECT_EQ(level.WorldType, c.expectedWorld);
        EXPECT_EQ(level.WorldLevel, c.expectedLevel);
        EXPECT_EQ(level.RemainingWitches, c.expectedRemaining);
    }
}
