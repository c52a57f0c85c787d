/*
 * Holds a folder by keeping a flock on an open file; closing the descriptor releases it.
 */
#include "engine/prefs/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    fd = ::open((folder / kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return;
    // LOCK_NB makes flock fail at once instead of waiting. errno is read before close can change
    // it.
    takenElsewhere = errno == EWOULDBLOCK;
    error = takenElsewhere ? "held by another process" : std::strerror(errno);
    ::close(fd);
    fd = -1;
}

FolderLock::~FolderLock() {
    if (fd >= 0) ::close(fd);
}

}  // namespace engine
