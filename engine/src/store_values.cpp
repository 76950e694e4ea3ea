// The typed reads and writes of the saved settings, the same over every store's rows (SQLite on
// the desktop, the browser's storage on the web).
#include <engine/store.h>

namespace eng {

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

}  // namespace eng
