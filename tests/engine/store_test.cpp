// The saved settings: typed round trips through a closed file, odd keys, bad files, no store.
#include <engine/store.h>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <map>

using namespace eng;
namespace fs = std::filesystem;

namespace {

struct StoreFixture : ::testing::Test {
    fs::path dir;
    std::string file;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("velvarine-store-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "settings.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    void writeBytes(const std::string& bytes) const {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
};

// Keys the game really saves, and keys that would break SQL if they were ever spliced into it.
const std::map<std::string, KeyValueStore::Value> kSaved = {
    {"Level_no", 7},
    {"dress[2]", true},
    {"NailDecoration_Item_lock[1][2]", false},
    {"sound_off", true},
    {"score", -42},
    {"most", INT_MAX},
    {"least", INT_MIN},
    {"zero", 0},
    {"it's \"quoted\"", 3},
    {"x'); DROP TABLE settings; --", 5},
    {"", 9},
};

}  // namespace

using Store = StoreFixture;

TEST_F(Store, EveryValueComesBackWithItsTypeAfterReopening) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(file)) << store.lastError();
        for (auto& [key, value] : kSaved) {
            if (auto* b = std::get_if<bool>(&value))
                store.setBoolForKey(key, *b);
            else
                store.setIntegerForKey(key, std::get<int>(value));
        }
        store.close();
        EXPECT_FALSE(store.isOpen());
    }
    KeyValueStore store;
    ASSERT_TRUE(store.open(file)) << store.lastError();
    for (auto& [key, value] : kSaved) {
        SCOPED_TRACE(key);
        if (auto* b = std::get_if<bool>(&value))
            EXPECT_EQ(store.getBoolForKey(key), *b);
        else
            EXPECT_EQ(store.getIntegerForKey(key), std::get<int>(value));
    }
    auto entries = store.entries();
    EXPECT_EQ((std::map<std::string, KeyValueStore::Value>(entries.begin(), entries.end())), kSaved);
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.first < b.first; }));
}

TEST_F(Store, MissingKeysReadTheirDefaultsAndTheLastWriteSetsTheType) {
    KeyValueStore store;
    ASSERT_TRUE(store.open(file));
    EXPECT_EQ(store.getIntegerForKey("never"), 0);
    EXPECT_FALSE(store.getBoolForKey("never"));
    EXPECT_EQ(store.getIntegerForKey("never", 5), 5);
    EXPECT_TRUE(store.getBoolForKey("never", true));
    EXPECT_TRUE(store.entries().empty()) << "reading saves nothing";

    store.setIntegerForKey("lock", 2);
    EXPECT_TRUE(store.getBoolForKey("lock"));
    store.setBoolForKey("lock", false);
    EXPECT_EQ(store.getIntegerForKey("lock", 5), 0) << "a saved false is a value, not a missing key";
    store.setBoolForKey("lock", true);
    EXPECT_EQ(store.getIntegerForKey("lock"), 1);
    auto entries = store.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].second, KeyValueStore::Value(true));
}

// Nothing waits for close() or flush(): another reader sees each write the moment it returns.
TEST_F(Store, EachWriteIsCommittedWhenItReturns) {
    KeyValueStore writer, reader;
    ASSERT_TRUE(writer.open(file));
    ASSERT_TRUE(reader.open(file));
    for (int i = 1; i <= 3; ++i) {
        writer.setIntegerForKey("Level_no", i);
        EXPECT_EQ(reader.getIntegerForKey("Level_no"), i);
    }
    writer.setBoolForKey("dress[2]", true);
    EXPECT_TRUE(reader.getBoolForKey("dress[2]"));
    EXPECT_FALSE(fs::exists(file + "-journal")) << "no transaction is left open";
}

TEST_F(Store, BadFilesAreRefusedAndNothingCrashes) {
    std::string cutShort, scribbled;
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(file));
        for (int i = 0; i < 400; ++i) store.setIntegerForKey("key number " + std::to_string(i), i);
        store.close();
        std::ifstream in(file, std::ios::binary);
        std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(whole.size(), 8192u);
        cutShort = whole.substr(0, whole.size() / 2);
        // Bit rot in the middle of the table: the schema on page one still reads fine.
        scribbled = whole;
        std::fill(scribbled.begin() + 4096, scribbled.begin() + 2 * 4096, '\x7f');
    }
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"garbage", std::string(3000, '\x5a')},
        {"text", "Level_no=3\ndress[2]=true\n"},
        {"a database header over garbage", std::string("SQLite format 3\0", 16) + std::string(4000, '\xff')},
        {"a store cut in half", cutShort},
        {"a store with a scribbled page", scribbled},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(c.bytes);
        EXPECT_FALSE(KeyValueStore::looksHealthy(file));
        KeyValueStore store;
        EXPECT_FALSE(store.open(file));
        EXPECT_FALSE(store.isOpen());
        EXPECT_FALSE(store.lastError().empty());
        store.setIntegerForKey("Level_no", 3);
        EXPECT_EQ(store.getIntegerForKey("Level_no"), 0);
        EXPECT_TRUE(store.entries().empty());
    }
}

TEST_F(Store, AForeignTableLayoutIsRefused) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(file));
    }
    // The same table name with other columns, as another program might have left it.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "DROP TABLE settings; CREATE TABLE settings(name TEXT, data BLOB);", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    EXPECT_FALSE(KeyValueStore::looksHealthy(file));
    KeyValueStore store;
    EXPECT_FALSE(store.open(file));
}

TEST_F(Store, HealthOfAbsentAndSoundFilesAndStoresThatNeverOpened) {
    EXPECT_TRUE(KeyValueStore::looksHealthy(file)) << "an absent file means a fresh store";
    EXPECT_FALSE(fs::exists(file)) << "looking does not create";
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(file));
        store.setBoolForKey("dress[2]", true);
    }
    EXPECT_TRUE(KeyValueStore::looksHealthy(file));

    KeyValueStore unopened;
    EXPECT_FALSE(unopened.setBoolForKey("dress[2]", true));
    EXPECT_FALSE(unopened.setAll({{"dress[2]", true}}));
    EXPECT_FALSE(unopened.getBoolForKey("dress[2]"));
    unopened.flush();
    unopened.close();

    KeyValueStore nowhere;
    EXPECT_FALSE(nowhere.open((dir / "no such folder" / "settings.db").string()));
    EXPECT_FALSE(nowhere.lastError().empty());
    nowhere.setIntegerForKey("Level_no", 1);
    EXPECT_EQ(nowhere.getIntegerForKey("Level_no"), 0);
}

// A batch is one transaction: a value the store refuses part-way leaves none of the batch.
TEST_F(Store, ABatchIsWrittenWholeOrNotAtAll) {
    KeyValueStore store;
    ASSERT_TRUE(store.open(file));
    ASSERT_TRUE(store.setIntegerForKey("before", 1));
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'refused' "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END;", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    EXPECT_FALSE(store.setAll({{"a", 1}, {"b", true}, {"refused", 2}, {"c", 3}}));
    EXPECT_NE(store.lastError().find("refused"), std::string::npos) << store.lastError();
    const auto entries = store.entries();
    EXPECT_EQ((std::map<std::string, KeyValueStore::Value>(entries.begin(), entries.end())),
              (std::map<std::string, KeyValueStore::Value>{{"before", 1}}));
    EXPECT_TRUE(store.setAll({{"a", 1}, {"b", true}})) << "the store takes the next batch";
    EXPECT_TRUE(store.getBoolForKey("b"));
}

// A new store is made whole under its name or not at all, and never over one that is there.
TEST_F(Store, ANewStoreIsMadeWholeAndNeverOverAnother) {
    std::string error;
    writeBytes("left by a kill");
    fs::rename(file, file + ".new");
    ASSERT_TRUE(KeyValueStore::create(file, {{"a", 1}, {"temp", 1}}, error)) << error;
    EXPECT_FALSE(fs::exists(file + ".new"));
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(file));
        EXPECT_EQ(store.entries().size(), 2u);
        EXPECT_EQ(store.getIntegerForKey("temp"), 1);
    }
    EXPECT_FALSE(KeyValueStore::create(file, {{"a", 2}}, error)) << "a store is already there";
    KeyValueStore store;
    ASSERT_TRUE(store.open(file));
    EXPECT_EQ(store.getIntegerForKey("a"), 1);
    EXPECT_FALSE(fs::exists(file + ".new"));
    EXPECT_FALSE(KeyValueStore::create((dir / "no such folder" / "s.db").string(), {{"a", 1}}, error));
    EXPECT_FALSE(error.empty());
}

// A store written by the game's earlier versions (rows without seals) opens with every value,
// is given its seals in the same step, and from then on a value changed behind its seal is damage.
TEST_F(Store, AStoreOfTheEarlierVersionOpensWithItsValuesAndIsSealed) {
    auto sql = [&](const char* statements) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    };
    struct Case {
        const char* what;
        bool readOnly;
    };
    for (const Case& c : {Case{"writable", false}, Case{"read-only until it can be written", true}}) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        sql("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value INTEGER NOT NULL);"
            "INSERT INTO settings VALUES('temp', 0, 1), ('dress[2]', 1, 1), ('hair[4]', 1, 0), ('Level_no', 0, -3);");
        if (c.readOnly) fs::permissions(file, fs::perms::owner_read);
        {
            KeyValueStore store;
            ASSERT_TRUE(store.open(file)) << store.lastError();
            EXPECT_EQ(store.getIntegerForKey("temp"), 1);
            EXPECT_TRUE(store.getBoolForKey("dress[2]"));
            EXPECT_FALSE(store.getBoolForKey("hair[4]"));
            EXPECT_EQ(store.getIntegerForKey("Level_no"), -3);
            if (c.readOnly) {
                fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
                EXPECT_TRUE(store.setBoolForKey("hair[4]", true)) << store.lastError();
            }
        }
        EXPECT_TRUE(KeyValueStore::looksHealthy(file));
        sql("UPDATE settings SET value = 1 WHERE key = 'hair[4]' OR key = 'temp'");
        EXPECT_EQ(KeyValueStore::looksHealthy(file), c.readOnly) << "hair[4] is true with its seal only when it was written";
        sql("UPDATE settings SET value = 0 WHERE key = 'temp'");
        EXPECT_FALSE(KeyValueStore::looksHealthy(file)) << "temp changed behind its seal";
        KeyValueStore store;
        EXPECT_FALSE(store.open(file));
        const auto kept = KeyValueStore::salvage(file);
        EXPECT_EQ((std::map<std::string, KeyValueStore::Value>(kept.begin(), kept.end())).count("temp"), 0u)
            << "a row failing its seal is never salvaged";
        EXPECT_EQ(kept.size(), c.readOnly ? 3u : 2u) << "dress[2], Level_no, and hair[4] where it was written";
    }
}
