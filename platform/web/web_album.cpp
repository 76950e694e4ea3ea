// The child's album in the browser: the pictures are PNG files in the game's /album folder,
// each one also kept in the browser's database by the page (page/album.js), which puts them
// back into the folder when the game starts. From the corner's album a grown-up shares or
// downloads a picture as sharing out of the game does.
#include "web/web_album.h"

#include "bridge/Album.h"

#include <emscripten/emscripten.h>

namespace {

EM_JS(void, page_album_restore, (), { if (Module.album) Module.album.restore(); });
EM_JS(void, page_album_kept, (const char* name), { if (Module.album) Module.album.kept(UTF8ToString(name)); });
EM_JS(void, page_album_deleted, (const char* name), { if (Module.album) Module.album.deleted(UTF8ToString(name)); });

class PageShelf : public album::Shelf {
public:
    PageShelf() : folder_(album::folderShelf("/album")) {}
    std::vector<std::string> names() override { return folder_->names(); }
    std::optional<eng::Picture> load(const std::string& name) override { return folder_->load(name); }
    std::optional<std::string> add(const eng::Picture& picture, std::time_t when) override {
        auto name = folder_->add(picture, when);
        if (name) page_album_kept(name->c_str());
        return name;
    }
    bool remove(const std::string& name) override {
        const bool gone = folder_->remove(name);
        if (gone) page_album_deleted(name.c_str());
        return gone;
    }

private:
    std::unique_ptr<album::Shelf> folder_;
};

}  // namespace

void installWebAlbum(std::function<void(const eng::Picture&)> share) {
    page_album_restore();
    album::setShelf(std::make_unique<PageShelf>());
    album::setSharer(std::move(share));
}
