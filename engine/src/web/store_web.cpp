// The saved settings in the browser: each key is one item of the page's local storage, written
// synchronously before the setter returns, so a write that returned survives a reload, a closed
// tab and a killed browser. What the store holds open is this file's own table of the values.
// A browser that refuses storage (private mode, storage switched off) fails open() only when it
// cannot even be read; a write the browser refuses (quota) reports failure, and the game keeps
// the value for the visit. There are no files here: nothing to salvage, no last-good copy.
#include <engine/store.h>

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {
struct StoredValue {
    bool isBool;
    long long value;
};
}  // namespace

// What the store holds open on the web: the values, and where they live in local storage.
struct eng::KeyValueStore::Open {
    std::map<std::string, StoredValue> values;
    std::string prefix;     // "velvarine:PATH:" in local storage
    bool persistent = true;  // false for ":memory:"
};

namespace {

// Whether local storage takes a write and gives it back.
EM_JS(int, storage_usable, (), {
    try {
        var probe = "velvarine:probe";
        localStorage.setItem(probe, "1");
        var ok = localStorage.getItem(probe) === "1";
        localStorage.removeItem(probe);
        return ok ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// Every item under the prefix as "key\nvalue\n" lines (keys and values hold no newline);
// null when local storage cannot be read at all.
EM_JS(char*, storage_items, (const char* prefix), {
    var p = UTF8ToString(prefix);
    var out = "";
    try {
        for (var i = 0; i < localStorage.length; i++) {
            var k = localStorage.key(i);
            if (k && k.indexOf(p) === 0) {
                var v = localStorage.getItem(k);
                var key = k.substring(p.length);
                if (v !== null && key.indexOf("\n") < 0 && v.indexOf("\n") < 0) out += key + "\n" + v + "\n";
            }
        }
    } catch (e) {
        return 0;
    }
    var n = lengthBytesUTF8(out) + 1;
    var buf = _malloc(n);
    stringToUTF8(out, buf, n);
    return buf;
});

EM_JS(void, storage_remove, (const char* key), {
    try {
        localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});

EM_JS(int, storage_set, (const char* key, const char* value), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

// "b0", "b1" or "i" and a decimal integer; anything else reads as no value.
bool parse(const std::string& text, StoredValue& out) {
    if (text == "b0" || text == "b1") {
        out = {true, text == "b1"};
        return true;
    }
    if (text.size() < 2 || text[0] != 'i') return false;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str() + 1, &end, 10);
    if (!end || *end != '\0') return false;
    out = {false, v};
    return true;
}

}  // namespace

namespace eng {

KeyValueStore& KeyValueStore::getInstance() {
    static KeyValueStore store;
    return store;
}

KeyValueStore::KeyValueStore() = default;
KeyValueStore::~KeyValueStore() { close(); }

bool KeyValueStore::isOpen() const { return open_ != nullptr; }
bool KeyValueStore::keepsFiles() { return false; }

bool KeyValueStore::open(const std::string& path) {
    close();
    error_.clear();
    path_ = path;
    auto table = std::make_unique<Open>();
    table->persistent = path != ":memory:";
    table->prefix = "velvarine:" + path + ":";
    if (table->persistent) {
        // A full store (the write probe fails) still gives back all it holds: it is read, and
        // only the writes it refuses are kept for the visit (the game keeps them). Only a
        // browser that can neither write nor read its storage gives no store.
        const bool writable = storage_usable();
        char* items = storage_items(table->prefix.c_str());
        if (!items && !writable) {
            error_ = "the browser keeps no saved settings for this page";
            return false;
        }
        std::string text = items ? items : "";
        std::free(items);
        // A damaged item reads as no value and is written afresh the next time it changes.
        for (size_t at = 0; at < text.size();) {
            size_t keyEnd = text.find('\n', at);
            if (keyEnd == std::string::npos) break;
            size_t valueEnd = text.find('\n', keyEnd + 1);
            if (valueEnd == std::string::npos) break;
            StoredValue v{};
            if (parse(text.substr(keyEnd + 1, valueEnd - keyEnd - 1), v)) table->values[text.substr(at, keyEnd - at)] = v;
            at = valueEnd + 1;
        }
    }
    open_ = std::move(table);
    return true;
}

void KeyValueStore::close() { open_.reset(); }

bool KeyValueStore::looksHealthy(const std::string&) { return true; }

bool KeyValueStore::fail(const std::string& what) {
    error_ = what;
    return false;
}

KeyValueStore::Row KeyValueStore::read(const std::string& key) {
    Row row;
    if (!open_) return row;
    auto it = open_->values.find(key);
    if (it == open_->values.end()) return row;
    row.found = true;
    row.isBool = it->second.isBool;
    row.value = it->second.value;
    return row;
}

bool KeyValueStore::write(const std::string& key, bool isBool, long long value) {
    if (!open_) return fail("write " + key + ": store not open");
    if (open_->persistent) {
        if (key.find('\n') != std::string::npos) return fail("write " + key + ": a key with a line break cannot be kept");
        std::string text = isBool ? (value ? "b1" : "b0") : "i" + std::to_string(value);
        if (!storage_set((open_->prefix + key).c_str(), text.c_str()))
            return fail("write " + key + ": the browser refused it (full?)");
    }
    // Held only once the browser has it, as the desktop store does: the game keeps a refused
    // value for the visit itself.
    open_->values[key] = {isBool, value};
    return true;
}

bool KeyValueStore::setAll(const std::vector<std::pair<std::string, Value>>& values) {
    // Local storage has no transactions: written in order (the first-run block ends with
    // "temp", so a block cut short runs again), and on a refusal the values written before
    // it are put back.
    std::map<std::string, std::optional<StoredValue>> before;
    for (const auto& [key, value] : values) {
        if (open_ && !before.count(key)) {
            auto it = open_->values.find(key);
            before[key] = it == open_->values.end() ? std::nullopt : std::optional<StoredValue>(it->second);
        }
        const bool* b = std::get_if<bool>(&value);
        if (write(key, b != nullptr, b ? *b : std::get<int>(value))) continue;
        const std::string why = error_;
        for (const auto& [k, old] : before) {
            if (old) write(k, old->isBool, old->value);
            else if (open_) open_->values.erase(k), storage_remove((open_->prefix + k).c_str());
        }
        error_ = why;
        return false;
    }
    return true;
}

bool KeyValueStore::create(const std::string& path, const std::vector<std::pair<std::string, Value>>& values, std::string& error) {
    // A store the browser already keeps under this name is never replaced.
    {
        KeyValueStore existing;
        if (!existing.open(path)) {
            error = existing.lastError();
            return false;
        }
        if (!existing.open_->values.empty()) {
            error = "a store is kept under this name already";
            return false;
        }
    }
    // Local storage has no single step for many items: written in order, as setAll does (the
    // first-run block ends with "temp", so a block cut short runs again at the next start).
    KeyValueStore fresh;
    if (!fresh.open(path) || !fresh.setAll(values)) {
        error = fresh.lastError();
        return false;
    }
    return true;
}

std::vector<std::pair<std::string, KeyValueStore::Value>> KeyValueStore::salvage(const std::string&) { return {}; }

bool KeyValueStore::copyTo(const std::string& dest) { return fail("copy to " + dest + ": the browser keeps no copies"); }

std::vector<std::pair<std::string, KeyValueStore::Value>> KeyValueStore::entries() {
    std::vector<std::pair<std::string, Value>> out;
    if (!open_) return out;
    for (const auto& [key, v] : open_->values) {
        if (v.isBool) out.emplace_back(key, Value(v.value != 0));
        else out.emplace_back(key, Value(static_cast<int>(v.value)));
    }
    return out;
}

}  // namespace eng
