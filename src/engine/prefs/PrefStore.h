#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class FolderLock;

// The game's key-value preference store: string values by key in one SQLite file (WAL journal).
// Reads and writes go to memory at once; Flush commits every change since the last successful flush
// in one transaction, so a crash leaves either the old or the new state, never half of it.
// A file that cannot be written is still read; a write that fails is tried again at the next flush;
// either is said once in the log. A second store on the same folder (another running game) finds
// the folder taken and touches nothing.
class PrefStore {
public:
    static constexpr std::string_view kFileName = "prefs.sqlite3";

    // Purely in memory (tests, or no data folder).
    PrefStore();
    // prefs.sqlite3 in `directory`, created with the directory when missing. A writer that holds
    // the file locked is waited for up to `busyTimeoutMs`.
    explicit PrefStore(const std::filesystem::path& directory, int busyTimeoutMs = 1000);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // The stored value; a missing key reads as the empty string.
    std::string Get(std::string_view key) const;
    // Setting a key to the value it already holds changes nothing, so it writes nothing.
    void Set(std::string_view key, std::string_view value);
    void DeleteAll();
    // Commits the changes since the last successful flush. False when they did not reach the file;
    // they stay pending and the next flush tries again.
    bool Flush();
    // Called after every flush that wrote to the file (the browser copies the file to lasting
    // storage then).
    void SetCommittedAction(std::function<void()> action) { committedAction = std::move(action); }

    // True while the values are backed by a file that can be written.
    bool IsPersistent() const { return db != nullptr; }
    // Another running game holds the folder; this store stays empty and in memory.
    bool FolderTaken() const { return folderTaken; }
    // Changes meant for the file that have not reached it.
    bool HasUnsavedChanges() const { return !filePath.empty() && (deleteAllPending || !changedKeys.empty()); }
    const std::filesystem::path& FilePath() const { return filePath; }

private:
    bool OpenWritable(int busyTimeoutMs);
    bool HasExpectedShape();
    bool ReadOnlyCopy();
    bool LoadAll();
    // Empty on success, else what went wrong.
    std::string Commit();
    bool Exec(const char* sql);
    std::string Problem(std::string_view what) const;
    void NotSaving(const std::string& why);
    void Close();

    std::filesystem::path filePath;
    std::unique_ptr<FolderLock> lock;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* deleteAll = nullptr;
    bool folderTaken = false;
    // Said once until saving works again.
    bool reportedNotSaving = false;
    std::function<void()> committedAction;

    std::map<std::string, std::string, std::less<>> values;
    // Changes not yet committed: a pending delete-all comes before the keys set after it.
    bool deleteAllPending = false;
    std::set<std::string, std::less<>> changedKeys;
};

}  // namespace engine
