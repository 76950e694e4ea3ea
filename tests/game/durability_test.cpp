// Every saved setting that was written is there after a kill at any moment: a child process
// writes keys and reports each write that returned; it is killed with SIGKILL; the game then
// opens the store as it would at launch.
#include "game_fixture.h"

#include "app/FirstRun.h"
#include "app/GameApp.h"
#include "app/SettingsKeys.h"

#include <sqlite3.h>

#include <csignal>
#include <iostream>
#include <random>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Durability = GameFixture;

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

void firstLaunch(const std::string& path) {
    GameApp& app = GameApp::createInstance();
    app.setStorePath(path);
    app.applicationDidFinishLaunching();
}

// The first-run keys that the store holds with their default value.
size_t defaultsPresent() {
    const auto all = GameFixture::saved();
    size_t n = 0;
    for (const auto& [key, value] : keys::firstRunDefaults()) {
        auto it = all.find(key);
        if (it != all.end() && it->second == value) ++n;
    }
    return n;
}

// Writes "r<round>-<i>" = i (every third one as a boolean) and "counter" = i, forever,
// reporting i on `out` once both writes have returned.
[[noreturn]] void writeForever(const std::string& path, int round, int out) {
    settings::open(path);
    writeFirstRunDefaultsIfNeeded();
    for (int i = 0;; ++i) {
        std::string key = "r" + std::to_string(round) + "-" + std::to_string(i);
        if (i % 3 == 0) settings::saveBool(key, i % 2 == 0);
        else settings::saveInt(key, i);
        settings::saveInt("counter", i);
        if (write(out, &i, sizeof i) != sizeof i) _exit(3);
    }
}

}  // namespace

// A first launch killed at each file change it makes leaves the block all there or not at
// all, and the next launch always ends with every default.
TEST_F(Durability, AFirstLaunchKilledAtAnyFileChangeLeavesTheBlockWholeOrAbsent) {
    const size_t all = keys::firstRunDefaults().size();
    // How many file changes a first launch makes: the table of kill moments is every one.
    long changes = 0;
    {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        ASSERT_FALSE(killedWhile([&] {
            KillingFiles::install(-1);
            firstLaunch(storePath());
            settings::store().close();
            if (write(fds[1], &KillingFiles::changes, sizeof(long)) != sizeof(long)) _exit(3);
        }));
        ASSERT_EQ(read(fds[0], &changes, sizeof changes), ssize_t(sizeof changes));
        close(fds[0]);
        close(fds[1]);
    }
    ASSERT_GT(changes, 2);
    std::cout << "first launch: " << changes << " file changes, a kill at each\n";
    for (long at = 1; at <= changes; ++at) {
        SCOPED_TRACE("killed at file change " + std::to_string(at) + " of " + std::to_string(changes));
        settings::store().close();
        for (auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
        ASSERT_TRUE(killedWhile([&] {
            KillingFiles::install(at);
            firstLaunch(storePath());
            settings::store().close();
        }));
        settings::OpenResult r = settings::open(storePath());
        ASSERT_EQ(r.kind, settings::OpenResult::Kind::Opened) << r.error;
        const size_t present = defaultsPresent();
        EXPECT_TRUE(present == 0 || present == all) << present << " of " << all << " defaults";
        EXPECT_EQ(settings::loadInt(keys::temp) == 1, present == all);
        settings::store().close();
        firstLaunch(storePath());
        EXPECT_EQ(defaultsPresent(), all);
    }
}

TEST_F(Durability, EveryWriteThatReturnedSurvivesAKill) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pause(0, 60000);  // microseconds before the kill
    const size_t all = keys::firstRunDefaults().size();
    size_t confirmed = 0, firstRunWhole = 0, firstRunAbsent = 0;

    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        settings::store().close();
        // Every tenth round starts as a fresh install, so some kills land in the first run.
        if (round % 10 == 0)
            for (auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            writeForever(storePath(), round, pipeFds[1]);
        }
        close(pipeFds[1]);
        usleep(static_cast<useconds_t>(pause(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";

        std::vector<int> done;
        for (int i; read(pipeFds[0], &i, sizeof i) == sizeof i;) done.push_back(i);
        close(pipeFds[0]);

        settings::OpenResult r = settings::open(storePath());
        ASSERT_EQ(r.kind, settings::OpenResult::Kind::Opened) << "a store cut mid-write was taken for damaged: " << r.error;
        const auto saved = GameFixture::saved();
        for (int i : done) {
            std::string key = "r" + std::to_string(round) + "-" + std::to_string(i);
            auto it = saved.find(key);
            ASSERT_NE(it, saved.end()) << key << " was lost";
            const auto expected = i % 3 == 0 ? eng::KeyValueStore::Value(i % 2 == 0) : eng::KeyValueStore::Value(i);
            ASSERT_EQ(it->second, expected) << key;
        }
        // The write in flight at the kill may or may not have landed, but nothing reported is lost.
        if (!done.empty()) {
            EXPECT_GE(settings::loadInt("counter"), done.back());
        }
        const size_t present = defaultsPresent();
        ASSERT_TRUE(present == 0 || present == all) << present << " of " << all << " first-run defaults";
        confirmed += done.size();
        if (round % 10 == 0) ++(present == all ? firstRunWhole : firstRunAbsent);
    }
    // The figures of the proof, for whoever runs it.
    std::cout << "kill trials: 200, writes confirmed " << confirmed << ", none lost, no sound store set aside; "
              << "first launches killed: " << firstRunWhole << " with the whole block, " << firstRunAbsent << " with none of it\n";
}
