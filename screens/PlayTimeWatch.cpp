#include "screens/PlayTimeWatch.h"

#include "app/GrownUpsSettings.h"
#include "app/PlayTime.h"
#include "bridge/GateView.h"
#include "frame/ActivityLayer.h"
#include "screens/GrownUpsCorner.h"
#include "screens/RestingScreen.h"

#include <engine/director.h>
#include <engine/sprite.h>

#include <cstring>
#include <ctime>

using namespace eng;

namespace {
constexpr float kCelebrationSeconds = 5;  // the balloons of a completion view have flown

class Watch : public Node {
public:
    using Node::init;
    bool init(const ActivityLayer* activity, bool mayRest) {
        Node::init();
        activity_ = activity;
        mayRest_ = mayRest;
        // A small clock at the top in the middle (the corners hold the activities' buttons), no
        // words; it belongs to the screen, not to the child's pictures.
        auto clock = Sprite::create("Playtime_Clock.png");
        const Size win = director().getWinSize();
        clock->setPosition(win.width / 2, win.height - 48);
        clock->setScale(0.7f);
        clock->setOpacity(220);
        clock->setVisible(false);
        clock->setLeftOutOfPictures(true);
        clock_ = clock.get();
        addChild(clock.get());
        schedule([this](float dt) { frame(dt); }, "play_time");
        return true;
    }
    const char* typeName() const override { return "PlayTimeWatch"; }

private:
    void frame(float dt) {
        const int today = play_time::localDay(std::time(nullptr));
        play_time::tick(dt, today);
        const play_time::Phase phase = play_time::phase(today);
        clock_->setVisible(phase == play_time::Phase::NearTheEnd || phase == play_time::Phase::Over);
        if (!mayRest_ || resting_ || phase < play_time::Phase::Over) return;
        // A grown-up at the gate or in the corner is not sent to bed.
        if (gate_view::showing() || grown_ups_corner::showing()) return;
        if (activity_ && phase == play_time::Phase::Over) {
            if (!activity_->completionViewShown()) return;
            celebrated_ += dt;
            if (celebrated_ < kCelebrationSeconds) return;
        }
        resting_ = true;
        play_time::save();
        director().replaceSceneWithFade(RestingScreen::createScene(), 1.0f);
    }

    Sprite* clock_ = nullptr;
    const ActivityLayer* activity_ = nullptr;  // the screen the watch sits on, when an activity
    bool mayRest_ = true, resting_ = false;
    float celebrated_ = 0;
};
}  // namespace

namespace play_time_watch {

void watch(ScreenLayer& screen) {
    const char* name = screen.typeName();
    // Without a limit nothing counts; the resting screen rests already; the loading screen
    // finishes loading first.
    if (grown_ups::playMinutes() == 0 || std::strcmp(name, "RestingScreen") == 0) return;
    for (auto& child : screen.getChildren())
        if (std::strcmp(child->typeName(), "PlayTimeWatch") == 0) return;
    const bool mayRest = std::strcmp(name, "Loading_Screen") != 0;
    screen.addChild(createWith<Watch>(dynamic_cast<const ActivityLayer*>(&screen), mayRest).get(), 1 << 18);
}

void start() { ScreenLayer::setOnEveryScreen([](ScreenLayer& screen) { watch(screen); }); }

void watchTheRunningScreen() {
    Scene* scene = director().getCurrentScene();
    if (!scene || scene->getChildren().empty()) return;
    if (auto* screen = dynamic_cast<ScreenLayer*>(scene->getChildren().front().get())) watch(*screen);
}

}  // namespace play_time_watch
