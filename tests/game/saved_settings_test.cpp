// Where the saved settings live, and what happens to a store file that cannot be used: it is
// kept under a new name, the game starts fresh, and nothing is ever deleted.
#include "game_fixture.h"

#include "app/GameApp.h"

#include <engine/event_log.h>

#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>


namespace fs = std::filesystem;

namespace {

using SavedSettings = GameFixture;

// A real store with a few keys, as bytes.
std::string soundStoreBytes(const std::string& path) {
    // The store is closed before its file is read, so the bytes are those of the finished file.
    // 200 rows spread it over more than two SQLite pages, which the caller checks and its cuts
    // depend on. The sample is then removed and lives on as bytes alone.
    eng::KeyValueStore s;
    EXPECT_TRUE(s.open(path));
    for (int i = 0; i < 200; ++i) s.setIntegerForKey("key" + std::to_string(i), i);
    s.close();
    std::string bytes = GameFixture::readFile(path);
    fs::remove(path);
    return bytes;
}

// The path has to be set before applicationDidFinishLaunching, since the launch opens the store
// there and fills in the first-run defaults. ASSERT_TRUE needs a void function, so this helper
// reports a failed launch itself and returns nothing.
void launchWith(const std::string& path) {
    GameApp& app = GameApp::createInstance();
    app.setStorePath(path);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
}

}  // namespace

TEST_F(SavedSettings, ABadStoreFileIsSetAsideAndTheGameStartsFresh) {
    const std::string sound = soundStoreBytes((dir / "sample.sqlite").string());
    // Two pages of 4096 bytes. The cases below keep the first page and cut or overwrite what
    // follows, so a smaller sample would leave them little or nothing to damage.
    ASSERT_GT(sound.size(), 8192u);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // SQLite's file header is 100 bytes long, so 60 bytes end inside it, while 4096 + 100 keeps
    // the whole first page and a scrap of the second. The last case keeps the file's full length
    // and first page and turns the other pages into 0xff bytes.
    const Case cases[] = {
        {"garbage", std::string(5000, '\x5a')},
        {"a text file", "not a store at all\n"},
        {"cut after its header page", sound.substr(0, 4096 + 100)},
        {"cut inside its header", sound.substr(0, 60)},
        {"damaged pages", sound.substr(0, 4096) + std::string(sound.size() - 4096, '\xff')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The store is shared by the whole process and still open from the round before, so it is
        // closed before its files are removed from under it.
        settings::store().close();
        for (auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
        writeFile(storePath(), c.bytes);
        // SQLite looks for a rollback journal under the store's name plus "-journal". One left
        // behind could be taken for the fresh store's own, so it has to move away together with
        // the bad file and keep the matching name.
        writeFile(storePath() + "-journal", "leftover journal");

        settings::OpenResult r = settings::open(storePath());
        ASSERT_EQ(r.kind, settings::OpenResult::Kind::SetAside) << r.error;
        EXPECT_EQ(readFile(r.setAsideAs), c.bytes);
        EXPECT_EQ(readFile(r.setAsideAs + "-journal"), "leftover journal");
        EXPECT_FALSE(fs::exists(storePath() + "-journal"));

        // The game runs on the fresh store with its first-run defaults, and keeps them.
        launchWith(storePath());
        EXPECT_EQ(settings::loadInt("temp"), 1);
        EXPECT_FALSE(settings::loadBool("dress[2]"));
        settings::saveBool("dress[2]", true);
        settings::store().close();
        // Opened, not SetAside, shows that the fresh file is a usable store in its own right, and
        // the value read next has been through a close and a reopen.
        EXPECT_EQ(settings::open(storePath()).kind, settings::OpenResult::Kind::Opened);
        EXPECT_TRUE(settings::loadBool("dress[2]"));
    }
}

TEST_F(SavedSettings, LaunchOnADamagedStoreKeepsTheBadFile) {
    writeFile(storePath(), "garbage garbage garbage");
    launchWith(storePath());
    EXPECT_EQ(settings::loadInt("temp"), 1);
    int setAside = 0;
    for (auto& entry : fs::directory_iterator(dir)) {
        // rfind with start position 0 can match at the beginning of the name and nowhere else, so
        // this is a prefix test. The launch hands back no OpenResult, so the set-aside file has to
        // be found by its name.
        if (entry.path().filename().string().rfind("settings.sqlite.bad-", 0) == 0) {
            ++setAside;
            EXPECT_EQ(readFile(entry.path()), "garbage garbage garbage");
        }
    }
    EXPECT_EQ(setAside, 1);
}

TEST_F(SavedSettings, SetAsideNamesNeverReplaceAnEarlierOne) {
    // Two bad files within the same second.
    writeFile(storePath(), "first bad file");
    auto first = settings::open(storePath());
    // The first open left a fresh store in use at this path. It is closed so that the second bad
    // file can be written there.
    settings::store().close();
    writeFile(storePath(), "second bad file");
    auto second = settings::open(storePath());
    ASSERT_EQ(first.kind, settings::OpenResult::Kind::SetAside);
    ASSERT_EQ(second.kind, settings::OpenResult::Kind::SetAside);
    EXPECT_NE(first.setAsideAs, second.setAsideAs);
    // Different names alone would not prove that both files survived, so the contents are compared
    // as well.
    EXPECT_EQ(readFile(first.setAsideAs), "first bad file");
    EXPECT_EQ(readFile(second.setAsideAs), "second bad file");
}

TEST_F(SavedSettings, AJournalLeftWithoutItsStoreIsKept) {
    writeFile(storePath() + "-journal", "journal of a lost store");
    // There is no store file to move here, yet the result is still SetAside: setAsideAs gives the
    // base name, and the journal is found under that name plus "-journal".
    auto r = settings::open(storePath());
    EXPECT_EQ(r.kind, settings::OpenResult::Kind::SetAside);
    EXPECT_EQ(readFile(r.setAsideAs + "-journal"), "journal of a lost store");
    settings::saveInt("temp", 1);
    EXPECT_EQ(settings::loadInt("temp"), 1);
}

TEST_F(SavedSettings, AFolderAtThePathIsNeverMoved) {
    fs::create_directories(dir / "settings.sqlite" / "photos");
    auto r = settings::open(storePath());
    // A folder cannot be opened as a store, and moving it would carry off whatever it holds. The
    // settings then work without a file: the save below can be read back during the session.
    EXPECT_EQ(r.kind, settings::OpenResult::Kind::SessionOnly);
    EXPECT_TRUE(fs::exists(dir / "settings.sqlite" / "photos"));
    settings::saveInt("temp", 1);
    EXPECT_EQ(settings::loadInt("temp"), 1);
}

TEST_F(SavedSettings, DefaultPlaceIsThePerUserDataFolder) {
    struct Case {
        const char* xdg;   // null: unset
        const char* home;
        std::string expected;
    };
    // An absolute XDG_DATA_HOME wins over HOME. When it is unset or relative, the path is built
    // from HOME plus .local/share, so "relative/ignored" with /home/kim gives the same result as
    // no variable at all.
    const Case cases[] = {
        {"/data/xdg", "/home/kim", "/data/xdg/velvarine/settings.sqlite"},
        {nullptr, "/home/kim", "/home/kim/.local/share/velvarine/settings.sqlite"},
        {"relative/ignored", "/home/kim", "/home/kim/.local/share/velvarine/settings.sqlite"},
        {"", "/home/kim", "/home/kim/.local/share/velvarine/settings.sqlite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // setenv must not be given a null pointer, so a null case removes the variable instead.
        // The 1 makes setenv replace a value left by the case before.
        if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1);
        else unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(settings::defaultPath(), c.expected);
    }
    // The environment still holds the last case's HOME, so this also shows that the app's own
    // folder takes precedence and that no "velvarine" level is added below it.
    settings::setAppFilesFolder("/data/user/0/game/files");
    EXPECT_EQ(settings::defaultPath(), "/data/user/0/game/files/settings.sqlite");
    settings::setAppFilesFolder("");
}

TEST_F(SavedSettings, MissingFoldersAreMade) {
    std::string path = (dir / "a" / "b" / "settings.sqlite").string();
    EXPECT_EQ(settings::open(path).kind, settings::OpenResult::Kind::Opened);
    settings::saveInt("temp", 1);
    settings::store().close();
    EXPECT_TRUE(fs::is_regular_file(path));
}

namespace {

// Root may write where the file's permissions say no; the game's players are not root. While
// one of these lives, this thread is held to the permissions like any user.
struct HeldToPermissions {
    // Version 3 of the capability interface passes 64 bits as two 32-bit structs, hence the arrays
    // of two. Pid 0 means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2]{};
    HeldToPermissions() {
        syscall(SYS_capget, &header, saved);
        __user_cap_data_struct less[2] = {saved[0], saved[1]};
        // The three capabilities are numbers 1, 2 and 3, so the mask is 2 + 4 + 8 = 14 and lies in
        // the first struct. Just the effective set is reduced: the permitted set keeps the bits,
        // without which the destructor could not raise them again.
        less[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        syscall(SYS_capset, &header, less);
    }
    ~HeldToPermissions() { syscall(SYS_capset, &header, saved); }
};

void patchByte(const std::string& path, long at, char value) {
    // Opening for both reading and writing keeps the existing bytes; opening for output alone
    // would truncate the file.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    f.put(value);
}

void rawSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// One way a store opens but refuses writes, and how it is made to take them again.
struct Refusal {
    const char* what;
    std::function<void(const fs::path& folder, const std::string& file)> refuse, allow;
};

// The unlock a child just earned while the store refuses writes stays for the run, the log says
// what failed, and once the store takes writes again the kept value is written too.
void expectUnlockKept(const Refusal& c, const fs::path& folder) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> logged;
    eng::eventlog::setHook([&](const std::string& line) { logged.push_back(line); });
    const std::string file = (folder / "settings.sqlite").string();
    fs::create_directories(folder);
    launchWith(file);
    settings::store().close();
    c.refuse(folder, file);
    logged.clear();
    {
        HeldToPermissions asAPlayer;
        launchWith(file);
        EXPECT_FALSE(settings::saveBool("dress[2]", true)) << "the write reports that it failed";
        EXPECT_TRUE(settings::loadBool("dress[2]")) << "the item stays unlocked for this run";
        EXPECT_FALSE(settings::writeUnsaved());
        EXPECT_TRUE(!logged.empty() && logged.front().rfind("store-failed ", 0) == 0)
            << (logged.empty() ? "nothing logged" : logged.front());
        c.allow(folder, file);
        EXPECT_TRUE(settings::saveBool("hair[2]", true)) << (logged.empty() ? "" : logged.back());
    }
    settings::store().close();
    settings::open(file);
    EXPECT_TRUE(settings::loadBool("dress[2]")) << "the kept value was written with the next one";
    EXPECT_TRUE(settings::loadBool("hair[2]"));
    settings::store().close();
    eng::eventlog::setHook(nullptr);
    fs::remove_all(folder);
}

}  // namespace

TEST_F(SavedSettings, AnUnlockTheStoreCannotTakeIsKeptForTheRunAndWrittenWhenItCan) {
    const Refusal cases[] = {
        {"a read-only file", [](auto&, auto& file) { fs::permissions(file, fs::perms::owner_read); },
         [](auto&, auto& file) { fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write); }},
        {"a read-only folder", [](auto& folder, auto&) { fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec); },
         [](auto& folder, auto&) { fs::permissions(folder, fs::perms::owner_all); }},
        {"a file of a newer program version", [](auto&, auto& file) { patchByte(file, 18, 3); },
         [](auto&, auto& file) { patchByte(file, 18, 1); }},
        {"a foreign NOT NULL column",
         [](auto&, auto& file) {
             rawSql(file,
                    "CREATE TABLE t(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value INTEGER NOT NULL, seal INTEGER NOT NULL, "
                    "owner TEXT NOT NULL);"
                    "INSERT INTO t SELECT key, type, value, seal, 'them' FROM settings; DROP TABLE settings; ALTER TABLE t RENAME TO settings;");
         },
         [](auto&, auto& file) { rawSql(file, "ALTER TABLE settings DROP COLUMN owner;"); }},
    };
    for (const Refusal& c : cases) expectUnlockKept(c, dir / "store");
}

// The same on a disk that fills up: a small disk of its own, which only a user who may mount
// one (root with CAP_SYS_ADMIN) can make.
TEST_F(SavedSettings, AnUnlockAFullDiskCannotTakeIsKeptForTheRunAndWrittenWhenItCan) {
    const fs::path small = dir / "small";
    fs::create_directories(small);
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "a full disk is not tried: no small tmpfs can be mounted here (" << strerror(errno) << ")";
    struct Unmount {
        fs::path at;
        ~Unmount() {
            settings::store().close();
            umount(at.c_str());
        }
    } unmount{small};
    expectUnlockKept({"a full disk",
                      [](auto& folder, auto&) {
                          std::ofstream fill(folder / "filler", std::ios::binary);
                          const std::string block(4096, 'x');
                          while (fill.write(block.data(), block.size())) {}
                      },
                      [](auto& folder, auto&) { fs::remove(folder / "filler"); }},
                     small / "store");
}

namespace {

// Renames keys inside the store's index pages only, keeping the index in order: the table
// still holds the rows, but a lookup by key no longer finds them. The quick check does not
// compare an index with its table, so it passes such a file.
void damageIndex(const std::string& path, const std::vector<std::pair<std::string, std::string>>& renames) {
    std::string bytes = GameFixture::readFile(path);
    // The page size is stored big-endian at bytes 16 and 17: 0x10 0x00 gives 16 * 256 + 0 = 4096.
    // The casts to uint8_t keep bytes above 127 from turning negative.
    const size_t pageSize = (size_t(uint8_t(bytes[16])) << 8) | uint8_t(bytes[17]);
    for (size_t page = 0; page * pageSize < bytes.size(); ++page) {
        // Page 0 begins with the 100-byte file header, so its own page header, whose first byte is
        // the page type, comes after that.
        const size_t start = page * pageSize, header = start + (page == 0 ? 100 : 0);
        const uint8_t type = uint8_t(bytes[header]);
        if (type != 0x02 && type != 0x0a) continue;  // index pages, inner and leaf
        // Both names of a pair must have the same length. Otherwise the replacement would shift
        // the bytes behind it and break the page layout, which the quick check would notice.
        for (const auto& [from, to] : renames)
            for (size_t at = bytes.find(from, start); at != std::string::npos && at < start + pageSize; at = bytes.find(from, at + 1))
                bytes.replace(at, to.size(), to);
    }
    GameFixture::writeFile(path, bytes);
}

std::string check(const std::string& path, const char* pragma) {
    sqlite3* db = nullptr;
    std::string answer;
    // Read-only, so that checking cannot change the damaged file. The callback keeps the first row
    // and ignores the rest, and a failed open leaves the answer different from "ok". The handle is
    // closed in either case, as SQLite asks.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(db, pragma, [](void* out, int, char** v, char**) {
            if (static_cast<std::string*>(out)->empty()) *static_cast<std::string*>(out) = v[0] ? v[0] : "";
            return 0;
        }, &answer, nullptr);
    }
    sqlite3_close(db);
    return answer;
}

}  // namespace

// A damaged store: what it still holds is read, the last-good copy takes its place, and only
// when both are unreadable does the game start fresh. Either way the damaged file is kept.
TEST_F(SavedSettings, ADamagedStoreComesBackFromItsCopyAndWhatItStillHolds) {
    using Kind = settings::OpenResult::Kind;
    const std::vector<std::pair<std::string, std::string>> indexDamage = {{"temp", "tenp"}, {"dress[2]", "dress[3]"}, {"lips[4]", "lips[5]"}};
    struct Case {
        const char* what;
        std::function<void(const std::string& store, const std::string& copy)> damage;
        Kind kind;
        bool dress2, lips4;  // unlocked: dress[2] before the last copy, lips[4] after it
    };
    const Case cases[] = {
        {"a damaged index", [&](auto& store, auto&) { damageIndex(store, indexDamage); }, Kind::Restored, true, true},
        {"a damaged index and no copy", [&](auto& store, auto& copy) { damageIndex(store, indexDamage); fs::remove(copy); },
         Kind::SetAside, true, true},
        {"garbage over the store", [](auto& store, auto&) { writeFile(store, std::string(9000, '\x5a')); }, Kind::Restored, true, false},
        {"the store deleted", [](auto& store, auto&) { fs::remove(store); }, Kind::Restored, true, false},
        // SQLite would take an empty file for a new database, and the first-run block would
        // then lock everything again and be copied over the last-good copy.
        {"the store cut to 0 bytes", [](auto& store, auto&) { fs::resize_file(store, 0); }, Kind::Restored, true, false},
        // A value changed with every page still sound: "temp" read as 0 would run the
        // first-run block over the child's unlocks. The rows whose seal holds are kept.
        {"temp changed behind its seal", [](auto& store, auto&) { rawSql(store, "UPDATE settings SET value = 0 WHERE key = 'temp'"); },
         Kind::Restored, true, true},
        {"garbage over the store and its copy",
         [](auto& store, auto& copy) {
             writeFile(store, std::string(9000, '\x5a'));
             writeFile(copy, "not a store");
         },
         Kind::SetAside, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings::store().close();
        for (auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
        launchWith(storePath());
        settings::saveBool("dress[2]", true);
        ASSERT_TRUE(settings::saveLastGood());
        settings::saveBool("lips[4]", true);
        settings::store().close();
        c.damage(storePath(), settings::lastGoodPath(storePath()));
        if (c.what == std::string("a damaged index")) {
            EXPECT_EQ(check(storePath(), "PRAGMA quick_check"), "ok") << "damage the quick check misses";
            EXPECT_NE(check(storePath(), "PRAGMA integrity_check"), "ok");
        }
        const std::string damaged = fs::exists(storePath()) ? readFile(storePath()) : "";

        std::vector<std::string> logged;
        eng::eventlog::setHook([&](const std::string& line) { logged.push_back(line); });
        const settings::OpenResult r = settings::open(storePath());
        eng::eventlog::setHook(nullptr);
        EXPECT_EQ(r.kind, c.kind) << r.error;
        ASSERT_EQ(logged.size(), 1u) << "the log says what happened to the store";
        EXPECT_EQ(logged[0].rfind("store-damaged ", 0), 0u) << logged[0];
        if (!r.setAsideAs.empty()) {
            EXPECT_NE(logged[0].find(r.setAsideAs), std::string::npos) << logged[0];
        }
        if (!damaged.empty()) {
            EXPECT_EQ(readFile(r.setAsideAs), damaged) << "the damaged file is kept as it was";
        }
        launchWith(storePath());
        EXPECT_EQ(settings::loadInt("temp"), 1);
        EXPECT_EQ(settings::loadBool("dress[2]"), c.dress2);
        EXPECT_EQ(settings::loadBool("lips[4]"), c.lips4);
        EXPECT_FALSE(settings::loadBool("hair[2]")) << "the other locks hold their defaults";
        EXPECT_TRUE(settings::loadBool("UserDefault_LevelVideo[7]"));
        EXPECT_TRUE(eng::KeyValueStore::looksHealthy(settings::lastGoodPath(storePath()))) << "a good copy again";
    }
}
