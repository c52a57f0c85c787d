/*
 * Puts a layer between SQLite and the system's VFS that can inject faults. Reads, writes,
 * truncates, syncs and deletes first ask Before, which counts them and may refuse; the other calls
 * go straight to the real VFS. Alongside, durable keeps a copy of a file's contents from when it
 * was first opened, renewed at a successful sync and emptied on a delete. Restore writes these
 * copies back after a power cut. The state lives in one instance, which Install must set up before
 * a database is opened.
 */
#include "FaultVfs.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// SQLite allocates this by szOsFile and passes it around as a sqlite3_file, so base must stay the
// first member for the casts to hold. The real file has its own allocation, freed in Close or by a
// failed Open.
struct FaultFile {
    sqlite3_file base;
    sqlite3_file* real;
    const char* path;  // SQLite keeps the name alive while the file is open
};

sqlite3_file* RealOf(sqlite3_file* file) {
    return reinterpret_cast<FaultFile*>(file)->real;
}

// A file that cannot be opened gives nullopt, an empty one an empty string. Restore relies on the
// difference: it removes the first and recreates the second.
std::optional<std::string> ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The callbacks are plain functions and reach the instance through this pointer, so Install sets
// it before registering them.
FaultVfs* self = nullptr;

// Does not ask Before, so connections can still be closed and their memory freed after a power
// cut.
int Close(sqlite3_file* file) {
    sqlite3_file* real = RealOf(file);
    const int rc = real->pMethods != nullptr ? real->pMethods->xClose(real) : SQLITE_OK;
    sqlite3_free(real);
    return rc;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    if (const int rc = self->Before(reinterpret_cast<FaultFile*>(file)->path); rc != SQLITE_OK) return rc;
    return RealOf(file)->pMethods->xRead(RealOf(file), buffer, amount, offset);
}

// A refused write leaves the real file untouched. One that goes through changes the file at once
// but not its durable copy, so a cut before the next sync undoes it.
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    if (const int rc = self->Before(reinterpret_cast<FaultFile*>(file)->path); rc != SQLITE_OK) return rc;
    return RealOf(file)->pMethods->xWrite(RealOf(file), buffer, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    if (const int rc = self->Before(reinterpret_cast<FaultFile*>(file)->path); rc != SQLITE_OK) return rc;
    return RealOf(file)->pMethods->xTruncate(RealOf(file), size);
}

int Sync(sqlite3_file* file, int flags) {
    auto* f = reinterpret_cast<FaultFile*>(file);
    if (const int rc = self->Before(f->path); rc != SQLITE_OK) return rc;
    const int rc = RealOf(file)->pMethods->xSync(RealOf(file), flags);
    // The copy is renewed only after the real sync succeeded. Temporary files have no name and are
    // not tracked.
    if (rc == SQLITE_OK && f->path != nullptr) self->Synced(f->path);
    return rc;
}

// This call and the forwards after it are not counted, so they do not shift the number of the
// operation to fail.
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return RealOf(file)->pMethods->xFileSize(RealOf(file), size);
}
int Lock(sqlite3_file* file, int level) {
    return RealOf(file)->pMethods->xLock(RealOf(file), level);
}
int Unlock(sqlite3_file* file, int level) {
    return RealOf(file)->pMethods->xUnlock(RealOf(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
    return RealOf(file)->pMethods->xCheckReservedLock(RealOf(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
    return RealOf(file)->pMethods->xFileControl(RealOf(file), op, arg);
}
int SectorSize(sqlite3_file* file) {
    return RealOf(file)->pMethods->xSectorSize(RealOf(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
    return RealOf(file)->pMethods->xDeviceCharacteristics(RealOf(file));
}
int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
    return RealOf(file)->pMethods->xShmMap(RealOf(file), page, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return RealOf(file)->pMethods->xShmLock(RealOf(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) {
    RealOf(file)->pMethods->xShmBarrier(RealOf(file));
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return RealOf(file)->pMethods->xShmUnmap(RealOf(file), deleteFlag);
}

// Version 2: no memory-mapped reads, so every read and write goes through the methods above.
const sqlite3_io_methods kMethods = {2,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     nullptr,
                                     nullptr};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = reinterpret_cast<FaultFile*>(file);
    sqlite3_vfs* real = self->Real();
    // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the real
    // file is open.
    f->base.pMethods = nullptr;
    f->path = name;
    f->real = static_cast<sqlite3_file*>(sqlite3_malloc(real->szOsFile));
    if (f->real == nullptr) return SQLITE_NOMEM;
    // Zeroed so that the failure path below can tell whether the real open set pMethods and needs
    // a close.
    std::memset(f->real, 0, static_cast<std::size_t>(real->szOsFile));
    // Must come before the real open, which may create the file: a new file has to be noted as
    // absent.
    if (name != nullptr) self->Opened(name);
    const int rc = real->xOpen(real, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (f->real->pMethods != nullptr) f->real->pMethods->xClose(f->real);
        sqlite3_free(f->real);
        f->real = nullptr;
        return rc;
    }
    f->base.pMethods = &kMethods;
    (void)vfs;
    return SQLITE_OK;
}

// A delete counts as durable at once, whatever syncDir says, so a later Restore does not bring the
// file back.
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (const int rc = self->Before(name); rc != SQLITE_OK) return rc;
    self->Deleted(name);
    return self->Real()->xDelete(self->Real(), name, syncDir);
}
// The real functions get their own VFS as first argument, not the one SQLite passed in.
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return self->Real()->xAccess(self->Real(), name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return self->Real()->xFullPathname(self->Real(), name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return self->Real()->xDlOpen(self->Real(), name);
}
void DlError(sqlite3_vfs*, int size, char* out) {
    self->Real()->xDlError(self->Real(), size, out);
}
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return self->Real()->xDlSym(self->Real(), handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
    self->Real()->xDlClose(self->Real(), handle);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return self->Real()->xRandomness(self->Real(), size, out);
}
int Sleep(sqlite3_vfs*, int microseconds) {
    return self->Real()->xSleep(self->Real(), microseconds);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return self->Real()->xCurrentTime(self->Real(), out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return self->Real()->xGetLastError ? self->Real()->xGetLastError(self->Real(), size, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return self->Real()->xCurrentTimeInt64(self->Real(), out);
}

}  // namespace

FaultVfs& FaultVfs::Install() {
    // Static because SQLite keeps the pointer to the registered VFS.
    static FaultVfs instance;
    if (self == nullptr) {
        self = &instance;
        // Looked up before registering: afterwards the default would be this VFS, and its calls
        // would forward to themselves.
        instance.real = sqlite3_vfs_find(nullptr);
        sqlite3_vfs& v = instance.vfs;
        v.iVersion = 2;
        v.szOsFile = sizeof(FaultFile);
        v.mxPathname = instance.real->mxPathname;
        v.zName = "pyrehunt-fault";
        v.xOpen = Open;
        v.xDelete = Delete;
        v.xAccess = Access;
        v.xFullPathname = FullPathname;
        v.xDlOpen = DlOpen;
        v.xDlError = DlError;
        v.xDlSym = DlSym;
        v.xDlClose = DlClose;
        v.xRandomness = Randomness;
        v.xSleep = Sleep;
        v.xCurrentTime = CurrentTime;
        v.xGetLastError = GetLastError;
        v.xCurrentTimeInt64 = CurrentTimeInt64;
        sqlite3_vfs_register(&v, /*makeDflt=*/1);
    }
    return instance;
}

// Restarts only the count; an armed fault stays armed and the total of injected faults is kept.
void FaultVfs::Reset() {
    operations = 0;
}

// The next operation is number 1, so a negative number never matches and merely counts operations.
void FaultVfs::FailAt(long operation, int code) {
    Reset();
    failAt = operation;
    failCode = code;
    cutAt = -1;
}

// Only arms the cut; the power goes when Before meets that operation.
void FaultVfs::CutPowerAt(long operation) {
    Reset();
    cutAt = operation;
    failAt = -1;
}

// Does not bring the power back: after a cut, dead stays set until Restore or ForgetFiles.
void FaultVfs::Disarm() {
    failAt = -1;
    cutAt = -1;
}

// With FailAt(3), operations 1 and 2 pass, 3 gets the code and 4 passes again. With CutPowerAt(3),
// 3 and those after it fail, while the count stays at 3 and one fault is recorded.
int FaultVfs::Before(const char*) {
    if (dead) return SQLITE_IOERR;
    ++operations;
    if (operations == failAt) {
        ++injected;
        return failCode;
    }
    if (operations == cutAt) {
        ++injected;
        dead = true;
        return SQLITE_IOERR;
    }
    return SQLITE_OK;
}

void FaultVfs::Opened(const std::string& path) {
    // What a file held when first seen was written and synced before (or it did not exist).
    if (durable.count(path) == 0) durable[path] = ReadWhole(path);
}

void FaultVfs::Synced(const std::string& path) {
    durable[path] = ReadWhole(path);
}

// The entry stays, holding nothing, so Opened does not read the name afresh. A file recreated
// under it and never synced is removed by Restore.
void FaultVfs::Deleted(const std::string& path) {
    durable[path] = std::nullopt;
}

// Works on the files directly, past the VFS, so connections must be closed first.
void FaultVfs::Restore() {
    for (const auto& [path, bytes] : durable) {
        if (path.size() >= 4 && path.compare(path.size() - 4, 4, "-shm") == 0) continue;  // rebuilt on open
        std::error_code error;
        if (!bytes) {
            std::filesystem::remove(path, error);
            continue;
        }
        // Truncating drops unsynced growth too: a file synced at 8192 bytes and grown to 12288
        // returns to 8192.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << *bytes;
    }
    dead = false;
    Disarm();
}

// Without this, Restore would also write back files of an earlier folder. It disarms as well, so a
// fault must be armed afterwards.
void FaultVfs::ForgetFiles() {
    durable.clear();
    dead = false;
    Disarm();
}
