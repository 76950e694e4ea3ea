// Where the saved settings live, and what happens to a store file that cannot be used: it is
// kept under a new name, the game starts fresh, and nothing is ever deleted.
#include "game_fixture.h"

#include "app/GameApp.h"


namespace fs = std::filesystem;

namespace {

using SavedSettings = GameFixture;

// A real store with a few keys, as bytes.
std::string soundStoreBytes(const std::string& path) {
    eng::KeyValueStore s;
    EXPECT_TRUE(s.open(path));
    for (int i = 0; i < 200; ++i) s.setIntegerForKey("key" + std::to_string(i), i);
    s.close();
    std::string bytes = GameFixture::readFile(path);
    fs::remove(path);
    return bytes;
}

void launchWith(const std::string& path) {
    GameApp& app = GameApp::createInstance();
    app.setStorePath(path);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
}

}  // namespace

TEST_F(SavedSettings, ABadStoreFileIsSetAsideAndTheGameStartsFresh) {
    const std::string sound = soundStoreBytes((dir / "sample.sqlite").string());
    ASSERT_GT(sound.size(), 8192u);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"garbage", std::string(5000, '\x5a')},
        {"a text file", "not a store at all\n"},
        {"cut after its header page", sound.substr(0, 4096 + 100)},
        {"cut inside its header", sound.substr(0, 60)},
        {"damaged pages", sound.substr(0, 4096) + std::string(sound.size() - 4096, '\xff')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings::store().close();
        for (auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
        writeFile(storePath(), c.bytes);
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
    settings::store().close();
    writeFile(storePath(), "second bad file");
    auto second = settings::open(storePath());
    ASSERT_EQ(first.kind, settings::OpenResult::Kind::SetAside);
    ASSERT_EQ(second.kind, settings::OpenResult::Kind::SetAside);
    EXPECT_NE(first.setAsideAs, second.setAsideAs);
    EXPECT_EQ(readFile(first.setAsideAs), "first bad file");
    EXPECT_EQ(readFile(second.setAsideAs), "second bad file");
}

TEST_F(SavedSettings, AJournalLeftWithoutItsStoreIsKept) {
    writeFile(storePath() + "-journal", "journal of a lost store");
    auto r = settings::open(storePath());
    EXPECT_EQ(r.kind, settings::OpenResult::Kind::SetAside);
    EXPECT_EQ(readFile(r.setAsideAs + "-journal"), "journal of a lost store");
    settings::saveInt("temp", 1);
    EXPECT_EQ(settings::loadInt("temp"), 1);
}

TEST_F(SavedSettings, AFolderAtThePathIsNeverMoved) {
    fs::create_directories(dir / "settings.sqlite" / "photos");
    auto r = settings::open(storePath());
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
    const Case cases[] = {
        {"/data/xdg", "/home/kim", "/data/xdg/velvarine/settings.sqlite"},
        {nullptr, "/home/kim", "/home/kim/.local/share/velvarine/settings.sqlite"},
        {"relative/ignored", "/home/kim", "/home/kim/.local/share/velvarine/settings.sqlite"},
        {"", "/home/kim", "/home/kim/.local/share/velvarine/settings.sqlite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1);
        else unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(settings::defaultPath(), c.expected);
    }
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
