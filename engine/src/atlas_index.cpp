#include "atlas_index.h"

#include <engine/assets.h>

#include <map>
#include <mutex>
#include <sstream>

namespace eng::atlas_index {

namespace {
struct Index {
    std::mutex mutex;
    std::string root;
    bool read = false;
    std::map<std::string, Place> places;
};
Index& index() {
    static Index* i = new Index();
    return *i;
}

// "page FILE W H" lines, each followed by "NAME<TAB>X Y W H" lines; a line that does not read
// is skipped, and a picture outside its page is left to its own file.
void readIndex(Index& idx) {
    idx.places.clear();
    auto bytes = assets::readFile("atlases.txt");
    if (!bytes) return;
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line;
    Place page;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("page ", 0) == 0) {
            std::istringstream p(line.substr(5));
            page = Place{};
            if (!(p >> page.page >> page.pageWidth >> page.pageHeight)) page = Place{};
            continue;
        }
        const size_t tab = line.find('\t');
        if (tab == std::string::npos || page.page.empty()) continue;
        Place at = page;
        std::istringstream r(line.substr(tab + 1));
        if (!(r >> at.x >> at.y >> at.width >> at.height)) continue;
        if (at.x < 0 || at.y < 0 || at.width <= 0 || at.height <= 0 || at.x + at.width > at.pageWidth ||
            at.y + at.height > at.pageHeight)
            continue;
        idx.places[line.substr(0, tab)] = at;
    }
}
}  // namespace

std::optional<Place> find(const std::string& picture) {
    Index& idx = index();
    std::lock_guard lock(idx.mutex);
    if (!idx.read || idx.root != assets::root()) {
        idx.root = assets::root();
        idx.read = true;
        readIndex(idx);
    }
    auto it = idx.places.find(picture);
    if (it == idx.places.end()) return std::nullopt;
    return it->second;
}

}  // namespace eng::atlas_index
