#include "screens/GrownUpsCorner.h"

#include "app/FirstRun.h"
#include "app/Globals.h"
#include "app/GrownUpsSettings.h"
#include "app/SavedSettings.h"
#include "app/SettingsKeys.h"
#include "bridge/Album.h"
#include "bridge/HostPort.h"
#include "screens/AlbumView.h"
#include "bridge/DrawnCard.h"
#include "screens/PlayTimeWatch.h"

#include <engine/audio.h>
#include <engine/director.h>
#include <engine/events.h>
#include <engine/scene.h>

#include <functional>
#include <vector>

using namespace eng;

namespace {
constexpr int kOverTheScene = (1 << 19) - 2;  // under the gate and the album it opens
using namespace drawn;
constexpr Color4B kRow = kKey;
const Rect kCardRect{44, 40, 680, 940};

std::string minutesText(int m) { return m == 0 ? "Play time a day: no limit" : "Play time a day: " + std::to_string(m) + " minutes"; }

class CornerLayer;
CornerLayer* current = nullptr;

class CornerLayer : public Node {
public:
    bool init() override {
        Node::init();
        setLeftOutOfPictures(true);
        const Size win = director().getWinSize();
        addChild(LayerColor::create(kDimmer, win.width, win.height).get());
        addChild(drawn::panel({kCardRect.origin.x - 8, kCardRect.origin.y - 8, kCardRect.size.width + 16, kCardRect.size.height + 16}, kEdge).get());
        addChild(drawn::panel(kCardRect, kCard).get());
        content_ = Node::create();
        addChild(content_.get());
        showRows();

        drawn::takeEveryTouchAndKey(
            this, [this](Vec2 at) { down_ = at; }, [this](Vec2 at) { lifted(at); }, [this] { if (!album_view::showing()) close(); });
        return true;
    }
    ~CornerLayer() override {
        if (current == this) current = nullptr;
    }
    const char* typeName() const override { return "GrownUpsCorner"; }

    void close() {
        if (current == this) current = nullptr;
        if (getParent()) removeFromParent();
    }

private:
    struct Button {
        Rect r;
        std::function<void()> action;
    };

    void clear() {
        content_->removeAllChildren();
        buttons_.clear();
    }
    void text(const std::string& t, float size, Color3B c, Vec2 at, float maxWidth = 0) {
        auto w = drawn::words(t, size, c, maxWidth);
        w->setPosition(at);
        content_->addChild(w.get());
    }
    void button(Rect r, const std::string& label, Color4B colour, std::function<void()> action) {
        content_->addChild(drawn::panel(r, colour).get());
        text(label, 40, kInk, drawn::middle(r), r.size.width - 30);
        buttons_.push_back({r, std::move(action)});
    }
    Rect row(int n) const { return {84, 760 - 125.0f * float(n), 600, 105}; }

    void showRows() {
        clear();
        text("For grown-ups", 54, kPink, {384, 920});
        button(row(0), minutesText(grown_ups::playMinutes()), kRow, [this] {
            grown_ups::setPlayMinutes(grown_ups::nextChoice(grown_ups::kPlayMinuteChoices, grown_ups::playMinutes()));
            play_time_watch::watchTheRunningScreen();
            showRows();
        });
        button(row(1), "Music: " + std::to_string(grown_ups::musicPercent()) + "%", kRow, [this] {
            grown_ups::setMusicPercent(grown_ups::nextChoice(grown_ups::kLevelChoices, grown_ups::musicPercent()));
            grown_ups::applyVolumes(is_music_on);
            showRows();
        });
        button(row(2), "Sound effects: " + std::to_string(grown_ups::effectsPercent()) + "%", kRow, [this] {
            grown_ups::setEffectsPercent(grown_ups::nextChoice(grown_ups::kLevelChoices, grown_ups::effectsPercent()));
            grown_ups::applyVolumes(is_music_on);
            showRows();
        });
        const size_t pictures = album::pictures().size();
        button(row(3), "Album: " + std::to_string(pictures) + (pictures == 1 ? " picture" : " pictures") + " (see, delete)", kRow,
               [this] {
                   RefPtr<Node> self(this);
                   album_view::show(album_view::Mode::GrownUp, [self, this] {
                       if (current == this) showRows();
                   });
               });
        button(row(4), "Start over", kRow, [this] { askStartOver(); });
        button({234, 70, 300, 100}, "Close", kClose, [this] { close(); });
    }

    void askStartOver() {
        clear();
        text("Start over?", 54, kPink, {384, 900});
        text("Every item unlocked so far is locked again, as on the first day. The album and the settings "
             "here stay as they are.",
             38, kInk, {384, 700}, 600);
        button({84, 380, 600, 110}, "Yes, start over", kRow, [this] {
            grown_ups_corner::startOver();
            clear();
            text("Done: the game starts over.", 42, kInk, {384, 650}, 600);
            button({234, 70, 300, 100}, "Close", kClose, [this] { close(); });
        });
        button({84, 230, 600, 110}, "No, keep everything", kRow, [this] { showRows(); });
    }

    void lifted(Vec2 at) {
        // A button counts when the finger went down and lifted on it.
        for (Button& b : buttons_) {
            if (b.r.containsPoint(at) && b.r.containsPoint(down_)) {
                Audio::getInstance().playEffect("tap_sound.mp3");
                auto action = b.action;  // it may clear the buttons
                action();
                return;
            }
        }
    }

    RefPtr<Node> content_;
    std::vector<Button> buttons_;
    Vec2 down_;
};
}  // namespace

namespace grown_ups_corner {

void askAndOpen() { forGrownUps("grownUpsCorner", "To open the grown-ups' corner,", [] { open(); }); }

void open() {
    Scene* scene = director().getCurrentScene();
    if (!scene) return;
    if (current) current->close();
    auto layer = createWith<CornerLayer>();
    current = layer.get();
    scene->addChild(layer.get(), kOverTheScene);
}

bool showing() { return current != nullptr; }

void startOver() {
    // "temp" other than 1 runs the first-run block again, which resets every item lock; the
    // album and the corner's keys are not in it.
    settings::saveInt(keys::temp, 0);
    writeFirstRunDefaultsIfNeeded();
}

}  // namespace grown_ups_corner
