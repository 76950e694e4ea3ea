#include <engine/store.h>

#include <sqlite3.h>

#include <filesystem>
#include <memory>

namespace eng {

namespace {

// The rollback journal with synchronous=FULL: a write is on disk when it returns, a write cut
// short is rolled back on the next open, and a closed store is a single file.
constexpr const char* kSetup =
    "PRAGMA journal_mode=DELETE;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS settings("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value INTEGER NOT NULL);";

enum Type : int { kInteger = 0, kBool = 1 };

struct Finalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return nullptr;
    }
    return Statement(s);
}

// Whether the open database is sound and, if it has our table, whether the table is ours.
bool checkSound(sqlite3* db, std::string& error) {
    Statement check = prepare(db, "PRAGMA quick_check");
    if (!check) {
        error = sqlite3_errmsg(db);
        return false;
    }
    int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) {
        error = rc == SQLITE_DONE ? "quick_check gave no answer" : sqlite3_errmsg(db);
        return false;
    }
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!text || std::string(text) != "ok") {
        error = std::string("damaged: ") + (text ? text : "?");
        return false;
    }
    Statement table = prepare(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name='settings'");
    if (!table) {
        error = sqlite3_errmsg(db);
        return false;
    }
    if (sqlite3_step(table.get()) == SQLITE_ROW && !prepare(db, "SELECT key, type, value FROM settings LIMIT 0")) {
        error = std::string("foreign settings table: ") + sqlite3_errmsg(db);
        return false;
    }
    return true;
}

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

Db openDb(const std::string& path, int flags, std::string& error) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) {
        error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return nullptr;
    }
    // Another process (a second copy of the game) may hold the lock for a moment.
    sqlite3_busy_timeout(raw, 2000);
    return db;
}

}  // namespace

KeyValueStore& KeyValueStore::getInstance() {
    static KeyValueStore store;
    return store;
}

KeyValueStore::~KeyValueStore() { close(); }

bool KeyValueStore::open(const std::string& path) {
    close();
    error_.clear();
    path_ = path;
    Db db = openDb(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error_);
    if (!db) return false;
    char* message = nullptr;
    if (sqlite3_exec(db.get(), kSetup, nullptr, nullptr, &message) != SQLITE_OK) {
        error_ = message ? message : sqlite3_errmsg(db.get());
        sqlite3_free(message);
        return false;
    }
    if (!checkSound(db.get(), error_)) return false;
    db_ = db.release();
    return true;
}

void KeyValueStore::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool KeyValueStore::looksHealthy(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return !ec;
    std::string error;
    // Read-write so that a write cut short is rolled back, as the game's own open would do;
    // a read-only look would see the leftover journal and take a sound store for a bad one.
    Db db = openDb(path, SQLITE_OPEN_READWRITE, error);
    return db && checkSound(db.get(), error);
}

bool KeyValueStore::fail(const std::string& what) {
    error_ = what + ": " + (db_ ? sqlite3_errmsg(db_) : "store not open");
    return false;
}

KeyValueStore::Row KeyValueStore::read(const std::string& key) {
    Row row;
    if (!db_) return row;
    Statement s = prepare(db_, "SELECT type, value FROM settings WHERE key = ?1");
    if (!s) {
        fail("read " + key);
        return row;
    }
    sqlite3_bind_text(s.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(s.get());
    if (rc == SQLITE_ROW) {
        row.found = true;
        row.isBool = sqlite3_column_int(s.get(), 0) == kBool;
        row.value = sqlite3_column_int64(s.get(), 1);
    } else if (rc != SQLITE_DONE) {
        fail("read " + key);
    }
    return row;
}

void KeyValueStore::reopenIfReadOnly() {
    // SQLite decides at open whether a file can be written (its permissions, its format
    // version) and keeps to that: a file that has become writable needs a new connection.
    if (!db_ || sqlite3_db_readonly(db_, "main") != 1 || !sqlite3_get_autocommit(db_)) return;
    std::string error;
    Db db = openDb(path_, SQLITE_OPEN_READWRITE, error);
    if (!db || sqlite3_db_readonly(db.get(), "main") == 1 ||
        sqlite3_exec(db.get(), kSetup, nullptr, nullptr, nullptr) != SQLITE_OK)
        return;
    sqlite3_close(db_);
    db_ = db.release();
}

bool KeyValueStore::write(const std::string& key, bool isBool, long long value) {
    if (!db_) return fail("write " + key);
    reopenIfReadOnly();
    // Outside a transaction each statement is its own one, synced before step() returns.
    Statement s = prepare(db_,
                          "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
                          "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    if (!s) return fail("write " + key);
    sqlite3_bind_text(s.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(s.get(), 2, isBool ? kBool : kInteger);
    sqlite3_bind_int64(s.get(), 3, value);
    if (sqlite3_step(s.get()) != SQLITE_DONE) return fail("write " + key);
    return true;
}

bool KeyValueStore::exec(const char* sql) {
    if (!db_) return fail(sql);
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK || fail(sql);
}

bool KeyValueStore::setAll(const std::vector<std::pair<std::string, Value>>& values) {
    reopenIfReadOnly();
    // IMMEDIATE takes the write lock up front, so a second copy of the game cannot slip in.
    if (!exec("BEGIN IMMEDIATE")) return false;
    for (const auto& [key, value] : values) {
        const bool* b = std::get_if<bool>(&value);
        if (!write(key, b != nullptr, b ? *b : std::get<int>(value))) {
            const std::string why = error_;
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            error_ = why;
            return false;
        }
    }
    if (exec("COMMIT")) return true;
    const std::string why = error_;
    // A commit that failed may leave the transaction open; nothing of it is kept.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    error_ = why;
    return false;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
    Row r = read(key);
    return r.found ? static_cast<int>(r.value) : defaultValue;
}

bool KeyValueStore::setIntegerForKey(const std::string& key, int value) { return write(key, false, value); }

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    Row r = read(key);
    return r.found ? r.value != 0 : defaultValue;
}

bool KeyValueStore::setBoolForKey(const std::string& key, bool value) { return write(key, true, value ? 1 : 0); }

std::vector<std::pair<std::string, KeyValueStore::Value>> KeyValueStore::entries() {
    std::vector<std::pair<std::string, Value>> out;
    if (!db_) return out;
    Statement s = prepare(db_, "SELECT key, type, value FROM settings ORDER BY key");
    if (!s) {
        fail("list");
        return out;
    }
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
        std::string key(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s.get(), 0)));
        long long v = sqlite3_column_int64(s.get(), 2);
        if (sqlite3_column_int(s.get(), 1) == kBool)
            out.emplace_back(std::move(key), Value(v != 0));
        else
            out.emplace_back(std::move(key), Value(static_cast<int>(v)));
    }
    if (rc != SQLITE_DONE) fail("list");
    return out;
}

}  // namespace eng
