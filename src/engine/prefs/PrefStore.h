#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The game's key-value preference store: string values by key in one SQLite file (WAL journal).
// Reads and writes go to memory at once; Flush commits every change since the last flush in one
// transaction, so a crash leaves either the old or the new state, never half of it. When the file
// cannot be opened or written the store logs why and carries on in memory, keeping its values.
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
    void Set(std::string_view key, std::string_view value);
    void DeleteAll();
    // Commits the changes since the last flush. False when writing the file failed now; the store
    // then runs in memory for the rest of the run.
    bool Flush();

    // True while the values are backed by the file.
    bool IsPersistent() const { return db != nullptr; }
    const std::filesystem::path& FilePath() const { return filePath; }

private:
    bool Open(int busyTimeoutMs);
    bool LoadAll();
    bool Commit();
    bool Exec(const char* sql);
    void Fail(std::string_view what);
    void Close();

    std::filesystem::path filePath;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* deleteAll = nullptr;

    std::map<std::string, std::string, std::less<>> values;
    // Changes not yet committed: a pending delete-all comes before the keys set after it.
    bool deleteAllPending = false;
    std::set<std::string, std::less<>> changedKeys;
};

}  // namespace engine
