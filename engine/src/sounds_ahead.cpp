/*
 * Looks up the sounds listed for a scene's screen. The parsed list is shared by all calls and kept
 * until the asset root changes; one mutex covers both reading and lookup, and callers get their
 * own copy of the names.
 */
#include "sounds_ahead.h"

#include <engine/assets.h>
#include <engine/scene.h>

#include <map>
#include <mutex>
#include <sstream>

namespace eng::sounds_ahead {

namespace {
struct List {
    std::mutex mutex;
    std::string root;
    bool read = false;
    std::map<std::string, std::vector<std::string>> byScreen;
};

// "[screen]" lines, each followed by its sound names; "#" starts a comment line.
void readList(List& list) {
    list.byScreen.clear();
    auto bytes = assets::readFile("sounds-ahead.txt");
    if (!bytes) return;
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line;
    std::vector<std::string>* current = nullptr;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // A repeated header adds to the same list; names before the first header are dropped.
        if (line.front() == '[' && line.back() == ']') current = &list.byScreen[line.substr(1, line.size() - 2)];
        else if (current) current->push_back(line);
    }
}
}  // namespace

std::vector<std::string> forScene(const Scene& scene) {
    static List* list = new List();
    const auto& kids = scene.getChildren();
    const std::string screen = kids.empty() ? scene.typeName() : kids.front()->typeName();
    std::lock_guard lock(list->mutex);
    // The read flag is set even if the file is missing, so that is not tried again until the root
    // changes.
    if (!list->read || list->root != assets::root()) {
        list->root = assets::root();
        list->read = true;
        readList(*list);
    }
    auto it = list->byScreen.find(screen);
    return it == list->byScreen.end() ? std::vector<std::string>{} : it->second;
}

}  // namespace eng::sounds_ahead
