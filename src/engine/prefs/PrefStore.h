#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class FolderLock;

// The game's key-value preference store: string values by key in one SQLite file (WAL journal).
// Reads and writes go to memory at once; Flush commits every change since the last successful flush
// in one transaction, so a crash leaves either the old or the new state, never half of it.
// A file that cannot be written now (locked, write-protected) is still read, and opening it for
// writing is tried again at every flush; a write that fails is tried again at the next flush; either
// is said once in the log. A file that is no sound database is moved aside untouched and a fresh
// one started. A second store on the same folder (another running game), or a folder whose lock
// cannot be taken at all, touches nothing.
class PrefStore {
public:
    static constexpr std::string_view kFileName = "prefs.sqlite3";

    // Purely in memory (tests, or no data folder).
    PrefStore();
    // prefs.sqlite3 in `directory`, created with the directory when missing. A writer that holds
    // the file locked is waited for up to `busyTimeoutMs`.
    explicit PrefStore(const std::filesystem::path& directory, int busyTimeout = 1000);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // The stored value; a missing key reads as the empty string.
    std::string Get(std::string_view key) const;
    // Setting a key to the value it already holds changes nothing, so it writes nothing.
    void Set(std::string_view key, std::string_view value);
    // Keeps room for a value of `bytes` under a key that holds one, so that setting a value up to that
    // long copies into the room instead of allocating (saves in frames of play).
    void Reserve(std::string_view key, std::size_t bytes);
    void Delete(std::string_view key);
    void DeleteAll();
    // The keys that begin with `prefix`, in order.
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) const;

    // Synced commits reach the disk before Flush returns; fast ones skip the disk sync (milliseconds
    // on a phone) and may be lost on a power cut, never half-written; the next synced one keeps them.
    enum class Durability { Synced, Fast };
    // Commits the changes since the last successful flush. False when they did not reach the file;
    // they stay pending and the next flush tries again.
    bool Flush(Durability durability = Durability::Synced);
    // Called after every flush that wrote to the file (the browser copies the file to lasting
    // storage then).
    void SetCommittedAction(std::function<void()> action) { committedAction = std::move(action); }

    // True while the values are backed by a file that can be written.
    bool IsPersistent() const { return db != nullptr; }
    // Another running game holds the folder, or its lock cannot be taken; this store stays empty
    // and in memory, and FolderProblem says why.
    bool FolderTaken() const { return folderTaken; }
    const std::string& FolderProblem() const { return folderProblem; }
    // Where a damaged file was moved at opening; empty when none was.
    const std::filesystem::path& MovedAside() const { return movedAside; }
    // Changes meant for the file that have not reached it.
    bool HasUnsavedChanges() const { return !filePath.empty() && (deleteAllPending || !changedKeys.empty()); }
    const std::filesystem::path& FilePath() const { return filePath; }

    // Damaged files kept beside the store, the oldest removed first.
    static constexpr int kDamagedCopiesKept = 3;

private:
    enum class Opened { Writable, Busy, ReadOnly, Damaged, Failed };
    void MarkChanged(std::string_view key);
    void ClearChanged();
    Opened OpenWritable(bool readValues);
    // What a failed open means, from SQLite's error code.
    Opened Classify(int code) const;
    bool PassesQuickCheck(int& code);
    void MoveDamagedAside();
    bool RetryOpen();
    bool HasExpectedShape();
    bool ReadOnlyCopy();
    bool LoadAll();
    // Empty on success, else what went wrong.
    std::string Commit(Durability durability);
    bool Exec(const char* sql);
    std::string Problem(std::string_view what) const;
    void NotSaving(const std::string& why);
    void Close();

    std::filesystem::path filePath;
    std::unique_ptr<FolderLock> lock;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* deleteAll = nullptr;
    sqlite3_stmt* deleteOne = nullptr;
    int busyTimeoutMs = 1000;
    bool folderTaken = false;
    std::string folderProblem;
    std::filesystem::path movedAside;
    // Opening the file for writing is tried again at flushes: it was read (or did not exist), so
    // writing cannot replace progress the store never saw.
    bool retryOpen = false;
    Durability synchronous = Durability::Synced;
    // Said once until saving works again.
    bool reportedNotSaving = false;
    std::function<void()> committedAction;

    std::map<std::string, std::string, std::less<>> values;
    // Changes not yet committed: a pending delete-all comes before the keys set after it.
    bool deleteAllPending = false;
    std::set<std::string, std::less<>> changedKeys;
    // Marks taken out of changedKeys at a commit and given to the next changes: saves during play
    // mark the same keys every time, and reusing the marks keeps those frames from allocating.
    std::vector<std::set<std::string, std::less<>>::node_type> spareKeyMarks;
};

}  // namespace engine
