/*
 * Writes the defaults when due; false can also mean a failed save.
 */
#include "app/FirstRun.h"

#include "app/SavedSettings.h"
#include "app/SettingsKeys.h"

bool writeFirstRunDefaultsIfNeeded() {
    if (settings::loadInt(keys::temp) == 1) return false;
    return settings::saveAll(keys::firstRunDefaults());
}
