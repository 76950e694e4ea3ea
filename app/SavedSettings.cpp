#include "app/SavedSettings.h"

#include "app/SettingsKeys.h"

#include <engine/event_log.h>
#include <engine/store.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

namespace settings {

namespace {
std::string& filesFolder() {
    static std::string dir;
    return dir;
}

constexpr const char* kFileName = "settings.sqlite";
// SQLite keeps the unfinished part of a write next to the file; it belongs to that file.
constexpr const char* kSideFiles[] = {"-journal", "-wal", "-shm"};

std::string utcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &utc);
    return buf;
}

bool taken(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// Renames the file and its side files; false (and nothing renamed) if the main file could not go.
bool moveAside(const std::string& path, const std::string& to, std::string& error) {
    std::error_code ec;
    fs::rename(path, to, ec);
    if (ec) {
        error += "; could not set it aside: " + ec.message();
        return false;
    }
    for (const char* side : kSideFiles) {
        if (taken(path + side)) fs::rename(path + side, to + side, ec);
    }
    return true;
}

bool hasSideFiles(const std::string& path) {
    for (const char* side : kSideFiles)
        if (taken(path + side)) return true;
    return false;
}

// Whether the store at `path` is sound, leaving it exactly as it is. Looking settles a leftover
// journal (rolled into the file, then deleted); for a damaged file that would change what is
// set aside and lose the journal, so a store with side files is looked at through a copy.
bool soundWithoutTouching(const std::string& path) {
    if (!hasSideFiles(path)) return eng::KeyValueStore::looksHealthy(path);
    std::string copy = path + ".check";
    for (int n = 2; taken(copy) || hasSideFiles(copy); ++n) copy = path + ".check-" + std::to_string(n);
    std::error_code ec;
    bool copied = fs::copy_file(path, copy, ec);
    for (const char* side : kSideFiles)
        if (copied && taken(path + side)) copied = fs::copy_file(path + side, copy + side, ec);
    bool sound = copied && eng::KeyValueStore::looksHealthy(copy);
    // Only the copies made here go again.
    fs::remove(copy, ec);
    for (const char* side : kSideFiles) fs::remove(copy + side, ec);
    // A copy that could not be made says nothing: the store is opened as it is.
    return sound || !copied;
}

constexpr const char* kSessionOnly = ":memory:";

OpenResult sessionOnly(OpenResult r) {
    r.kind = OpenResult::Kind::SessionOnly;
    store().open(kSessionOnly);
    return r;
}

// Puts the last-good copy at `path` if it is a sound store; whether it did.
bool restoreLastGood(const std::string& lastGood, const std::string& path) {
    if (!taken(lastGood) || hasSideFiles(lastGood) || !eng::KeyValueStore::looksHealthy(lastGood)) return false;
    eng::KeyValueStore copy;
    return copy.open(lastGood) && copy.copyTo(path);
}

// Writes what was read from a damaged store over the store now open. Over a store without
// the first-run block (nothing to restore from), the block's defaults fill the keys that
// were not read, so the first-run block does not later reset what was read.
void keepSalvaged(const std::vector<std::pair<std::string, std::variant<int, bool>>>& salvaged) {
    std::vector<std::pair<std::string, std::variant<int, bool>>> batch;
    const bool blockMissing = store().getIntegerForKey(keys::temp) != 1;
    if (blockMissing) {
        for (const auto& d : keys::firstRunDefaults())
            if (std::none_of(salvaged.begin(), salvaged.end(), [&](const auto& kv) { return kv.first == d.first; }))
                batch.push_back(d);
    }
    batch.insert(batch.end(), salvaged.begin(), salvaged.end());
    if (blockMissing) batch.emplace_back(keys::temp, 1);
    saveAll(batch);
}

const char* kindName(OpenResult::Kind k) {
    switch (k) {
        case OpenResult::Kind::Opened: return "opened";
        case OpenResult::Kind::SetAside: return "started fresh";
        case OpenResult::Kind::Restored: return "restored from the last-good copy";
        case OpenResult::Kind::SessionOnly: return "kept for this run only";
    }
    return "";
}

// Says in the log what happened to a store that was not simply opened.
OpenResult logged(OpenResult r) {
    if (r.kind == OpenResult::Kind::Opened) return r;
    std::string line = std::string("store-damaged ") + r.error + "; " + kindName(r.kind);
    if (!r.setAsideAs.empty()) line += "; the file is kept as " + r.setAsideAs;
    if (r.salvaged) line += "; " + std::to_string(r.salvaged) + " values read from it";
    eng::eventlog::write(line);
    return r;
}
}  // namespace

namespace {
using Value = std::variant<int, bool>;

// Values the store could not take, one per key in the order they were saved.
struct Unsaved {
    std::mutex mutex;
    std::vector<std::pair<std::string, Value>> values;

    void keep(const std::string& key, Value v) {
        std::erase_if(values, [&](const auto& kv) { return kv.first == key; });
        values.emplace_back(key, v);
    }
    const Value* find(const std::string& key) const {
        for (const auto& [k, v] : values)
            if (k == key) return &v;
        return nullptr;
    }
    // Writes everything kept in one transaction; with the mutex held.
    bool write() {
        if (values.empty()) return true;
        if (store().setAll(values)) {
            values.clear();
            return true;
        }
        eng::eventlog::write("store-failed " + store().lastError() + "; kept for this run: " +
                             std::to_string(values.size()) + (values.size() == 1 ? " value" : " values"));
        return false;
    }
};
Unsaved& unsaved() {
    static Unsaved u;
    return u;
}

bool save(const std::string& key, Value v) {
    Unsaved& u = unsaved();
    std::lock_guard lock(u.mutex);
    u.keep(key, v);
    return u.write();
}
}  // namespace

eng::KeyValueStore& store() { return eng::KeyValueStore::getInstance(); }

void setAppFilesFolder(std::string dir) { filesFolder() = std::move(dir); }

std::string defaultPath() {
    fs::path dir;
    if (!filesFolder().empty()) {
        dir = filesFolder();
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
        dir = fs::path(xdg) / "velvarine";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = fs::path(home) / ".local" / "share" / "velvarine";
    } else {
        dir = "velvarine";
    }
    return (dir / kFileName).string();
}

std::string setAsideName(const std::string& path) {
    const std::string base = path + ".bad-" + utcStamp();
    std::string name = base;
    for (int n = 2; taken(name) || taken(name + "-journal"); ++n) name = base + "-" + std::to_string(n);
    return name;
}

OpenResult open(const std::string& path, const std::vector<std::pair<std::string, std::variant<int, bool>>>& newStore) {
    {
        std::lock_guard lock(unsaved().mutex);
        unsaved().values.clear();
    }
    OpenResult r;
    r.path = path;
    std::error_code ec;
    if (fs::path parent = fs::path(path).parent_path(); !parent.empty()) fs::create_directories(parent, ec);

    // A journal whose store is gone would be settled (deleted) by the fresh store: keep it.
    if (!taken(path) && hasSideFiles(path)) {
        std::string to = setAsideName(path);
        for (const char* side : kSideFiles)
            if (taken(path + side)) fs::rename(path + side, to + side, ec);
        r.kind = OpenResult::Kind::SetAside;
        r.setAsideAs = to;
        r.error = "a journal without its store";
    }

    const std::string lastGood = lastGoodPath(path);
    // A store that is gone comes back from its copy.
    if (!taken(path) && restoreLastGood(lastGood, path)) {
        r.kind = OpenResult::Kind::Restored;
        r.error = r.error.empty() ? "the store was missing" : r.error;
    }
    // A new store is made whole in one step (failing that, opening below makes an empty one).
    std::string ignored;
    if (!taken(path) && !newStore.empty()) eng::KeyValueStore::create(path, newStore, ignored);

    // Look before opening: opening a damaged file for writing could touch it further.
    if (soundWithoutTouching(path)) {
        if (store().open(path)) return logged(r);
        // Sound (or absent) but not openable: locked by another copy, read-only, no room.
        // The file is fine, so it stays where it is.
        r.error = store().lastError();
        return logged(sessionOnly(std::move(r)));
    }
    r.error = "damaged or not a settings store";

    // Only a plain file is ours to move; a folder or device at the path is left alone.
    if (fs::symlink_status(path, ec).type() != fs::file_type::regular) {
        r.error += "; not a plain file";
        return logged(sessionOnly(std::move(r)));
    }
    // What the damaged file still holds is newer than its copy: read it before it goes.
    const auto salvaged = eng::KeyValueStore::salvage(path);
    std::string to = setAsideName(path);
    if (!moveAside(path, to, r.error)) return logged(sessionOnly(std::move(r)));
    r.setAsideAs = to;
    r.kind = restoreLastGood(lastGood, path) ? OpenResult::Kind::Restored : OpenResult::Kind::SetAside;
    if (r.kind == OpenResult::Kind::SetAside && !newStore.empty()) eng::KeyValueStore::create(path, newStore, ignored);
    if (!store().open(path)) {
        r.error += "; a fresh store could not be made: " + store().lastError();
        return logged(sessionOnly(std::move(r)));
    }
    r.salvaged = salvaged.size();
    if (!salvaged.empty()) keepSalvaged(salvaged);
    return logged(r);
}

std::string lastGoodPath(const std::string& path) { return path + ".last-good"; }

bool saveLastGood() {
    // The browser's store keeps no copies by design: nothing to write, nothing to report.
    if (!eng::KeyValueStore::keepsFiles()) return false;
    if (!store().isOpen() || store().path().empty() || store().path() == kSessionOnly) return false;
    if (store().copyTo(lastGoodPath(store().path()))) return true;
    eng::eventlog::write("store-failed " + store().lastError());
    return false;
}

bool saveBool(const std::string& key, bool value) { return save(key, value); }
bool saveInt(const std::string& key, int value) { return save(key, value); }

bool saveAll(const std::vector<std::pair<std::string, Value>>& values) {
    Unsaved& u = unsaved();
    std::lock_guard lock(u.mutex);
    for (const auto& [key, v] : values) u.keep(key, v);
    return u.write();
}

bool writeUnsaved() {
    Unsaved& u = unsaved();
    std::lock_guard lock(u.mutex);
    return u.write();
}

bool loadBool(const std::string& key) {
    {
        Unsaved& u = unsaved();
        std::lock_guard lock(u.mutex);
        if (const Value* v = u.find(key)) return std::holds_alternative<bool>(*v) ? std::get<bool>(*v) : std::get<int>(*v) != 0;
    }
    return store().getBoolForKey(key);
}

int loadInt(const std::string& key, int fallback) {
    {
        Unsaved& u = unsaved();
        std::lock_guard lock(u.mutex);
        if (const Value* v = u.find(key)) return std::holds_alternative<bool>(*v) ? int(std::get<bool>(*v)) : std::get<int>(*v);
    }
    return store().getIntegerForKey(key, fallback);
}

}  // namespace settings
