#pragma once
// Kills a process the way kill -9 would, at a chosen moment of its file work: the tests of what
// a kill leaves (durability, damage) share it.
#include <sqlite3.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// Wraps SQLite's own file layer and kills the process (SIGKILL, as kill -9 from outside) at
// the n-th change it makes to a file: a write, a sync, a truncation or a deletion. Counting
// these gives every moment at which a kill can leave the files differently.
struct KillingFiles {
    static inline sqlite3_vfs* real = nullptr;
    static inline sqlite3_vfs vfs{};
    static inline sqlite3_io_methods methods{};
    static inline long killAt = 0, changes = 0;

    struct File {
        sqlite3_file base;
        sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static void change() {
        if (++changes == killAt) raise(SIGKILL);
    }

    // From now on every store opened in this process dies at its `n`-th file change.
    static void install(long n) {
        killAt = n;
        changes = 0;
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.iVersion = 1;
        vfs.zName = "killing";
        vfs.szOsFile = int(sizeof(File)) + real->szOsFile;
        vfs.xOpen = [](sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out) {
            File* file = of(f);
            file->base.pMethods = nullptr;
            int rc = real->xOpen(real, name, file->inner(), flags, out);
            if (rc == SQLITE_OK && file->inner()->pMethods) file->base.pMethods = &methods;
            return rc;
        };
        vfs.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
            change();
            return real->xDelete(real, name, syncDir);
        };
        vfs.xAccess = [](sqlite3_vfs*, const char* n, int flags, int* out) { return real->xAccess(real, n, flags, out); };
        vfs.xFullPathname = [](sqlite3_vfs*, const char* n, int size, char* out) { return real->xFullPathname(real, n, size, out); };
        methods = {};
        methods.iVersion = 1;
        methods.xClose = [](sqlite3_file* f) { return of(f)->inner()->pMethods->xClose(of(f)->inner()); };
        methods.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
            return of(f)->inner()->pMethods->xRead(of(f)->inner(), p, n, at);
        };
        methods.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
            change();
            return of(f)->inner()->pMethods->xWrite(of(f)->inner(), p, n, at);
        };
        methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            change();
            return of(f)->inner()->pMethods->xTruncate(of(f)->inner(), size);
        };
        methods.xSync = [](sqlite3_file* f, int flags) {
            change();
            return of(f)->inner()->pMethods->xSync(of(f)->inner(), flags);
        };
        methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* out) { return of(f)->inner()->pMethods->xFileSize(of(f)->inner(), out); };
        methods.xLock = [](sqlite3_file* f, int l) { return of(f)->inner()->pMethods->xLock(of(f)->inner(), l); };
        methods.xUnlock = [](sqlite3_file* f, int l) { return of(f)->inner()->pMethods->xUnlock(of(f)->inner(), l); };
        methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return of(f)->inner()->pMethods->xCheckReservedLock(of(f)->inner(), out);
        };
        methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return of(f)->inner()->pMethods->xFileControl(of(f)->inner(), op, arg);
        };
        methods.xSectorSize = [](sqlite3_file* f) { return of(f)->inner()->pMethods->xSectorSize(of(f)->inner()); };
        methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return of(f)->inner()->pMethods->xDeviceCharacteristics(of(f)->inner());
        };
        sqlite3_vfs_register(&vfs, 1);
    }
};

// Runs `body` in a child process and reaps it; whether it was killed by SIGKILL.
template <class Body>
bool killedWhile(Body body) {
    pid_t child = fork();
    if (child == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
