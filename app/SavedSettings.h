#pragma once
// Where the saved settings live and how they are opened, plus the game's write helpers.
// Every write is durable when it returns (the engine's store commits each one).
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng {
class KeyValueStore;
}

namespace settings {

// The store the whole game uses.
eng::KeyValueStore& store();

// Android: the platform hands over the app's files folder before launch.
void setAppFilesFolder(std::string dir);
// The app files folder when one was handed over, else $XDG_DATA_HOME/velvarine, else
// ~/.local/share/velvarine; the file in it is "settings.sqlite".
std::string defaultPath();

struct OpenResult {
    enum class Kind {
        Opened,       // the store at the path, sound (or newly made)
        SetAside,     // the file there was damaged or not a store: it was renamed to
                      // `setAsideAs` (its journal along) and a fresh store made in its place;
                      // also when only a journal was left, which goes to `setAsideAs`-journal
        Restored,     // the file there was damaged (set aside as `setAsideAs`) or missing, and
                      // the last-good copy took its place
        SessionOnly,  // nothing usable could be made at the path: settings last this run only
    };
    Kind kind = Kind::Opened;
    std::string path;
    std::string setAsideAs;
    std::string error;    // why the file at the path was not used
    size_t salvaged = 0;  // values read from the damaged file and written over the new store
};

// Opens the game's store at `path` (folders are made as needed); values kept unsaved for an
// earlier store are let go. A damaged file (empty or cut short, not a store, failing the full
// integrity check, or holding a row whose seal fails) is damage, never a fresh install: it is
// read for the rows it still holds whose seals verify, set aside, and replaced by the
// last-good copy when that is sound (by the same checks), else by a fresh store; the verified
// rows are then written over the new store, so a restore never shows an unlock that was not
// written. This happens before the first-run rule reads "temp". The log says so
// ("store-damaged ..."). Never deletes anything and never fails: a bad file is moved aside
// under a name that did not exist, and if even that is impossible the game still runs on a
// store that lasts for this run.
// A store made anew (none there, or a damaged one without a copy) holds `newStore` from the
// moment it has its name: the game passes its first-run block, so a first launch writes it
// with one sync of the file and one of its folder instead of a journal's four.
OpenResult open(const std::string& path, const std::vector<std::pair<std::string, std::variant<int, bool>>>& newStore = {});

// The last-good copy of the store at `path`: "<path>.last-good", a whole store at all times.
std::string lastGoodPath(const std::string& path);
// Writes the last-good copy of the open store; for the clean points of a run (after the
// first-run block, going to the background). Whether it was written (never, and silently, for
// a store that keeps no files: the browser's).
bool saveLastGood();

// The name a bad store at `path` is moved to: "<path>.bad-<UTC time>", with "-2", "-3", ...
// added until the name is unused.
std::string setAsideName(const std::string& path);

// A write that the store cannot take (read-only, full, a newer version's file) is kept for the
// rest of the run: loads see it, and it is written again, before anything else, by the next
// save and by writeUnsaved(); the log says what failed. Each returns whether the value (and
// every one kept before it) is now on disk.
bool saveBool(const std::string& key, bool value);
bool saveInt(const std::string& key, int value);
// All of them in one durable transaction, in order; kept like single saves if that fails.
bool saveAll(const std::vector<std::pair<std::string, std::variant<int, bool>>>& values);
// Tries again to write what earlier saves could not; true when nothing is left unsaved.
bool writeUnsaved();
bool loadBool(const std::string& key);
// A key never written reads as `fallback`.
int loadInt(const std::string& key, int fallback = 0);

}  // namespace settings
