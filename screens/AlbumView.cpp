#include "screens/AlbumView.h"

#include "bridge/Album.h"
#include "bridge/DrawnCard.h"

#include <engine/audio.h>
#include <engine/director.h>
#include <engine/events.h>
#include <engine/scene.h>
#include <engine/sprite.h>

#include <cmath>

using namespace eng;

namespace {
constexpr int kOverTheScene = (1 << 19) - 1;  // under the gate, over the corner
constexpr float kSwipe = 80;                  // design units a finger moves to turn a page
const Rect kPhotoArea{150, 190, 468, 690};  // clear of the arrows and the close button
const Rect kPrev{20, 500, 110, 130}, kNext{638, 500, 110, 130}, kClose{648, 904, 110, 110}, kDelete{259, 40, 250, 110},
    kDeleteBeside{134, 40, 240, 110}, kShare{394, 40, 240, 110};

class AlbumLayer;
AlbumLayer* current = nullptr;

class AlbumLayer : public Node {
public:
    using Node::init;
    bool init(album_view::Mode mode, std::function<void()> closed) {
        Node::init();
        mode_ = mode;
        closed_ = std::move(closed);
        setLeftOutOfPictures(true);
        const Size win = director().getWinSize();
        addChild(LayerColor::create({30, 20, 45, 235}, win.width, win.height).get());
        names_ = album::pictures();
        index_ = names_.empty() ? -1 : int(names_.size()) - 1;  // the newest first
        button(kPrev, "Level-pre_btn.png");
        button(kNext, "Level-next_btn.png");
        button(kClose, "Album-Close.png");
        if (mode_ == album_view::Mode::GrownUp) {
            // With a way to share, Delete moves over for Share beside it.
            if (album::sharer()) {
                deleteKey_ = kDeleteBeside;
                shareKey_ = kShare;
                label(kShare, "Share", {92, 140, 236, 255});
            }
            label(deleteKey_, "Delete", {236, 92, 150, 255});
        }
        showPicture();

        drawn::takeEveryTouchAndKey(
            this, [this](Vec2 at) { down_ = at; }, [this](Vec2 at) { lifted(at); }, [this] { close(); });
        return true;
    }
    ~AlbumLayer() override {
        if (current == this) current = nullptr;
    }
    const char* typeName() const override { return "Album"; }
    int index() const { return index_; }

    void close() {
        if (current == this) current = nullptr;
        RefPtr<Node> keep(this);  // the callback runs after the album has gone from the scene
        if (getParent()) removeFromParent();
        if (auto closed = std::move(closed_)) closed();
    }

private:
    void label(Rect r, const char* text, Color4B colour) {
        addChild(drawn::panel(r, colour).get());
        auto w = drawn::words(text, 44, {255, 255, 255});
        w->setPosition(drawn::middle(r));
        addChild(w.get());
    }

    void button(Rect r, const char* picture) {
        auto b = Sprite::create(picture);
        b->setPosition(drawn::middle(r));
        addChild(b.get());
    }

    void lifted(Vec2 at) {
        const float dx = at.x - down_.x;
        if (std::fabs(dx) >= kSwipe && std::fabs(dx) > std::fabs(at.y - down_.y)) return turn(dx < 0 ? 1 : -1);
        if (!kPrev.containsPoint(down_) && !kNext.containsPoint(down_) && !kClose.containsPoint(down_) &&
            !deleteKey_.containsPoint(down_) && !shareKey_.containsPoint(down_))
            return;
        if (kClose.containsPoint(at)) {
            Audio::getInstance().playEffect("tap_sound.mp3");
            return close();
        }
        if (kPrev.containsPoint(at)) return turn(-1);
        if (kNext.containsPoint(at)) return turn(1);
        if (mode_ != album_view::Mode::GrownUp) return;
        if (deleteKey_.containsPoint(at)) deleteShown();
        else if (shareKey_.containsPoint(at)) shareShown();
    }

    void turn(int by) {
        if (names_.empty()) return;
        const int n = int(names_.size());
        index_ = ((index_ + by) % n + n) % n;
        Audio::getInstance().playEffect("tap_sound.mp3");
        showPicture();
    }

    void deleteShown() {
        if (index_ < 0 || !album::shelf()) return;
        album::shelf()->remove(names_[size_t(index_)]);
        names_ = album::pictures();
        index_ = std::min(index_, int(names_.size()) - 1);
        showPicture();
    }

    void shareShown() {
        if (index_ < 0 || !album::shelf() || !album::sharer()) return;
        if (auto picture = album::shelf()->load(names_[size_t(index_)])) album::sharer()(*picture);
    }

    void showPicture() {
        if (photo_) photo_->removeFromParent();
        photo_ = Node::create();
        addChild(photo_.get());
        std::optional<Picture> picture;
        if (index_ >= 0 && album::shelf()) picture = album::shelf()->load(names_[size_t(index_)]);
        // A white card with the look in it; an empty album shows the empty card.
        float w = kPhotoArea.size.width, h = kPhotoArea.size.height;
        if (picture && !picture->empty()) {
            const float scale = std::min(w / float(picture->width), h / float(picture->height));
            w = float(picture->width) * scale;
            h = float(picture->height) * scale;
        }
        const Vec2 mid = drawn::middle(kPhotoArea);
        photo_->addChild(drawn::panel({mid.x - w / 2 - 14, mid.y - h / 2 - 14, w + 28, h + 28}, {255, 255, 255, 255}).get());
        if (picture && !picture->empty()) {
            auto s = drawn::photo(*picture);
            s->setScale(w / float(picture->width), h / float(picture->height));
            s->setPosition(mid);
            photo_->addChild(s.get());
        }
    }

    album_view::Mode mode_ = album_view::Mode::Child;
    std::function<void()> closed_;
    std::vector<std::string> names_;
    int index_ = -1;
    Vec2 down_;
    RefPtr<Node> photo_;
    Rect deleteKey_ = kDelete, shareKey_{};  // shareKey_ empty: no share button
};
}  // namespace

namespace album_view {

void show(Mode mode, std::function<void()> closed) {
    Scene* scene = director().getCurrentScene();
    if (!scene) return;
    if (current) current->close();
    auto layer = createWith<AlbumLayer>(mode, std::move(closed));
    current = layer.get();
    scene->addChild(layer.get(), kOverTheScene);
}

bool showing() { return current != nullptr; }
int shownIndex() { return current ? current->index() : -1; }

}  // namespace album_view
