#pragma once

#include <filesystem>
#include <string>

namespace engine {

// An exclusive advisory lock on a file in a folder, held while the object lives. Two games on one
// data folder would overwrite each other's progress; the second one finds the lock taken. The
// operating system drops the lock when the holder ends, even when it is killed.
class FolderLock {
public:
    static constexpr const char* kFileName = "prefs.lock";

    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False when another holder has the lock, or the lock file cannot be opened (a folder, another
    // user's file); see Error.
    bool Held() const { return fd >= 0; }
    // True when the lock is held by someone else, as opposed to failing for another reason.
    bool TakenElsewhere() const { return takenElsewhere; }
    // Why the lock is not held, as the system says it; empty when held.
    const std::string& Error() const { return error; }

private:
    int fd = -1;
    bool takenElsewhere = false;
    std::string error;
};

}  // namespace engine
