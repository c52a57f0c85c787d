#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>

#include <system_error>

#include "engine/log/Log.h"

namespace engine {

PrefStore::PrefStore() = default;

PrefStore::PrefStore(const std::filesystem::path& directory, int busyTimeoutMs)
    : filePath(directory / kFileName) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        Log::Error("Preferences: cannot create the folder " + directory.string() + ": " + error.message());
    } else if (Open(busyTimeoutMs)) {
        return;
    }
    Close();
    Log::Error("Preferences: settings and progress stay in memory for this run");
}

PrefStore::~PrefStore() {
    Close();
}

bool PrefStore::Open(int busyTimeoutMs) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(filePath.string().c_str(), &db, flags, nullptr) != SQLITE_OK) {
        Fail("cannot open");
        return false;
    }
    sqlite3_busy_timeout(db, busyTimeoutMs);

    sqlite3_stmt* journal = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &journal, nullptr) != SQLITE_OK ||
        sqlite3_step(journal) != SQLITE_ROW) {
        sqlite3_finalize(journal);
        Fail("cannot open");
        return false;
    }
    const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal, 0));
    if (mode == nullptr || std::string_view(mode) != "wal") {
        // Still atomic with the rollback journal, only slower to commit.
        Log::Warning("Preferences: " + filePath.string() + " cannot use the WAL journal; using " +
                     (mode ? std::string(mode) : std::string("the default")));
    }
    sqlite3_finalize(journal);

    if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)") || !LoadAll()) {
        return false;
    }
    if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &upsert,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "DELETE FROM prefs", -1, &deleteAll, nullptr) != SQLITE_OK) {
        Fail("cannot prepare writes to");
        return false;
    }
    return true;
}

bool PrefStore::LoadAll() {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
        Fail("cannot read");
        return false;
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        if (key == nullptr) continue;
        values[std::string(key, sqlite3_column_bytes(select, 0))] =
            value ? std::string(value, sqlite3_column_bytes(select, 1)) : std::string();
    }
    sqlite3_finalize(select);
    if (step != SQLITE_DONE) {
        Fail("cannot read");
        values.clear();
        return false;
    }
    return true;
}

std::string PrefStore::Get(std::string_view key) const {
    const auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

void PrefStore::Set(std::string_view key, std::string_view value) {
    auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), std::string(value));
    } else {
        it->second.assign(value);
    }
    if (db != nullptr) changedKeys.emplace(key);
}

void PrefStore::DeleteAll() {
    values.clear();
    changedKeys.clear();
    if (db != nullptr) deleteAllPending = true;
}

bool PrefStore::Flush() {
    if (db == nullptr || (!deleteAllPending && changedKeys.empty())) return true;
    if (Commit()) {
        deleteAllPending = false;
        changedKeys.clear();
        return true;
    }
    if (sqlite3_get_autocommit(db) == 0) Exec("ROLLBACK");
    Log::Error("Preferences: the changes stay in memory for the rest of this run");
    Close();
    return false;
}

bool PrefStore::Commit() {
    if (!Exec("BEGIN IMMEDIATE")) return false;
    if (deleteAllPending) {
        const int step = sqlite3_step(deleteAll);
        sqlite3_reset(deleteAll);
        if (step != SQLITE_DONE) {
            Fail("cannot write");
            return false;
        }
    }
    for (const std::string& key : changedKeys) {
        const std::string& value = values.at(key);
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        const int step = sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
        if (step != SQLITE_DONE) {
            Fail("cannot write");
            return false;
        }
    }
    return Exec("COMMIT");
}

bool PrefStore::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    Log::Error("Preferences: " + filePath.string() + ": " + sql +
               " failed: " + (message ? message : sqlite3_errmsg(db)));
    sqlite3_free(message);
    return false;
}

void PrefStore::Fail(std::string_view what) {
    Log::Error("Preferences: " + std::string(what) + " " + filePath.string() + ": " +
               (db ? sqlite3_errmsg(db) : "out of memory"));
}

void PrefStore::Close() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(deleteAll);
    upsert = nullptr;
    deleteAll = nullptr;
    if (db != nullptr) sqlite3_close(db);
    db = nullptr;
    deleteAllPending = false;
    changedKeys.clear();
}

}  // namespace engine
