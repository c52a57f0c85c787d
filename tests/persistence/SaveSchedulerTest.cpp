/*
 * Drives the save scheduler frame by frame and checks when it saves and what the player is told
 * when saving fails. The first test runs a table of changes to a loaded player record over a
 * memory-only store, comparing both the scheduler's answer and the stored result with the expected
 * one. The second puts the scheduler over a file that the store can read but not write, and
 * collects the texts raised through a static action. In both, the player is loaded before the
 * scheduler is made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <sqlite3.h>

#include <vector>

#include "PersistenceRig.h"
#include "effects/HitPointController.h"
#include "engine/time/Clock.h"
#include "persistence/SaveScheduler.h"
#include "support/TempDir.h"

namespace {

using persistence_test::StorageRig;

// What happens in play between two frames, and whether the frame's end must save.
TEST(SaveScheduler, SavesAfterMilestonesAndAtLeastEveryThirtySeconds) {
    struct Case {
        const char* name;
        std::function<void(PlayerData&)> change;
        // Counts the frame of the load too. Rows that play 1 s stay far below the 30 s interval,
        // so a save there can only come from the change itself.
        float playedSeconds;
        bool saves;
    };
    const Case cases[] = {
        {"a zone bought", [](PlayerData& d) { d.PlayerWorld.GetZoneData(2, ZoneType::Fire).Config(0, true); },
         1, true},
        {"an upgrade bought",
         [](PlayerData& d) { d.PlayerPropertiesValues.UpgradeProperty(PlayerPropertyType::AttackForce, 2); },
         1, true},
        {"a location cleared", [](PlayerData& d) { d.PlayerWorld.PlayerLevel.AddWorldLevel(); }, 1, true},
        {"a burning completed", [](PlayerData& d) { d.PlayerWorld.GetFireData(0).AddLevel(); }, 1, true},
        {"coins paid towards a zone",
         [](PlayerData& d) { d.PlayerWorld.GetZoneData(2, ZoneType::Fire).Config(9, false); }, 1, false},
        {"a witch caught",
         [](PlayerData& d) { d.PlayerInventory.AddResourceSilently(ResourceType::Witch_Deer, 1); }, 1, false},
        {"nothing for 29.9 s", [](PlayerData&) {}, 29.9f, false},
        {"nothing for 30 s", [](PlayerData&) {}, 30.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PrefStore store;
        StorageRig r(store);
        r.storage.LoadPlayer();
        // Zone 2 exists before play, so that buying it is a change of the record, not a new one.
        r.Record().PlayerWorld.GetZoneData(2, ZoneType::Fire);
        SaveScheduler scheduler(r.storage);
        const float step = engine::Clock::kFixedStep;
        EXPECT_FALSE(scheduler.AfterFrame(step)) << "the frame of the load";
        c.change(r.Record());
        // Adding 0.5 rounds to the nearest whole frame, and the 1 taken off is the load frame
        // already passed. With a step of 0.02 s, for example, 30 s gives 1500 - 1 = 1499 frames.
        const int frames = static_cast<int>(c.playedSeconds / step + 0.5f) - 1;
        bool saved = false;
        // The call stands left of the || so that it still runs on each frame after a save.
        for (int i = 0; i < frames; ++i)
            saved = scheduler.AfterFrame(step) || saved;
        EXPECT_EQ(saved, c.saves);
        EXPECT_EQ(!r.Saved().empty(), c.saves);
    }
}

}  // namespace

namespace {

struct NoticeListener {
    std::vector<std::string> texts;
    void OnText(glm::vec3, std::string text, engine::Color, const engine::Sprite*, float) {
        texts.push_back(std::move(text));
    }
};

}  // namespace

// Saves that cannot reach the store are told to the player in the game once, not at every save.
TEST(SaveScheduler, AFailingStoreIsToldInTheGameOnce) {
    // Declared before the store, so the folder outlives the store's open file.
    const TempDir temp;
    {
        // A table that is not the game's: read, never written.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((temp.Path() / "prefs.sqlite3").string().c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE prefs(key TEXT, value TEXT, extra INT)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    engine::PrefStore store(temp.Path());
    StorageRig r(store);
    r.storage.LoadPlayer();
    NoticeListener listener;
    HitPointController::PlayHitPointStringAction.Add(&listener, &NoticeListener::OnText);
    SaveScheduler scheduler(r.storage);
    // Each call passes a whole interval, so a save is due each time; true means it was tried, not
    // that it reached the file.
    for (int save = 0; save < 3; ++save)
        EXPECT_TRUE(scheduler.AfterFrame(SaveScheduler::kIntervalSeconds));
    // The action outlives this test, so the local listener must be taken off before it goes.
    HitPointController::PlayHitPointStringAction.Remove(&listener, &NoticeListener::OnText);
    EXPECT_EQ(listener.texts, std::vector<std::string>{SaveScheduler::kNotSavedText});
}
