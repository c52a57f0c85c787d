#pragma once

#include <sqlite3.h>

#include <map>
#include <optional>
#include <string>

// An SQLite VFS over the system's that can make the disk misbehave for the power-loss harness. It
// counts the file operations (read, write, truncate, sync) and can
//   - fail the Nth one with an error code (an I/O error, a full disk), the rest going through; or
//   - cut the power at the Nth: it and every later operation fail, and Restore() then puts every file
//     back to what it held at its last sync (what a disk keeps when the power goes), dropping the
//     writes that were never synced.
// Registered as the default VFS, so the game's own store goes through it unchanged.
class FaultVfs {
public:
    static FaultVfs& Install();

    // Counting from the next operation on.
    void Reset();
    void FailAt(long operation, int code);
    void CutPowerAt(long operation);
    void Disarm();
    long Operations() const { return operations; }
    bool PowerCut() const { return dead; }
    long FaultsInjected() const { return injected; }
    // After a cut, with every connection closed: files as the disk would have kept them.
    void Restore();
    // Forgets what it knew of the files (a new data folder).
    void ForgetFiles();

    // Called by the file methods.
    int Before(const char* path);
    void Synced(const std::string& path);
    void Opened(const std::string& path);
    void Deleted(const std::string& path);

    sqlite3_vfs* Real() const { return real; }

private:
    FaultVfs() = default;

    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    long operations = 0;
    long failAt = -1;
    int failCode = SQLITE_IOERR;
    long cutAt = -1;
    bool dead = false;
    long injected = 0;
    // Per file, what the disk holds for sure: its bytes at the last sync, or nothing (never there).
    std::map<std::string, std::optional<std::string>> durable;
};
