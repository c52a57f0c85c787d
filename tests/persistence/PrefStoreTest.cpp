#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "../support/TempDir.h"
#include "PersistenceRig.h"
#include "engine/prefs/PrefStore.h"

namespace {

using persistence_test::LogCapture;

// The rows in the file as another program sees them.
std::map<std::string, std::string> RowsOnDisk(const std::filesystem::path& file) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr), SQLITE_OK);
    while (sqlite3_step(select) == SQLITE_ROW) {
        rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

TEST(PrefStore, InMemoryGetSetDeleteAll) {
    engine::PrefStore store;
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.Get("missing"), "");
    store.Set("a", "1");
    store.Set("a", "2");
    store.Set("b", "");
    EXPECT_EQ(store.Get("a"), "2");
    EXPECT_TRUE(store.Flush());
    store.DeleteAll();
    EXPECT_EQ(store.Get("a"), "");
}

TEST(PrefStore, OnlyFlushedChangesReachTheFileInWalMode) {
    const TempDir temp;
    const auto dir = temp.Path() / "nested";
    const auto file = dir / "prefs.sqlite3";
    {
        engine::PrefStore store(dir);
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.FilePath(), file);
        store.Set("kept", "yes");
        store.Set("replaced", "old");
        ASSERT_TRUE(store.Flush());
        store.DeleteAll();
        store.Set("replaced", "new");
        store.Set("fresh", "1");
        EXPECT_EQ(RowsOnDisk(file),
                  (std::map<std::string, std::string>{{"kept", "yes"}, {"replaced", "old"}}));
        ASSERT_TRUE(store.Flush());
        // Gone without a flush: a crash here keeps the last committed state.
        store.Set("unflushed", "x");
    }
    EXPECT_EQ(RowsOnDisk(file), (std::map<std::string, std::string>{{"fresh", "1"}, {"replaced", "new"}}));
    engine::PrefStore reopened(dir);
    EXPECT_EQ(reopened.Get("replaced"), "new");
    EXPECT_EQ(reopened.Get("unflushed"), "");

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* journal = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &journal, nullptr);
    ASSERT_EQ(sqlite3_step(journal), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(journal, 0)), "wal");
    sqlite3_finalize(journal);
    sqlite3_close(db);
}

TEST(PrefStore, KeysAndValuesAreDataNotSql) {
    const TempDir temp;
    const auto& dir = temp.Path();
    const std::string key = "k'); DELETE FROM prefs; --";
    const std::string value = "v\"'; DROP TABLE prefs; \xE2\x9C\x93";
    {
        engine::PrefStore store(dir);
        store.Set("other", "stays");
        store.Set(key, value);
        ASSERT_TRUE(store.Flush());
    }
    engine::PrefStore reopened(dir);
    EXPECT_EQ(reopened.Get(key), value);
    EXPECT_EQ(reopened.Get("other"), "stays");
}

TEST(PrefStore, FallsBackToMemoryWhenTheFileCannotBeOpened) {
    const TempDir temp;
    const auto& base = temp.Path();
    // A folder below a plain file cannot be made, not even by root.
    std::ofstream(base / "plain") << "x";
    // A file that is not a database is left as it is.
    std::filesystem::create_directories(base / "garbage");
    const std::string garbage(4096, 'g');
    std::ofstream(base / "garbage" / "prefs.sqlite3") << garbage;

    for (const auto& dir : {base / "plain" / "data", base / "garbage"}) {
        LogCapture log;
        engine::PrefStore store(dir);
        EXPECT_FALSE(store.IsPersistent()) << dir;
        EXPECT_TRUE(log.Contains("stay in memory", engine::LogLevel::Error)) << dir;
        store.Set("a", "1");
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(store.Get("a"), "1");
    }
    std::ifstream in(base / "garbage" / "prefs.sqlite3");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

TEST(PrefStore, FailedWriteRollsBackAndKeepsTheValuesInMemory) {
    const TempDir temp;
    const auto& dir = temp.Path();
    engine::PrefStore store(dir, /*busyTimeoutMs=*/0);
    store.Set("doc", "first");
    ASSERT_TRUE(store.Flush());

    // Another writer holds the file.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.FilePath().string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.DeleteAll();
    store.Set("doc", "second");
    LogCapture log;
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(log.Contains("stay in memory", engine::LogLevel::Error));
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.Get("doc"), "second");
    // Later flushes stay in memory and do not fail again.
    store.Set("doc", "third");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.Get("doc"), "third");

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(RowsOnDisk(store.FilePath()), (std::map<std::string, std::string>{{"doc", "first"}}));
}

}  // namespace
