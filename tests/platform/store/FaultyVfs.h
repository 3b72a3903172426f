#pragma once
// A SQLite VFS over the default one that can fail or kill at chosen writes:
// a full disk, or a process killed at an exact moment. Registered as the
// default while it lives, so the store under test uses it unawares.

#include <sqlite3.h>
#include <signal.h>

#include <cstring>
#include <stdexcept>

namespace engine::test {

class FaultyVfs {
public:
    enum class Mode {
        PassThrough,
        DiskFull,    // every write and truncate fails with SQLITE_FULL
        KillAtStep,  // SIGKILL before the killStep-th step that changes a file
    };

    FaultyVfs() {
        if (current_ != nullptr) throw std::logic_error("one FaultyVfs at a time");
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "faulty";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.xOpen = &open;
        vfs_.xDelete = &remove;
        current_ = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;
    ~FaultyVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
        current_ = nullptr;
    }

    Mode mode = Mode::PassThrough;
    int killStep = 0;
    int steps = 0;         // file-changing steps seen (writes, truncates, syncs, deletes, creations)
    int failedWrites = 0;  // writes refused as a full disk

private:
    struct File {
        sqlite3_file base;           // must come first: SQLite sees this
        sqlite3_io_methods methods;  // ours, forwarding to real's
        sqlite3_file* real;          // the default VFS's file, right after this struct
    };

    // Counts a step; kills or refuses it as the mode says. Returns SQLITE_OK to go ahead.
    static int step(bool isWrite) {
        FaultyVfs& self = *current_;
        ++self.steps;
        if (self.mode == Mode::KillAtStep && self.steps >= self.killStep) raise(SIGKILL);
        if (self.mode == Mode::DiskFull && isWrite) {
            ++self.failedWrites;
            return SQLITE_FULL;
        }
        return SQLITE_OK;
    }
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
    static int read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
        return real(f)->pMethods->xRead(real(f), buf, n, at);
    }
    static int write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
        if (int rc = step(true)) return rc;
        return real(f)->pMethods->xWrite(real(f), buf, n, at);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) {
        if (int rc = step(true)) return rc;
        return real(f)->pMethods->xTruncate(real(f), size);
    }
    static int sync(sqlite3_file* f, int flags) {
        if (int rc = step(false)) return rc;
        return real(f)->pMethods->xSync(real(f), flags);
    }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
    static int lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
    static int unlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
    static int checkReserved(sqlite3_file* f, int* out) {
        return real(f)->pMethods->xCheckReservedLock(real(f), out);
    }
    static int control(sqlite3_file* f, int op, void* arg) {
        return real(f)->pMethods->xFileControl(real(f), op, arg);
    }
    static int sectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
    static int characteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
    static int shmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
    }
    static int shmLock(sqlite3_file* f, int offset, int n, int flags) {
        return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
    }
    static void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
    static int shmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        auto* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        file->base.pMethods = nullptr;
        if ((flags & SQLITE_OPEN_CREATE) != 0) {
            if (int rc = step(false)) return rc;
        }
        sqlite3_vfs* base = current_->base_;
        const int rc = base->xOpen(base, name, file->real, flags, outFlags);
        if (file->real->pMethods == nullptr) return rc;
        const sqlite3_io_methods& r = *file->real->pMethods;
        sqlite3_io_methods& m = file->methods;
        std::memset(&m, 0, sizeof m);
        m.iVersion = r.iVersion < 2 ? r.iVersion : 2;  // no memory-mapped I/O: every write goes through us
        m.xClose = &close;
        m.xRead = &read;
        m.xWrite = &write;
        m.xTruncate = &truncate;
        m.xSync = &sync;
        m.xFileSize = &fileSize;
        m.xLock = &lock;
        m.xUnlock = &unlock;
        m.xCheckReservedLock = &checkReserved;
        m.xFileControl = &control;
        m.xSectorSize = &sectorSize;
        m.xDeviceCharacteristics = &characteristics;
        if (m.iVersion >= 2) {
            m.xShmMap = &shmMap;
            m.xShmLock = &shmLock;
            m.xShmBarrier = &shmBarrier;
            m.xShmUnmap = &shmUnmap;
        }
        file->base.pMethods = &m;
        return rc;
    }
    static int remove(sqlite3_vfs*, const char* name, int syncDir) {
        if (int rc = step(false)) return rc;
        sqlite3_vfs* base = current_->base_;
        return base->xDelete(base, name, syncDir);
    }

    inline static FaultyVfs* current_ = nullptr;
    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
};

}  // namespace engine::test
