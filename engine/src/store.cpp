#include <engine/store.h>

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <map>
#include <optional>
#include <string_view>

namespace eng {

namespace {

// The rollback journal with synchronous=FULL: a write is on disk when it returns, a write cut
// short is rolled back on the next open, and a closed store is a single file. `seal` is the
// row's own check (sealOf): SQLite checks its pages, never what a row holds.
#define VELVARINE_SETTINGS_TABLE                                   \
    "CREATE TABLE IF NOT EXISTS settings("                         \
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value INTEGER NOT NULL, seal INTEGER NOT NULL);"
constexpr const char* kSetup =
    "PRAGMA journal_mode=DELETE;"
    "PRAGMA synchronous=FULL;" VELVARINE_SETTINGS_TABLE;
// A file nobody can see yet needs neither journal nor syncs: it is synced once, whole, and
// only then given the store's name.
constexpr const char* kSetupUnseen =
    "PRAGMA journal_mode=OFF;"
    "PRAGMA synchronous=OFF;" VELVARINE_SETTINGS_TABLE;
#undef VELVARINE_SETTINGS_TABLE

enum Type : int { kInteger = 0, kBool = 1 };

// FNV-1a (64 bits) over the key, its type and its value: a flipped bit, a torn row or a row
// read from a page that is not a row page matches its seal once in 2^64.
long long sealOf(const std::string& key, int type, long long value) {
    uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](unsigned char byte) { h = (h ^ byte) * 0x100000001b3ull; };
    for (char c : std::string_view("velvarine-row")) mix(static_cast<unsigned char>(c));
    for (char c : key) mix(static_cast<unsigned char>(c));
    mix(0);
    mix(static_cast<unsigned char>(type));
    for (int i = 0; i < 8; ++i) mix(static_cast<unsigned char>(static_cast<uint64_t>(value) >> (8 * i)));
    long long out;
    std::memcpy(&out, &h, sizeof out);
    return out;
}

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

std::string keyOf(sqlite3_stmt* s, int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, column)));
}

// Whether the row (key, type, value, seal in columns 0-3) is as it was written.
bool sealHolds(sqlite3_stmt* s) {
    for (int column : {1, 2, 3})
        if (sqlite3_column_type(s, column) != SQLITE_INTEGER) return false;
    return sqlite3_column_type(s, 0) == SQLITE_TEXT &&
           sealOf(keyOf(s, 0), sqlite3_column_int(s, 1), sqlite3_column_int64(s, 2)) == sqlite3_column_int64(s, 3);
}

// Whether the open database is sound and, if it has our table, whether the table is ours.
// The full check: it also compares every index with its table, which the quick one does not.
bool checkSound(sqlite3* db, std::string& error) {
    Statement check = prepare(db, "PRAGMA integrity_check(1)");
    if (!check) {
        error = sqlite3_errmsg(db);
        return false;
    }
    int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) {
        error = rc == SQLITE_DONE ? "integrity_check gave no answer" : sqlite3_errmsg(db);
        return false;
    }
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!text || std::string(text) != "ok") {
        error = std::string("damaged: ") + (text ? text : "?");
        return false;
    }
    // Table names are matched in any letter case, as SQLite itself resolves them.
    Statement table = prepare(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name='settings' COLLATE NOCASE");
    if (!table) {
        error = sqlite3_errmsg(db);
        return false;
    }
    if (sqlite3_step(table.get()) != SQLITE_ROW) return true;
    if (!prepare(db, "SELECT key, type, value FROM settings LIMIT 0")) {
        error = std::string("foreign settings table: ") + sqlite3_errmsg(db);
        return false;
    }
    // A store of the older version has no seals yet: sound when SQLite says so.
    Statement rows = prepare(db, "SELECT key, type, value, seal FROM settings");
    if (!rows) return true;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (!sealHolds(rows.get())) {
            error = "damaged: the value of " + keyOf(rows.get(), 0) + " fails its seal";
            return false;
        }
    }
    if (rc != SQLITE_DONE) {
        error = std::string("damaged: ") + sqlite3_errmsg(db);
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

bool syncPath(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string folderOf(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    return dir.empty() ? "." : dir;
}

KeyValueStore::Value valueOf(sqlite3_stmt* s, int typeColumn, int valueColumn) {
    long long v = sqlite3_column_int64(s, valueColumn);
    if (sqlite3_column_int(s, typeColumn) == kBool) return KeyValueStore::Value(v != 0);
    return KeyValueStore::Value(static_cast<int>(v));
}

// Gives a store of the older version (rows without seals) its seals, in one transaction: a
// kill part-way leaves the old store, sealed at the next open. False when the file cannot be
// written now (then it stays as it was, readable).
bool addSeals(sqlite3* db, std::string& error) {
    if (prepare(db, "SELECT seal FROM settings LIMIT 0")) return true;
    if (!prepare(db, "SELECT key, type, value FROM settings LIMIT 0")) return true;  // foreign: checkSound says so
    auto run = [&](const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        error = std::string("adding seals: ") + sqlite3_errmsg(db);
        return false;
    };
    if (!run("BEGIN IMMEDIATE")) return false;
    bool ok = run("ALTER TABLE settings ADD COLUMN seal INTEGER NOT NULL DEFAULT 0");
    // Each row is sealed as it has always been read (a type or value that is not an integer
    // read as the integer SQLite makes of it), so it reads the same afterwards.
    Statement rows = ok ? prepare(db, "SELECT rowid, key, type, value FROM settings") : nullptr;
    Statement seal = ok ? prepare(db, "UPDATE settings SET type = ?1, value = ?2, seal = ?3 WHERE rowid = ?4") : nullptr;
    ok = rows && seal;
    while (ok && sqlite3_step(rows.get()) == SQLITE_ROW) {
        const int type = sqlite3_column_int(rows.get(), 2);
        const long long value = sqlite3_column_int64(rows.get(), 3);
        sqlite3_bind_int(seal.get(), 1, type);
        sqlite3_bind_int64(seal.get(), 2, value);
        sqlite3_bind_int64(seal.get(), 3, sealOf(keyOf(rows.get(), 1), type, value));
        sqlite3_bind_int64(seal.get(), 4, sqlite3_column_int64(rows.get(), 0));
        ok = sqlite3_step(seal.get()) == SQLITE_DONE;
        sqlite3_reset(seal.get());
    }
    rows.reset();
    seal.reset();
    if (ok && run("COMMIT")) return true;
    if (error.empty()) error = std::string("adding seals: ") + sqlite3_errmsg(db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}
}  // namespace

struct KeyValueStore::Open {
    Db db;
    Statement upsert;  // the write statement, kept with its connection
    // Whether the rows carry seals. A store of the older version that could not be given
    // them (read-only, or a file SQLite cannot alter) is read and written as it was.
    bool sealed;
    explicit Open(Db d) : db(std::move(d)), sealed(prepare(db.get(), "SELECT seal FROM settings LIMIT 0") != nullptr) {}
    ~Open() { upsert.reset(); }  // before its connection
    // The row (key, type, value and, when sealed, seal) is one to believe.
    bool believes(sqlite3_stmt* row) const { return !sealed || sealHolds(row); }
    const char* columns() const { return sealed ? "key, type, value, seal" : "key, type, value"; }
};

KeyValueStore& KeyValueStore::getInstance() {
    static KeyValueStore store;
    return store;
}

KeyValueStore::KeyValueStore() = default;
KeyValueStore::~KeyValueStore() { close(); }

bool KeyValueStore::isOpen() const { return open_ != nullptr; }
bool KeyValueStore::keepsFiles() { return true; }

bool KeyValueStore::create(const std::string& path, const std::vector<std::pair<std::string, Value>>& values, std::string& error) {
    const std::string unseen = path + ".new";
    std::error_code ec;
    std::filesystem::remove(unseen, ec);  // one a kill cut short
    {
        KeyValueStore fresh;
        Db db = openDb(unseen, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
        if (!db) return false;
        if (sqlite3_exec(db.get(), kSetupUnseen, nullptr, nullptr, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db.get());
            db.reset();
            std::filesystem::remove(unseen, ec);
            return false;
        }
        fresh.open_ = std::make_unique<Open>(std::move(db));
        fresh.path_ = unseen;
        if (!fresh.setAll(values)) {
            error = fresh.lastError();
            fresh.close();
            std::filesystem::remove(unseen, ec);
            return false;
        }
    }
    // A link never replaces a store that another copy of the game made meanwhile.
    bool named = syncPath(unseen, O_RDONLY) && ::link(unseen.c_str(), path.c_str()) == 0;
    if (!named) error = "could not give the new store its name: " + std::string(std::strerror(errno));
    std::filesystem::remove(unseen, ec);
    if (named) syncPath(folderOf(path), O_RDONLY | O_DIRECTORY);
    return named;
}

namespace {
// A file shorter than one page (SQLite takes an empty or very short file for a new database),
// or one that does not begin as a database: a store that lost everything (a truncation, a
// copy cut short), never a fresh one.
bool notADatabase(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return false;
    static const char magic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char head[sizeof magic] = {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;  // SQLite says why it cannot open it
    const bool read = std::fread(head, 1, sizeof head, f) == sizeof head;
    std::fclose(f);
    return size < 512 || !read || std::memcmp(head, magic, sizeof magic) != 0;
}
}  // namespace

bool KeyValueStore::open(const std::string& path) {
    close();
    error_.clear();
    path_ = path;
    std::error_code ec;
    if (path != ":memory:" && !std::filesystem::exists(path, ec) && !ec) {
        // Made whole under its name: a kill at any moment leaves no store or a whole one.
        std::string ignored;
        create(path, {}, ignored);
    }
    if (notADatabase(path)) {
        error_ = "damaged: the file is empty, cut short or not a store";
        return false;
    }
    auto connect = [&]() -> Db {
        Db db = openDb(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error_);
        if (!db) return nullptr;
        char* message = nullptr;
        if (sqlite3_exec(db.get(), kSetup, nullptr, nullptr, &message) != SQLITE_OK) {
            error_ = message ? message : sqlite3_errmsg(db.get());
            sqlite3_free(message);
            return nullptr;
        }
        return db;
    };
    Db db = connect();
    if (!db || !checkSound(db.get(), error_)) return false;
    // A store of the older version that cannot take its seals now (read-only) gets them once
    // it can be written (reopenIfReadOnly); a failed alteration can leave its connection
    // unable to write, so the store is used through a fresh one, as it was.
    std::string notSealed;
    if (!addSeals(db.get(), notSealed) && !(db = connect())) return false;
    open_ = std::make_unique<Open>(std::move(db));
    return true;
}

void KeyValueStore::close() { open_.reset(); }

bool KeyValueStore::looksHealthy(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return !ec;
    if (notADatabase(path)) return false;
    std::string error;
    // Read-write so that a write cut short is rolled back, as the game's own open would do;
    // a read-only look would see the leftover journal and take a sound store for a bad one.
    Db db = openDb(path, SQLITE_OPEN_READWRITE, error);
    return db && checkSound(db.get(), error);
}

bool KeyValueStore::fail(const std::string& what) {
    error_ = what + ": " + (open_ ? sqlite3_errmsg(open_->db.get()) : "store not open");
    return false;
}

KeyValueStore::Row KeyValueStore::read(const std::string& key) {
    Row row;
    if (!open_) return row;
    Statement s = prepare(open_->db.get(), (std::string("SELECT ") + open_->columns() + " FROM settings WHERE key = ?1").c_str());
    if (!s) {
        fail("read " + key);
        return row;
    }
    sqlite3_bind_text(s.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(s.get());
    if (rc == SQLITE_ROW && open_->believes(s.get())) {
        row.found = true;
        row.isBool = sqlite3_column_int(s.get(), 1) == kBool;
        row.value = sqlite3_column_int64(s.get(), 2);
    } else if (rc == SQLITE_ROW) {
        error_ = "read " + key + ": damaged since the store was opened (its seal fails)";
    } else if (rc != SQLITE_DONE) {
        fail("read " + key);
    }
    return row;
}

void KeyValueStore::reopenIfReadOnly() {
    // SQLite decides at open whether a file can be written (its permissions, its format
    // version) and keeps to that: a file that has become writable needs a new connection.
    if (!open_ || sqlite3_db_readonly(open_->db.get(), "main") != 1 || !sqlite3_get_autocommit(open_->db.get())) return;
    auto writable = [this]() -> Db {
        std::string error;
        Db db = openDb(path_, SQLITE_OPEN_READWRITE, error);
        if (!db || sqlite3_db_readonly(db.get(), "main") == 1 || sqlite3_exec(db.get(), kSetup, nullptr, nullptr, nullptr) != SQLITE_OK)
            return nullptr;
        return db;
    };
    Db db = writable();
    if (!db) return;
    // As at open: a store of the older version that cannot be altered is used as it was.
    std::string notSealed;
    if (!addSeals(db.get(), notSealed) && !(db = writable())) return;
    open_ = std::make_unique<Open>(std::move(db));
}

bool KeyValueStore::write(const std::string& key, bool isBool, long long value) {
    if (!open_) return fail("write " + key);
    reopenIfReadOnly();
    sqlite3* db = open_->db.get();
    // Made once per connection: a batch of the first run's size would spend most of its time
    // compiling the same statement.
    if (!open_->upsert)
        open_->upsert = prepare(db, open_->sealed ? "INSERT INTO settings(key, type, value, seal) VALUES(?1, ?2, ?3, ?4) "
                                                    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value, seal = excluded.seal"
                                                  : "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
                                                    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    sqlite3_stmt* upsert = open_->upsert.get();
    if (!upsert) return fail("write " + key);
    const int type = isBool ? kBool : kInteger;
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert, 2, type);
    sqlite3_bind_int64(upsert, 3, value);
    if (open_->sealed) sqlite3_bind_int64(upsert, 4, sealOf(key, type, value));
    // Outside a transaction each statement is its own one, synced before step() returns.
    const bool done = sqlite3_step(upsert) == SQLITE_DONE;
    if (!done) fail("write " + key);
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    return done;
}

bool KeyValueStore::exec(const char* sql) {
    if (!open_) return fail(sql);
    return sqlite3_exec(open_->db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK || fail(sql);
}

bool KeyValueStore::setAll(const std::vector<std::pair<std::string, Value>>& values) {
    reopenIfReadOnly();
    // IMMEDIATE takes the write lock up front, so a second copy of the game cannot slip in.
    if (!exec("BEGIN IMMEDIATE")) return false;
    sqlite3* db = open_->db.get();
    for (const auto& [key, value] : values) {
        const bool* b = std::get_if<bool>(&value);
        if (!write(key, b != nullptr, b ? *b : std::get<int>(value))) {
            const std::string why = error_;
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            error_ = why;
            return false;
        }
    }
    if (exec("COMMIT")) return true;
    const std::string why = error_;
    // A commit that failed may leave the transaction open; nothing of it is kept.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    error_ = why;
    return false;
}

std::vector<std::pair<std::string, KeyValueStore::Value>> KeyValueStore::entries() {
    std::vector<std::pair<std::string, Value>> out;
    if (!open_) return out;
    Statement s = prepare(open_->db.get(), (std::string("SELECT ") + open_->columns() + " FROM settings ORDER BY key").c_str());
    if (!s) {
        fail("list");
        return out;
    }
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
        if (open_->believes(s.get())) out.emplace_back(keyOf(s.get(), 0), valueOf(s.get(), 1, 2));
    if (rc != SQLITE_DONE) fail("list");
    return out;
}

std::vector<std::pair<std::string, KeyValueStore::Value>> KeyValueStore::salvage(const std::string& path) {
    std::vector<std::pair<std::string, Value>> out;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return out;
    // Immutable: no lock, no journal roll-back, nothing written; the file is read as it lies.
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%') uri += "%25";
        else if (c == '?') uri += "%3f";
        else if (c == '#') uri += "%23";
        else uri += c;
    }
    uri += "?immutable=1";
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) return out;
    Statement s = prepare(db.get(), "SELECT key, type, value, seal FROM settings NOT INDEXED");
    if (!s) return out;
    // Each key once, with the one value its sealed rows agree on; a key whose rows disagree
    // is left to the last-good copy.
    std::map<std::string, std::optional<Value>> found;
    std::vector<std::string> order;
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
        if (!sealHolds(s.get())) continue;
        const std::string key = keyOf(s.get(), 0);
        const Value v = valueOf(s.get(), 1, 2);
        auto [it, isNew] = found.try_emplace(key, v);
        if (isNew) order.push_back(key);
        else if (it->second && *it->second != v) it->second.reset();
    }
    for (const std::string& key : order)
        if (const auto& v = found[key]) out.emplace_back(key, *v);
    return out;
}

bool KeyValueStore::copyTo(const std::string& dest) {
    if (!open_) return fail("copy to " + dest);
    const std::string temporary = dest + ".tmp";
    std::error_code ec;
    std::filesystem::remove(temporary, ec);  // a copy cut short by a kill
    bool copied = false;
    {
        // Page by page into a file nobody reads yet: no journal, no syncs until it is whole.
        std::string error;
        Db copy = openDb(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
        if (copy && sqlite3_exec(copy.get(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr) == SQLITE_OK) {
            if (sqlite3_backup* b = sqlite3_backup_init(copy.get(), "main", open_->db.get(), "main")) {
                copied = sqlite3_backup_step(b, -1) == SQLITE_DONE;
                copied = sqlite3_backup_finish(b) == SQLITE_OK && copied;
            }
        }
        if (!copied) error_ = "copy to " + dest + ": " + (copy ? sqlite3_errmsg(copy.get()) : error);
    }
    // On disk before it takes the old copy's name, and the new name on disk before we go on.
    if (copied && (!syncPath(temporary, O_RDONLY) || std::rename(temporary.c_str(), dest.c_str()) != 0)) {
        error_ = "copy to " + dest + ": could not sync or rename the copy";
        copied = false;
    }
    if (!copied) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    syncPath(folderOf(dest), O_RDONLY | O_DIRECTORY);
    return true;
}

}  // namespace eng
