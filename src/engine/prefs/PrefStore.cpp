#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>

#include <system_error>

#include "engine/log/Log.h"
#include "engine/prefs/FolderLock.h"

namespace engine {

namespace {

// In the browser the folder lives in memory and the page copies its files to IndexedDB after each
// commit, so the database must be whole in its one file then: WAL keeps commits in a second file
// and needs shared memory the browser does not have.
#ifdef __EMSCRIPTEN__
constexpr const char* kJournalMode = "delete";
#else
constexpr const char* kJournalMode = "wal";
#endif

// A path as the file name of an SQLite URI: the characters that end or escape a name are encoded.
std::string UriPath(const std::filesystem::path& path) {
    std::string uri = "file:";
    for (const char c : path.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri;
}

}  // namespace

PrefStore::PrefStore() = default;

PrefStore::PrefStore(const std::filesystem::path& directory, int busyTimeoutMs)
    : filePath(directory / kFileName) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        NotSaving("cannot create the folder " + directory.string() + ": " + error.message());
        return;
    }
    lock = std::make_unique<FolderLock>(directory);
    if (lock->TakenElsewhere()) {
        folderTaken = true;
        Log::Error("Preferences: " + directory.string() + " is in use by another running game");
        return;
    }
    if (OpenWritable(busyTimeoutMs)) return;
    Close();
    NotSaving(ReadOnlyCopy() ? filePath.string() + " can be read but not written"
                             : filePath.string() + " can be neither written nor read");
}

PrefStore::~PrefStore() {
    Close();
}

bool PrefStore::OpenWritable(int busyTimeoutMs) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(filePath.string().c_str(), &db, flags, nullptr) != SQLITE_OK) {
        Log::Error("Preferences: " + Problem("cannot open"));
        return false;
    }
    // SQLite quietly opens a write-protected file read-only; that is for ReadOnlyCopy.
    if (sqlite3_db_readonly(db, "main") == 1) return false;
    sqlite3_busy_timeout(db, busyTimeoutMs);

    sqlite3_stmt* journal = nullptr;
    const std::string pragma = std::string("PRAGMA journal_mode=") + kJournalMode;
    if (sqlite3_prepare_v2(db, pragma.c_str(), -1, &journal, nullptr) != SQLITE_OK ||
        sqlite3_step(journal) != SQLITE_ROW) {
        sqlite3_finalize(journal);
        Log::Error("Preferences: " + Problem("cannot open"));
        return false;
    }
    const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal, 0));
    if (mode == nullptr || std::string_view(mode) != kJournalMode) {
        // Still atomic with the rollback journal, only slower to commit.
        Log::Warning("Preferences: " + filePath.string() + " cannot use the " + kJournalMode + " journal; using " +
                     (mode ? std::string(mode) : std::string("the default")));
    }
    sqlite3_finalize(journal);

    if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)")) {
        Log::Error("Preferences: " + Problem("cannot make the table in"));
        return false;
    }
    if (!HasExpectedShape() || !LoadAll()) return false;
    if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &upsert,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "DELETE FROM prefs", -1, &deleteAll, nullptr) != SQLITE_OK) {
        Log::Error("Preferences: " + Problem("cannot prepare writes to"));
        return false;
    }
    return true;
}

bool PrefStore::HasExpectedShape() {
    // Writing into a table of another shape (no unique key, other columns) could pile up rows or
    // lose them; such a file is only read.
    sqlite3_stmt* columns = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('prefs')", -1, &columns,
                           nullptr) != SQLITE_OK) {
        Log::Error("Preferences: " + Problem("cannot check the table of"));
        return false;
    }
    std::string shape;
    while (sqlite3_step(columns) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns, 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(columns, 1));
        shape += std::string(name ? name : "") + " " + (type ? type : "") + " " +
                 std::to_string(sqlite3_column_int(columns, 2)) + ";";
    }
    sqlite3_finalize(columns);
    if (shape == "key TEXT 1;value TEXT 0;") return true;
    Log::Error("Preferences: the table in " + filePath.string() + " is not the game's (columns: " + shape +
               "); it is left as it is");
    return false;
}

bool PrefStore::ReadOnlyCopy() {
    // Read-only with the WAL where the folder allows it, else the main file alone.
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        const std::string uri = UriPath(filePath) + query;
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
            LoadAll()) {
            Close();
            return true;
        }
        Close();
    }
    return false;
}

bool PrefStore::LoadAll() {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
        Log::Error("Preferences: " + Problem("cannot read"));
        return false;
    }
    int step = SQLITE_ROW;
    std::map<std::string, std::string, std::less<>> read;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        if (key == nullptr) continue;
        read[std::string(key, sqlite3_column_bytes(select, 0))] =
            value ? std::string(value, sqlite3_column_bytes(select, 1)) : std::string();
    }
    sqlite3_finalize(select);
    if (step != SQLITE_DONE) {
        Log::Error("Preferences: " + Problem("cannot read"));
        return false;
    }
    values = std::move(read);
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
    } else if (it->second == value) {
        // Equal to what is stored or already pending: nothing new to write.
        return;
    } else {
        it->second.assign(value);
    }
    if (!filePath.empty()) changedKeys.emplace(key);
}

void PrefStore::DeleteAll() {
    values.clear();
    changedKeys.clear();
    if (!filePath.empty()) deleteAllPending = true;
}

bool PrefStore::Flush() {
    if (!deleteAllPending && changedKeys.empty()) return true;
    if (db == nullptr) return false;
    const std::string failure = Commit();
    if (failure.empty()) {
        deleteAllPending = false;
        changedKeys.clear();
        if (reportedNotSaving) Log::Warning("Preferences: " + filePath.string() + " is written again");
        reportedNotSaving = false;
        if (committedAction) committedAction();
        return true;
    }
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    NotSaving(failure + "; the next save tries again");
    return false;
}

std::string PrefStore::Commit() {
    if (!Exec("BEGIN IMMEDIATE")) return Problem("cannot write");
    if (deleteAllPending) {
        const int step = sqlite3_step(deleteAll);
        sqlite3_reset(deleteAll);
        if (step != SQLITE_DONE) return Problem("cannot write");
    }
    for (const std::string& key : changedKeys) {
        const std::string& value = values.at(key);
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        const int step = sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
        if (step != SQLITE_DONE) return Problem("cannot write");
    }
    if (!Exec("COMMIT")) return Problem("cannot write");
    return {};
}

bool PrefStore::Exec(const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string PrefStore::Problem(std::string_view what) const {
    return std::string(what) + " " + filePath.string() + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

void PrefStore::NotSaving(const std::string& why) {
    if (reportedNotSaving) return;
    reportedNotSaving = true;
    Log::Error("Preferences: progress is NOT being saved (" + why +
               "); settings and progress stay in memory until a save reaches the file");
}

void PrefStore::Close() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(deleteAll);
    upsert = nullptr;
    deleteAll = nullptr;
    if (db != nullptr) sqlite3_close(db);
    db = nullptr;
}

}  // namespace engine
