// The child's album in the browser: the pictures are PNG files in the game's /album folder,
// each one also kept in the browser's database by the page (page/album.js), which puts them
// back into the folder when the game starts. From the corner's album a grown-up shares or
// downloads a picture as sharing out of the game does.
//
// A new picture's PNG is made by the browser's own encoder, off the game's frame: a PNG made
// here, in wasm on the page's one thread, would stall the completion view's first frame for a
// tenth of a second or more on a tablet. Until the page has written it, the picture waits in
// memory: the album shows it, shares it and deletes it as any other, and its name is held in
// the folder by a one-pixel stand-in (so names are made once, by the folder, and sort by age).
// Where the browser cannot make the PNG, the game makes it after all, a frame later.
#include "web/web_album.h"

#include "bridge/Album.h"

#include <engine/director.h>

#include <emscripten/emscripten.h>

#include <map>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr const char* kFolder = "/album";
// Where the game makes a PNG the browser could not, before it takes its name in the folder.
constexpr const char* kMaking = "/album-making";

EM_JS(void, page_album_restore, (), { if (Module.album) Module.album.restore(); });
EM_JS(void, page_album_kept, (const char* name), { if (Module.album) Module.album.kept(UTF8ToString(name)); });
EM_JS(void, page_album_deleted, (const char* name), { if (Module.album) Module.album.deleted(UTF8ToString(name)); });
EM_JS(void, page_album_drop, (const char* name), { if (Module.album && Module.album.drop) Module.album.drop(UTF8ToString(name)); });
// Asks the page to make the picture's PNG and write it; whether it took the job. The page reads
// the pixels where they lie, after this frame: they stay there (the waiting picture's) until
// velvarine_album_encoded has said how it went, or the page has been told the picture is
// deleted.
EM_JS(int, page_album_encode, (int token, const char* name, const unsigned char* rgba, int width, int height), {
    if (!Module.album || !Module.album.encode) return 0;
    var bytes = width * height * 4;
    Module.album.encode(token, UTF8ToString(name), function () { return HEAPU8.subarray(rgba, rgba + bytes); }, width, height);
    return 1;
});

class PageShelf : public album::Shelf {
public:
    PageShelf() : folder_(album::folderShelf(kFolder)) { live() = this; }
    // The pictures still waiting are made here: the page no longer reads their pixels, and
    // nothing the child made is lost.
    ~PageShelf() override {
        if (live() == this) live() = nullptr;
        while (!waiting_.empty()) {
            const std::string name = waiting_.begin()->first;
            page_album_drop(name.c_str());
            makeHere(name);
        }
    }

    static PageShelf*& live() {
        static PageShelf* s = nullptr;
        return s;
    }

    // Stand-ins included: every picture in its place by age.
    std::vector<std::string> names() override { return folder_->names(); }

    std::optional<eng::Picture> load(const std::string& name) override {
        if (auto it = waiting_.find(name); it != waiting_.end()) return it->second.picture;
        return folder_->load(name);
    }

    std::optional<std::string> add(const eng::Picture& picture, std::time_t when) override {
        if (picture.empty()) return std::nullopt;
        auto name = folder_->add(standIn(), when);
        if (!name) return std::nullopt;
        const int token = ++lastToken_;
        Waiting& w = waiting_[*name];
        w = {token, picture};
        if (!page_album_encode(token, name->c_str(), w.picture.rgba.data(), w.picture.width, w.picture.height))
            makeHere(*name);
        return name;
    }

    bool remove(const std::string& name) override {
        // A waiting picture is dropped: the page, told, neither reads nor writes it.
        if (waiting_.erase(name)) page_album_drop(name.c_str());
        const bool gone = folder_->remove(name);
        if (gone) page_album_deleted(name.c_str());
        return gone;
    }

    // The page's word on the picture it was given as `token`: its PNG is in the folder (and the
    // database), or the browser could not make it.
    void encoded(int token, bool done) {
        for (auto& [name, w] : waiting_) {
            if (w.token != token) continue;
            const std::string kept = name;  // the entry goes below
            if (done) waiting_.erase(kept);
            else makeHere(kept);
            return;
        }
    }

private:
    struct Waiting {
        int token = 0;
        eng::Picture picture;
    };

    static const eng::Picture& standIn() {
        static const eng::Picture p{1, 1, {255, 255, 255, 255}};
        return p;
    }

    // The PNG made here, under the name its stand-in holds; a picture that cannot be made
    // leaves neither it nor its stand-in behind.
    void makeHere(const std::string& name) {
        auto it = waiting_.find(name);
        if (it == waiting_.end()) return;
        eng::Picture picture = std::move(it->second.picture);
        waiting_.erase(it);
        std::error_code ec;
        auto making = album::folderShelf(kMaking);
        std::optional<std::string> made = making->add(picture, 0);
        if (made) fs::rename(fs::path(kMaking) / *made, fs::path(kFolder) / name, ec);
        if (!made || ec) {
            if (made) making->remove(*made);
            folder_->remove(name);
            return;
        }
        page_album_kept(name.c_str());
    }

    std::unique_ptr<album::Shelf> folder_;
    std::map<std::string, Waiting> waiting_;
    int lastToken_ = 0;
};

}  // namespace

// The page's word on a picture it was asked to write (page/album.js); like every host
// callback, it takes effect on the engine's main thread.
extern "C" EMSCRIPTEN_KEEPALIVE void velvarine_album_encoded(int token, int done) {
    eng::director().post([token, done] {
        if (PageShelf* shelf = PageShelf::live()) shelf->encoded(token, done != 0);
    });
}

void installWebAlbum(std::function<void(const eng::Picture&)> share) {
    page_album_restore();
    album::setShelf(std::make_unique<PageShelf>());
    album::setSharer(std::move(share));
}
