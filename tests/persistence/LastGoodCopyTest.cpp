#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "PersistenceRig.h"
#include "persistence/LastGoodCopy.h"
#include "persistence/PlayerDataDocument.h"
#include "support/TempDir.h"

namespace {

using persistence_test::kPinnedNow;
using persistence_test::kTicksPerSecond;
using persistence_test::LogCapture;
using persistence_test::StorageRig;

// A player well into the game: world level 3, a cage with a witch, a burned pillar.
PlayerData Progressed() {
    PlayerData data;
    data.PlayerInventory.AddResourceSilently(ResourceType::Coin, 40);
    data.PlayerWorld.PlayerLevel.WorldType = WorldType::Level_02;
    data.PlayerWorld.PlayerLevel.WorldLevel = 3;
    data.PlayerWorld.PlayerLevel.RemainingWitches = 5;
    PlayerCage& cage = data.PlayerWorld.GetCageData(0);
    cage.AddPrisoner(ResourceType::Witch_Deer);
    cage.AddPrisoner(ResourceType::Witch_Deer);
    cage.RemovePrisoner(ResourceType::Witch_Deer);
    data.PlayerWorld.GetFireData(0).AddLevel();
    return data;
}

// A game that loaded the progressed player once (which keeps the last good copy beside the store),
// then its store or document damaged in one way: the next start restores the player from the copy,
// and damaged text is kept aside rather than overwritten.
TEST(LastGoodCopy, DamagedDocumentsAndStoresRestoreThePlayerFromTheLastGoodCopy) {
    struct Case {
        const char* name;
        // Damages the folder's store; answers the damaged document (empty when the file is gone).
        std::function<std::string(const std::filesystem::path&, const std::string&)> damage;
    };
    // Without the checksum beside it, as an older version wrote it: only the reading can tell.
    const auto setDocument = [](const std::filesystem::path& dir, const std::string& text,
                                bool keepCheck = false) {
        engine::PrefStore store(dir);
        store.Set("_playerSave_template", text);
        if (!keepCheck) store.Delete("_playerSave_template.check");
        EXPECT_TRUE(store.Flush());
        return text;
    };
    const Case cases[] = {
        {"store file not a database",
         [](const std::filesystem::path& dir, const std::string&) {
             std::ofstream(dir / "prefs.sqlite3", std::ios::trunc) << std::string(4096, 'g');
             std::filesystem::remove(dir / "prefs.sqlite3-wal");
             return std::string();
         }},
        {"document cut short",
         [&](const std::filesystem::path& dir, const std::string& good) {
             return setDocument(dir, good.substr(0, good.size() / 2));
         }},
        {"one digit changed (checksum)",
         [&](const std::filesystem::path& dir, const std::string& good) {
             std::string text = good;
             text.replace(text.find(":40,"), 4, ":90,");
             return setDocument(dir, text, /*keepCheck=*/true);
         }},
        {"world section of the wrong type",
         [&](const std::filesystem::path& dir, const std::string& good) {
             PlayerData data = Progressed();
             std::string text = PlayerDataDocument::Write(data);
             const auto at = text.find("\"<PlayerWorld>k__BackingField\":");
             const auto end = text.find(",\"isMusicOn\"");
             text.replace(at, end - at, "\"<PlayerWorld>k__BackingField\":null");
             (void)good;
             return setDocument(dir, text);
         }},
        {"wrapped in another object",
         [&](const std::filesystem::path& dir, const std::string& good) {
             return setDocument(dir, "{\"save\":" + good + "}");
         }},
        {"sums broken",
         [&](const std::filesystem::path& dir, const std::string&) {
             PlayerData data = Progressed();
             data.PlayerWorld.GetCageData(0).TotalLoaded = 9;
             return setDocument(dir, PlayerDataDocument::Write(data));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir temp;
        std::string good;
        {
            engine::PrefStore store(temp.Path());
            StorageRig r(store);
            r.storage.ConcretePlayerData = Progressed();
            r.storage.SavePlayer();
            good = r.Saved();
        }
        {
            engine::PrefStore store(temp.Path());
            StorageRig r(store);
            r.storage.LoadPlayer();
            ASSERT_EQ(r.Record().PlayerWorld.PlayerLevel.WorldLevel, 3);
        }
        ASSERT_TRUE(std::filesystem::exists(temp.Path() / LastGoodCopy::kFileName));
        const std::string damaged = c.damage(temp.Path(), good);

        engine::PrefStore store(temp.Path());
        StorageRig r(store);
        r.now = kPinnedNow + 60 * kTicksPerSecond;
        LogCapture log;
        r.storage.LoadPlayer();
        EXPECT_TRUE(log.Contains("restored from the last good copy", engine::LogLevel::Error));
        EXPECT_EQ(PlayerDataDocument::Write(r.Record()), good);
        if (!damaged.empty()) {
            EXPECT_EQ(store.Get("_playerSave_template.corrupt"), damaged);
        }
        r.storage.SavePlayer();
        EXPECT_EQ(r.Saved(), good);
    }
}

// Without a good copy, a repaired document is used as it could be read, and its text kept aside.
TEST(LastGoodCopy, WithoutACopyTheRepairedDocumentIsUsedAndKeptAside) {
    engine::PrefStore store;
    StorageRig r(store);
    const std::string text = R"({"isSoundOn":false,"<PlayerWorld>k__BackingField":null})";
    store.Set(r.storage.saveKeyString, text);
    LogCapture log;
    r.storage.LoadPlayer();
    EXPECT_TRUE(log.Contains("<PlayerWorld>k__BackingField is not an object"));
    EXPECT_FALSE(r.Record().IsSoundOn);
    EXPECT_EQ(store.Get("_playerSave_template.corrupt"), text);
}

// Each unreadable text is kept under its date; the last few stay, the newest also under the old key.
TEST(LastGoodCopy, TheLastFewUnreadableTextsAreKeptByDate) {
    engine::PrefStore store;
    store.Set("publisher.consent", "granted");
    StorageRig r(store);
    for (int i = 0; i < 7; ++i) {
        r.now = kPinnedNow + i * 3600 * kTicksPerSecond;
        store.Set(r.storage.saveKeyString, "garbage " + std::to_string(i));
        r.storage.LoadPlayer();
        r.storage.SavePlayer();
    }
    EXPECT_EQ(store.Get("_playerSave_template.corrupt"), "garbage 6");
    const auto dated = store.KeysWithPrefix("_playerSave_template.corrupt.");
    ASSERT_EQ(dated.size(), PlayerStorage::kKeptAsideCopies);
    EXPECT_EQ(dated.front(), "_playerSave_template.corrupt.20260101T020000Z");
    EXPECT_EQ(store.Get(dated.front()), "garbage 2");
    EXPECT_EQ(store.Get(dated.back()), "garbage 6");
}

}  // namespace
