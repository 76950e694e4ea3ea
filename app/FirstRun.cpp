#include "app/FirstRun.h"

#include "app/SavedSettings.h"
#include "app/SettingsKeys.h"

#include <variant>

bool writeFirstRunDefaultsIfNeeded() {
    if (settings::loadInt(keys::temp) == 1) return false;
    for (const auto& [key, value] : keys::firstRunDefaults()) {
        if (const bool* b = std::get_if<bool>(&value)) settings::saveBool(key, *b);
        else settings::saveInt(key, std::get<int>(value));
    }
    return true;
}
