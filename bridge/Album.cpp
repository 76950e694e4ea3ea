#include "bridge/Album.h"

#include "bridge/KeepingThread.h"
#include "bridge/PictureKeeper.h"

#include <engine/picture.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace album {

namespace {
namespace fs = std::filesystem;

class FolderShelf : public Shelf {
public:
    explicit FolderShelf(fs::path folder) : folder_(std::move(folder)) {}

    std::vector<std::string> names() override {
        std::vector<std::string> out;
        std::error_code ec;
        for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path& p = it->path();
            if (p.extension() == ".png" && it->is_regular_file(ec)) out.push_back(p.filename().string());
        }
        // Date-time names: by name is by age.
        std::sort(out.begin(), out.end());
        return out;
    }

    std::optional<eng::Picture> load(const std::string& name) override {
        std::ifstream in(folder_ / name, std::ios::binary);
        if (!in) return std::nullopt;
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto decoded = eng::pictures::decode(eng::pictures::Format::Png,
                                             reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        if (!decoded) return std::nullopt;
        return eng::Picture{decoded->width, decoded->height, std::move(decoded->rgba)};
    }

    std::optional<std::string> add(const eng::Picture& picture, std::time_t when) override {
        picture_keeper::Kept kept = picture_keeper::keep(picture, folder_, when);
        if (!kept.ok) return std::nullopt;
        return kept.path.filename().string();
    }

    bool remove(const std::string& name) override {
        // Only a name the shelf listed: never a path out of the folder.
        if (name.empty() || fs::path(name).filename() != fs::path(name)) return false;
        std::error_code ec;
        return fs::remove(folder_ / name, ec);
    }

private:
    fs::path folder_;
};

// Never destroyed: a picture still being kept at the program's end needs its shelf.
std::unique_ptr<Shelf>& slot() {
    static auto* s = new std::unique_ptr<Shelf>;
    return *s;
}
}  // namespace

std::unique_ptr<Shelf> folderShelf(fs::path folder) { return std::make_unique<FolderShelf>(std::move(folder)); }

namespace {
bool keepOnShelf(const eng::Picture& picture, std::time_t when);
}  // namespace

void settle() { keeping_thread::settle(); }

void keepSoon(eng::Picture picture, std::time_t when) {
    keeping_thread::post([picture = std::move(picture), when] { keepOnShelf(picture, when); });
}

void setShelf(std::unique_ptr<Shelf> shelf) {
    settle();
    slot() = std::move(shelf);
}

namespace {
std::function<void(const eng::Picture&)>& sharerSlot() {
    static std::function<void(const eng::Picture&)> s;
    return s;
}
}  // namespace
void setSharer(std::function<void(const eng::Picture&)> share) { sharerSlot() = std::move(share); }
const std::function<void(const eng::Picture&)>& sharer() { return sharerSlot(); }
Shelf* shelf() {
    settle();
    return slot().get();
}

namespace {
bool keepOnShelf(const eng::Picture& picture, std::time_t when) {
    Shelf* s = slot().get();
    if (!s || picture.empty() || !s->add(picture, when)) return false;
    std::vector<std::string> all = s->names();
    for (size_t i = 0; all.size() - i > kKept; ++i) s->remove(all[i]);
    return true;
}
}  // namespace

bool keep(const eng::Picture& picture, std::time_t when) {
    settle();
    return keepOnShelf(picture, when);
}

std::vector<std::string> pictures() {
    Shelf* s = shelf();
    return s ? s->names() : std::vector<std::string>{};
}

}  // namespace album
