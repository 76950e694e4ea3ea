#pragma once
// The saved settings: integers and booleans by string key, in one SQLite table. Every write is
// its own durable transaction before it returns, so a kill at any moment loses nothing that
// was written. A missing key reads 0 / false. Keys are always bound as parameters, never
// spliced into SQL.
//
// SQLite checks its pages' structure but not what a row holds, so every row carries a seal: a
// 64-bit hash of its key, type and value. A row whose seal does not match is damage, never a
// value: opening (and looksHealthy) refuses a store with such a row, and salvage() leaves it
// out. A store of an older version without seals is given them when it is opened (one it
// cannot be, read-only or beyond SQLite's altering, is used as it was, unsealed).
//
// Every write says whether it is on disk: false when the store is not open or cannot take it
// (a read-only file or folder, a full disk, a file of a newer program version, a table with a
// column we do not fill), with the reason in lastError(). Nothing is kept on a failed write;
// keeping the value for the run is the caller's choice.
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

class KeyValueStore {
public:
    // A saved value keeps the type it was last written with.
    using Value = std::variant<int, bool>;

    static KeyValueStore& getInstance();

    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens or creates the store. Fails (false, see lastError()) when the file cannot be
    // opened or is not a sound store: empty, garbage, a damaged database, a row failing its
    // seal, a foreign table layout. A missing file is made whole (as create() does), so a file
    // at the path is never an empty store-to-be.
    // The rollback journal ("PATH-journal") belongs to the file: whoever moves a store aside
    // moves its journal along.
    bool open(const std::string& path);
    // Makes a new store file at `path` holding `values`, in one step: built beside it under
    // another name, synced once, then given its name, so a kill at any moment leaves either no
    // store or the whole one. Fails (nothing made) when `path` exists or cannot be written.
    static bool create(const std::string& path, const std::vector<std::pair<std::string, Value>>& values, std::string& error);
    void close();
    bool isOpen() const;
    const std::string& path() const { return path_; }
    const std::string& lastError() const { return error_; }

    // True when the file is absent (a fresh store will be made) or opens as a sound store.
    // Sound means the full integrity check passes, so a damaged index that the quick check
    // misses (and that would read saved unlocks as locked) counts as damage, and every row's
    // seal matches. An empty file is no store.
    // It opens the file read-write, so SQLite rolls back a journal left beside it: callers that
    // must keep a damaged file and its journal as they are judge a copy.
    static bool looksHealthy(const std::string& path);

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    bool setIntegerForKey(const std::string& key, int value);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    bool setBoolForKey(const std::string& key, bool value);
    // Every value in one durable transaction, written in the order given: after a kill at any
    // moment either all of them are there or none is. False (nothing written) on failure.
    bool setAll(const std::vector<std::pair<std::string, Value>>& values);
    // Every write is already durable; kept as the barrier the game calls after a batch.
    void flush() {}

    // Every saved key with its value, ordered by key.
    std::vector<std::pair<std::string, Value>> entries();

    // What can still be trusted in the store file at `path`, without changing it or its
    // journal: the rows of the table whose seal matches, up to its first unreadable part (the
    // table is read without the index, which may be the damaged part). A key found twice with
    // different values (an old page beside a new one) is left out: nothing tells which is
    // newer. A file of the older version has no seals, so nothing in it can be trusted.
    static std::vector<std::pair<std::string, Value>> salvage(const std::string& path);

    // Writes a whole copy of the open store to `dest` atomically (a temporary file beside it,
    // synced, then renamed over `dest`): `dest` is always either the old copy or the new one.
    bool copyTo(const std::string& dest);
    // Whether this kind of store keeps files beside it (a last-good copy, files to salvage):
    // the desktop's does, the browser's keeps none by design.
    static bool keepsFiles();

private:
    struct Row {
        bool found = false;
        bool isBool = false;
        long long value = 0;
    };
    Row read(const std::string& key);
    bool write(const std::string& key, bool isBool, long long value);
    bool exec(const char* sql);
    void reopenIfReadOnly();
    bool fail(const std::string& what);

    // What the store holds open: a connection on the desktop, the values on the web.
    struct Open;
    std::unique_ptr<Open> open_;
    std::string path_, error_;
};

}  // namespace eng
