#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PersistenceRig.h"
#include "engine/prefs/PrefStore.h"
#include "support/RowsOnDisk.h"
#include "support/TempDir.h"

namespace {

using persistence_test::LogCapture;

TEST(PrefStore, InMemoryGetSetDeleteAll) {
    engine::PrefStore store;
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.Get("missing"), "");
    store.Set("a", "1");
    store.Set("a", "2");
    store.Set("b", "");
    EXPECT_EQ(store.Get("a"), "2");
    // Without a folder there is no file to reach, so a flush counts as a success. A store that was
    // given a folder but could not open its file answers false instead.
    EXPECT_TRUE(store.Flush());
    store.DeleteAll();
    EXPECT_EQ(store.Get("a"), "");
}

TEST(PrefStore, OnlyFlushedChangesReachTheFileInItsJournalMode) {
#ifdef __EMSCRIPTEN__
    // The browser's page copies the folder's files after each commit: the store is whole in its file.
    const char* journalMode = "delete";
#else
    const char* journalMode = "wal";
#endif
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
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(journal, 0)), journalMode);
    sqlite3_finalize(journal);
    sqlite3_close(db);
}

TEST(PrefStore, KeysAndValuesAreDataNotSql) {
    const TempDir temp;
    const auto& dir = temp.Path();
    // Pasted into a statement, the quote would end the literal and the rest would run as SQL.
    // Bound as data, both strings come back byte for byte, the non-ASCII bytes included.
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

    for (const auto& dir : {base / "plain" / "data"}) {
        LogCapture log;
        engine::PrefStore store(dir);
        EXPECT_FALSE(store.IsPersistent()) << dir;
        EXPECT_TRUE(log.Contains("progress is NOT being saved", engine::LogLevel::Error)) << dir;
        store.Set("a", "1");
        EXPECT_FALSE(store.Flush()) << "a flush that reaches no file is no success";
        EXPECT_TRUE(store.HasUnsavedChanges());
        EXPECT_EQ(store.Get("a"), "1");
    }
}

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A file that is no sound database is moved aside as it is (never written into) and a fresh store
// begins in its place, so that saving works again.
TEST(PrefStore, ADamagedFileIsMovedAsideUntouchedAndAFreshStoreBegins) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    };
    const auto goodStore = [](const std::filesystem::path& dir) {
        engine::PrefStore store(dir);
        for (int i = 0; i < 200; ++i)
            store.Set("key" + std::to_string(i), std::string(300, static_cast<char>('a' + i % 26)));
        ASSERT_TRUE(store.Flush());
    };
    const Case cases[] = {
        {"not a database",
         [](const std::filesystem::path& dir) {
             std::ofstream(dir / "prefs.sqlite3") << std::string(4096, 'g');
         }},
        {"truncated",
         [&](const std::filesystem::path& dir) {
             goodStore(dir);
             std::filesystem::resize_file(dir / "prefs.sqlite3", 4096 * 3 + 100);
         }},
        {"malformed pages",
         [&](const std::filesystem::path& dir) {
             goodStore(dir);
             std::fstream file(dir / "prefs.sqlite3", std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(4096 + 8);
             file << std::string(2000, '\x7f');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir temp;
        c.damage(temp.Path());
        const std::string damaged = FileText(temp.Path() / "prefs.sqlite3");
        LogCapture log;
        engine::PrefStore store(temp.Path());
        EXPECT_TRUE(log.Contains("is damaged", engine::LogLevel::Error));
        ASSERT_FALSE(store.MovedAside().empty());
        EXPECT_EQ(FileText(store.MovedAside()), damaged) << "moved, not written into";
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.Get("key1"), "");
        store.Set("doc", "fresh");
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(RowsOnDisk(store.FilePath()), (std::map<std::string, std::string>{{"doc", "fresh"}}));
    }
}

// A file locked by another program at start-up is read, and the store writes it once the lock is
// gone instead of staying unsaveable for the whole session.
TEST(PrefStore, AFileLockedAtOpeningIsWrittenOnceTheLockIsGone) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the wasm file system has no file locks";
#endif
    const TempDir temp;
    {
        engine::PrefStore store(temp.Path());
        store.Set("doc", "first");
        ASSERT_TRUE(store.Flush());
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((temp.Path() / "prefs.sqlite3").string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
        SQLITE_OK);
    LogCapture log;
    engine::PrefStore store(temp.Path(), /*busyTimeout=*/0);
    EXPECT_TRUE(log.Contains("is locked by another program", engine::LogLevel::Error));
    EXPECT_FALSE(log.Contains("can be read but not written"));
    EXPECT_EQ(store.Get("doc"), "first");
    store.Set("doc", "second");
    EXPECT_FALSE(store.Flush());
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(RowsOnDisk(store.FilePath()), (std::map<std::string, std::string>{{"doc", "second"}}));
}

// One key removed, the rest kept; a fast commit reaches the file as a synced one does.
TEST(PrefStore, DeleteOneKeyAndFastCommits) {
    const TempDir temp;
    engine::PrefStore store(temp.Path());
    store.Set("a.1", "x");
    store.Set("a.2", "y");
    store.Set("b", "z");
    ASSERT_TRUE(store.Flush(engine::PrefStore::Durability::Fast));
    EXPECT_EQ(store.KeysWithPrefix("a."), (std::vector<std::string>{"a.1", "a.2"}));
    store.Delete("a.1");
    store.Delete("missing");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(RowsOnDisk(store.FilePath()), (std::map<std::string, std::string>{{"a.2", "y"}, {"b", "z"}}));
}

// A write that fails (another writer holds the file, a full disk) is said once and tried again at
// every later flush until one succeeds; the file always holds a whole committed state.
TEST(PrefStore, FailedWriteIsRetriedAtTheNextFlush) {
    const TempDir temp;
    const auto& dir = temp.Path();
    // With a timeout of 0 a locked file makes the write fail at once, so the test does not wait
    // for the lock.
    engine::PrefStore store(dir, /*busyTimeoutMs=*/0);
    store.Set("doc", "first");
    ASSERT_TRUE(store.Flush());

    // Another writer holds the file.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.FilePath().string().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock without changing a row. In WAL mode others can still
    // read, which lets RowsOnDisk look at the file meanwhile.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.DeleteAll();
    store.Set("doc", "second");
    LogCapture log;
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(log.Contains("progress is NOT being saved", engine::LogLevel::Error));
    // A write that fails keeps the store tied to its file, unlike a failed opening, so later
    // flushes try again.
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.Get("doc"), "second");
    store.Set("doc", "third");
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 1u) << "said once, not at every save";
    EXPECT_EQ(RowsOnDisk(store.FilePath()), (std::map<std::string, std::string>{{"doc", "first"}}));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_TRUE(log.Contains("is written again"));
    // `second` never reached the file. The retry writes the values as they are now, not each
    // change that was missed.
    EXPECT_EQ(RowsOnDisk(store.FilePath()), (std::map<std::string, std::string>{{"doc", "third"}}));
}

// Setting the value a key already holds writes nothing: with the file locked by another writer,
// such a flush still succeeds because there is nothing to commit.
TEST(PrefStore, AnUnchangedValueWritesNothing) {
    const TempDir temp;
    engine::PrefStore store(temp.Path(), /*busyTimeoutMs=*/0);
    store.Set("doc", "same");
    ASSERT_TRUE(store.Flush());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.FilePath().string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.Set("doc", "same");
    EXPECT_TRUE(store.Flush());
    store.Set("doc", "changed");
    EXPECT_FALSE(store.Flush());
    store.Set("doc", "same");
    // The store last held `changed`, so going back to `same` counts as a change although the file
    // still has that value. The flush needs the lock again and fails.
    EXPECT_FALSE(store.Flush()) << "the pending change back is still a change to write";
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(RowsOnDisk(store.FilePath()), (std::map<std::string, std::string>{{"doc", "same"}}));
}

// A file whose table is not the game's is read where it can be and never written.
TEST(PrefStore, ATableOfAnotherShapeIsReadButNotWritten) {
    const TempDir temp;
    const auto file = temp.Path() / "prefs.sqlite3";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE prefs(key TEXT, value TEXT, extra INT);"
                           "INSERT INTO prefs VALUES('doc', 'kept', 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    LogCapture log;
    engine::PrefStore store(temp.Path());
    EXPECT_TRUE(log.Contains("is not the game's", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("cannot be written; what it holds was read", engine::LogLevel::Error));
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.Get("doc"), "kept");
    store.Set("doc", "new");
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(RowsOnDisk(file), (std::map<std::string, std::string>{{"doc", "kept"}}));
}

// A second store on a folder that a running game holds takes nothing from it and writes nothing.
TEST(PrefStore, ASecondStoreOnTheSameFolderFindsItTaken) {
    const TempDir temp;
    // Held by pointer so that the test can end the first store, and with it the hold on the
    // folder, before the scope closes.
    auto first = std::make_unique<engine::PrefStore>(temp.Path());
    first->Set("doc", "first");
    ASSERT_TRUE(first->Flush());
    {
        LogCapture log;
        engine::PrefStore second(temp.Path());
        EXPECT_TRUE(second.FolderTaken());
        EXPECT_TRUE(log.Contains("in use by another running game", engine::LogLevel::Error));
        // The value is already committed on disk, yet the second store starts empty: it does not
        // read a folder that another store holds.
        EXPECT_EQ(second.Get("doc"), "");
        second.Set("doc", "second");
        EXPECT_FALSE(second.Flush());
    }
    first.reset();
    engine::PrefStore later(temp.Path());
    EXPECT_FALSE(later.FolderTaken());
    // Once the first store is gone the folder is free again, and the second store's value has left
    // no trace in it.
    EXPECT_EQ(later.Get("doc"), "first");
}

}  // namespace
