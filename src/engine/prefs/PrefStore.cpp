/*
 * Keeps key-value preferences in an in-memory map and saves changes to one SQLite table. The
 * constructor locks the folder, opens and checks the database and loads its rows; a damaged file
 * is moved aside, and a busy or write-protected one is only read. Get, Set and Delete work on the
 * map alone, while changed keys are marked. Flush turns the marks into one transaction through
 * Commit, so the file goes from one complete state to the next. After a failed commit the marks
 * stay, and the next Flush sends them again.
 */
#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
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
        // A '#' is byte 0x23 and becomes %23; left as it is, it would end the file name and cut
        // off the query that ReadOnlyCopy appends.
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

// UTC now as 20260102T031114Z: sorts as time does and is safe in a file name or key.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

// With no file path nothing is ever marked as changed, so this store lives in memory only and
// Flush returns true without a database.
PrefStore::PrefStore() = default;

PrefStore::PrefStore(const std::filesystem::path& directory, int busyTimeout)
    : filePath(directory / kFileName), busyTimeoutMs(busyTimeout) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        NotSaving("cannot create the folder " + directory.string() + ": " + error.message());
        return;
    }
    lock = std::make_unique<FolderLock>(directory);
    if (!lock->Held()) {
        // Without the lock two games could write one folder, the second replacing the first's
        // progress without a word; so no lock, no store.
        folderTaken = true;
        // Returning here leaves `db` null and does not set `retryOpen`, so this store does not
        // open the file later, even if the other holder quits.
        folderProblem = lock->TakenElsewhere()
                            ? directory.string() + " is in use by another running game; quit it first"
                            : "cannot lock the data folder " + directory.string() + " (" +
                                  (directory / FolderLock::kFileName).string() + ": " + lock->Error() +
                                  "), so another game could write it at the same time";
        Log::Error("Preferences: " + folderProblem);
        return;
    }
    // Asked before opening, because SQLITE_OPEN_CREATE may make the file.
    const bool existed = std::filesystem::exists(filePath, error);
    Opened opened = OpenWritable(/*readValues=*/true);
    if (opened == Opened::Damaged) {
        Close();
        MoveDamagedAside();
        // MoveDamagedAside has already reported the failure. The damaged file still has its name,
        // so opening again would only meet it once more.
        if (movedAside.empty()) return;
        opened = OpenWritable(/*readValues=*/true);
    }
    if (opened == Opened::Writable) return;
    Close();
    // Needs the closed handle from the line above, since it opens its own connection into `db`.
    const bool read = ReadOnlyCopy();
    // Locked or write-protected now is not for good: a later save tries again.
    retryOpen = (read || !existed) && (opened == Opened::Busy || opened == Opened::ReadOnly);
    std::string why;
    if (opened == Opened::Busy) {
        why = filePath.string() + " is locked by another program";
    } else if (opened == Opened::ReadOnly) {
        why = filePath.string() + " is write-protected";
    } else {
        why = filePath.string() + " cannot be written";
    }
    why += read ? "; what it holds was read" : "; nothing could be read from it";
    if (retryOpen) why += "; every save tries to open it again";
    NotSaving(why);
}

// Writes nothing: changes that were not flushed are lost.
PrefStore::~PrefStore() {
    Close();
}

PrefStore::Opened PrefStore::Classify(int code) const {
    // The low byte is the primary result code and the higher bits only refine it:
    // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xFF is 5, SQLITE_BUSY.
    switch (code & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Opened::Busy;
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return Opened::ReadOnly;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Opened::Damaged;
        default:
            return Opened::Failed;
    }
}

// True only when the check answers "ok". Otherwise `code` tells the caller why: SQLITE_CORRUPT for
// a reported defect, or the connection's error when the check could not run, for example because
// the file is locked.
bool PrefStore::PassesQuickCheck(int& code) {
    // Read before anything is written: a malformed file must not get new header bytes or pages.
    sqlite3_stmt* check = nullptr;
    // The argument 1 ends the check at the first defect, which is all that is needed to decide.
    code = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check, nullptr);
    bool ok = false;
    if (code == SQLITE_OK) {
        code = sqlite3_step(check);
        if (code == SQLITE_ROW) {
            const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            ok = result != nullptr && std::string_view(result) == "ok";
            code = ok ? SQLITE_OK : SQLITE_CORRUPT;
        }
    }
    // Fetched before the finalize below, while the connection's error still belongs to this check.
    if (code != SQLITE_OK && code != SQLITE_CORRUPT && code != SQLITE_ROW) code = sqlite3_errcode(db);
    sqlite3_finalize(check);
    return ok;
}

// On Writable the connection and the three write statements are ready. On any other result `db`
// may still hold a handle, even after a failed open, so the caller must call Close.
PrefStore::Opened PrefStore::OpenWritable(bool readValues) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (const int code = sqlite3_open_v2(filePath.string().c_str(), &db, flags, nullptr); code != SQLITE_OK) {
        Log::Error("Preferences: " + Problem("cannot open"));
        return Classify(code);
    }
    // SQLite quietly opens a write-protected file read-only; that is for ReadOnlyCopy.
    if (sqlite3_db_readonly(db, "main") == 1) return Opened::ReadOnly;
    // Set before the first query, so that a short lock by another program is waited out instead of
    // failing the open.
    sqlite3_busy_timeout(db, busyTimeoutMs);
    int code = SQLITE_OK;
    if (!PassesQuickCheck(code)) {
        if (Classify(code) != Opened::Damaged) Log::Error("Preferences: " + Problem("cannot check"));
        return Classify(code);
    }

    sqlite3_stmt* journal = nullptr;
    const std::string pragma = std::string("PRAGMA journal_mode=") + kJournalMode;
    if (sqlite3_prepare_v2(db, pragma.c_str(), -1, &journal, nullptr) != SQLITE_OK ||
        sqlite3_step(journal) != SQLITE_ROW) {
        code = sqlite3_errcode(db);
        sqlite3_finalize(journal);
        Log::Error("Preferences: " + Problem("cannot open"));
        return Classify(code);
    }
    const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal, 0));
    if (mode == nullptr || std::string_view(mode) != kJournalMode) {
        // Still atomic with the rollback journal, only slower to commit.
        Log::Warning("Preferences: " + filePath.string() + " cannot use the " + kJournalMode +
                     " journal; using " + (mode ? std::string(mode) : std::string("the default")));
    }
    // `mode` points into the statement's memory, so the finalize has to come after its last use.
    sqlite3_finalize(journal);
    synchronous = Durability::Synced;

    // Leaves an existing `prefs` table alone whatever its columns, so its shape is checked next,
    // before rows are read or writes prepared.
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)")) {
        code = sqlite3_errcode(db);
        Log::Error("Preferences: " + Problem("cannot make the table in"));
        return Classify(code);
    }
    if (!HasExpectedShape()) return Opened::Failed;
    if (readValues && !LoadAll()) return Classify(sqlite3_errcode(db));
    if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &upsert,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "DELETE FROM prefs", -1, &deleteAll, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &deleteOne, nullptr) != SQLITE_OK) {
        Log::Error("Preferences: " + Problem("cannot prepare writes to"));
        return Opened::Failed;
    }
    return Opened::Writable;
}

void PrefStore::MoveDamagedAside() {
    // Renamed, never written: whoever looks into the damage later finds the bytes as they were.
    const std::string stamp = UtcStamp();
    const std::filesystem::path folder = filePath.parent_path();
    std::filesystem::path target = filePath;
    target += ".damaged-" + stamp;
    // Two moves within one second share a stamp; the second gets the ending -2, so no earlier copy
    // is overwritten.
    for (int n = 2; std::filesystem::exists(target); ++n) {
        target = filePath;
        target += ".damaged-" + stamp + "-" + std::to_string(n);
    }
    std::error_code error;
    std::filesystem::rename(filePath, target, error);
    if (error) {
        NotSaving(filePath.string() + " is damaged and cannot be moved aside (" + error.message() + ")");
        return;
    }
    // A side file left under the old name could be taken for part of the fresh database. Each one
    // follows the main file's new name, so the copy can still be opened with its journal.
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path from = filePath;
        from += side;
        std::filesystem::path to = target;
        to += side;
        if (std::filesystem::exists(from, error)) std::filesystem::rename(from, to, error);
    }
    movedAside = target;
    Log::Error("Preferences: " + filePath.string() + " is damaged (no sound database); it was moved to " +
               target.filename().string() + " and a fresh store begins");
    // Keep the newest few.
    std::vector<std::filesystem::path> copies;
    const std::string prefix = filePath.filename().string() + ".damaged-";
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The stamp has no dash, so this skips side files such as those ending in -wal; they are
        // removed together with their main copy below.
        if (name.rfind(prefix, 0) == 0 && name.find('-', prefix.size()) == std::string::npos)
            copies.push_back(entry.path());
    }
    std::sort(copies.begin(), copies.end());
    // Sorted names run from oldest to newest. With five copies and a limit of three, i = 0 and 1
    // are removed. Adding on the left avoids the unsigned wrap that a subtraction would give with
    // fewer copies than the limit.
    for (std::size_t i = 0; i + kDamagedCopiesKept < copies.size(); ++i) {
        for (const char* side : {"", "-wal", "-shm", "-journal"}) {
            std::filesystem::path old = copies[i];
            old += side;
            std::filesystem::remove(old, error);
        }
    }
}

// Memory may hold changes newer than the file, and loading would replace the whole map, so the
// rows are not read here. After a failure `retryOpen` stays set for the next Flush.
bool PrefStore::RetryOpen() {
    if (OpenWritable(/*readValues=*/false) == Opened::Writable) {
        retryOpen = false;
        return true;
    }
    Close();
    return false;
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
        // Each column adds its name, type and place in the primary key, 0 meaning outside it. An
        // extra column, another order or a query that stops early gives a different text, and the
        // table is refused.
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
            // The values are in memory now. Leaving `db` null is what tells Flush that there is no
            // writable connection.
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
    // Rows gather in a local map that replaces `values` only after SQLITE_DONE, so a read that
    // breaks off halfway leaves the store as it was.
    std::map<std::string, std::string, std::less<>> read;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        // SQLite allows NULL in a TEXT primary key; such a row has no usable name.
        if (key == nullptr) continue;
        // The byte count is passed so that text with a zero byte inside is not cut there.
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

// A missing key and a key with an empty value give the same result.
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
    if (!filePath.empty()) MarkChanged(key);
}

// Gives an existing value room in advance, so that a later Set of up to `bytes` can assign in
// place without allocating. An absent key is not created.
void PrefStore::Reserve(std::string_view key, std::size_t bytes) {
    const auto it = values.find(key);
    if (it != values.end()) it->second.reserve(bytes);
}

void PrefStore::Delete(std::string_view key) {
    const auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    // A missing value among the changed keys is a delete.
    if (!filePath.empty()) MarkChanged(key);
}

// Marks a key once however often it changes; Commit looks up its final value. Spent set nodes are
// reused, so a key that fits the old string's capacity needs no allocation.
void PrefStore::MarkChanged(std::string_view key) {
    if (changedKeys.contains(key)) return;
    if (spareKeyMarks.empty()) {
        changedKeys.emplace(key);
        return;
    }
    auto mark = std::move(spareKeyMarks.back());
    spareKeyMarks.pop_back();
    // A key may be altered only while its node is outside the set; the insert then files it in its
    // new place.
    mark.value().assign(key);
    changedKeys.insert(std::move(mark));
}

// Moves the nodes to the spare list instead of freeing them, for MarkChanged to take.
void PrefStore::ClearChanged() {
    while (!changedKeys.empty())
        spareKeyMarks.push_back(changedKeys.extract(changedKeys.begin()));
}

void PrefStore::DeleteAll() {
    values.clear();
    // Earlier marks are covered by the full delete. Keys set afterwards are marked anew: Set a,
    // DeleteAll, Set b commits as a delete of all rows and then an insert of b.
    ClearChanged();
    if (!filePath.empty()) deleteAllPending = true;
}

std::vector<std::string> PrefStore::KeysWithPrefix(std::string_view prefix) const {
    std::vector<std::string> keys;
    // Keys are sorted, so those with the prefix stand together from lower_bound on, and the first
    // mismatch ends the walk.
    for (auto it = values.lower_bound(prefix); it != values.end() && it->first.starts_with(prefix); ++it)
        keys.push_back(it->first);
    return keys;
}

// True means nothing is left to write, which also holds without a database when no change is
// pending. On false the pending changes are kept.
bool PrefStore::Flush(Durability durability) {
    if (!deleteAllPending && changedKeys.empty()) return true;
    if (db == nullptr && !(retryOpen && RetryOpen())) return false;
    const std::string failure = Commit(durability);
    if (failure.empty()) {
        deleteAllPending = false;
        ClearChanged();
        if (reportedNotSaving) Log::Warning("Preferences: " + filePath.string() + " is written again");
        reportedNotSaving = false;
        if (committedAction) committedAction();
        return true;
    }
    // Autocommit is 0 only inside an open transaction. A failed BEGIN leaves none to roll back,
    // while a failed step or COMMIT may. The error text was taken earlier, since the rollback can
    // replace it.
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    NotSaving(failure + "; the next save tries again");
    return false;
}

// Returns an empty string on success, else the reason. It leaves the marks and an open transaction
// for Flush to settle.
std::string PrefStore::Commit(Durability durability) {
    // Must come before BEGIN, as SQLite does not change this setting inside a transaction.
    if (durability != synchronous) {
        // In WAL mode NORMAL still commits atomically; only the sync of the WAL waits for later.
        if (!Exec(durability == Durability::Synced ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL"))
            return Problem("cannot write");
        synchronous = durability;
    }
    // IMMEDIATE takes the write lock here, so a busy database shows before the first row is
    // touched.
    if (!Exec("BEGIN IMMEDIATE")) return Problem("cannot write");
    // Runs before the keys below; the other way round it would wipe the rows just written.
    if (deleteAllPending) {
        const int step = sqlite3_step(deleteAll);
        sqlite3_reset(deleteAll);
        if (step != SQLITE_DONE) return Problem("cannot write");
    }
    for (const std::string& key : changedKeys) {
        const auto it = values.find(key);
        sqlite3_stmt* statement = it == values.end() ? deleteOne : upsert;
        // SQLITE_STATIC makes SQLite use the strings in place without a copy. They stay unchanged
        // in `changedKeys` and `values` until the step is done, and the bindings are cleared after
        // it.
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it != values.end())
            sqlite3_bind_text(statement, 2, it->second.data(), static_cast<int>(it->second.size()),
                              SQLITE_STATIC);
        const int step = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (step != SQLITE_DONE) return Problem("cannot write");
    }
    if (!Exec("COMMIT")) return Problem("cannot write");
    return {};
}

bool PrefStore::Exec(const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string PrefStore::Problem(std::string_view what) const {
    // sqlite3_open_v2 leaves a null handle only when it cannot allocate one, hence the fixed text.
    return std::string(what) + " " + filePath.string() + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

void PrefStore::NotSaving(const std::string& why) {
    // Reports once per outage: Flush resets the flag after a commit succeeds, so a game that saves
    // often does not fill the log.
    if (reportedNotSaving) return;
    reportedNotSaving = true;
    Log::Error("Preferences: progress is NOT being saved (" + why +
               "); settings and progress stay in memory until a save reaches the file");
}

// Statements go first, because sqlite3_close refuses a connection that still has some. Finalizing
// null does nothing, so this also suits a half-finished open and repeated calls.
void PrefStore::Close() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(deleteAll);
    sqlite3_finalize(deleteOne);
    upsert = nullptr;
    deleteAll = nullptr;
    deleteOne = nullptr;
    if (db != nullptr) sqlite3_close(db);
    db = nullptr;
}

}  // namespace engine
