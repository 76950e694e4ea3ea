#include "play/ChildPlayer.h"

#include "bridge/HostCallbacks.h"

#include <engine/application.h>
#include <engine/director.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace child_play {

namespace {
constexpr float kScreenW = 768, kScreenH = 1024;
// A frame is drawn this often even when the runner does not draw: pictures load, render
// textures and the GPU queue get their share of the run.
constexpr long kDrawEvery = 40;

const char* const kHostCallbacks[] = {"KeybackCalled",     "AppRated",       "callCppMethod",
                                      "TimerStart",        "LevelScreenCalled", "NextLevelCalled"};

struct Choice {
    double weight;
    std::function<void()> act;
};
}  // namespace

ChildPlayer::ChildPlayer(platform::Session& session, uint64_t seed, bool keepFavourite, PlayReport& report,
                         ProgressWatch& watch)
    : session_(session), rng_(seed), keepFavourite_(keepFavourite), report_(report), watch_(watch) {}

bool ChildPlayer::chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
int ChildPlayer::pick(int n) { return n <= 1 ? 0 : static_cast<int>(rng_() % static_cast<uint64_t>(n)); }
float ChildPlayer::between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
const Target& ChildPlayer::pickOf(const std::vector<Target>& v) { return v[static_cast<size_t>(pick(static_cast<int>(v.size())))]; }

const Target* ChildPlayer::nearestOf(const std::vector<Target>& v, eng::Vec2 to) {
    const Target* best = nullptr;
    float bestD = 0;
    for (const auto& t : v) {
        float d = (t.at - to).length();
        if (d > 2 && (!best || d < bestD)) {
            best = &t;
            bestD = d;
        }
    }
    return best;
}

// Of a few spots at random, the one farthest from where the finger went lately: a child goes
// for the bits still left, roughly.
const Target& ChildPlayer::freshSpot(const std::vector<Target>& spots) {
    const Target* best = nullptr;
    float bestGap = -1;
    for (int i = 0; i < 4; ++i) {
        const Target& t = pickOf(spots);
        float gap = 1e9f;
        for (const auto& p : recent_) gap = std::min(gap, (t.at - p).length());
        if (gap > bestGap) {
            best = &t;
            bestGap = gap;
        }
    }
    return *best;
}

void ChildPlayer::remember(eng::Vec2 p) {
    recent_[recentNext_] = p;
    recentNext_ = (recentNext_ + 1) % recent_.size();
}

eng::Vec2 ChildPlayer::clamp(eng::Vec2 p) { return {std::clamp(p.x, 0.f, kScreenW), std::clamp(p.y, 0.f, kScreenH)}; }
eng::Vec2 ChildPlayer::anywhere() { return {between(0, kScreenW), between(0, kScreenH)}; }
eng::Vec2 ChildPlayer::abovePanel() { return {between(40, kScreenW - 40), between(280, kScreenH - 40)}; }

void ChildPlayer::down(eng::Vec2 at) {
    finger_ = clamp(at);
    session_.queueTouch(eng::TouchPhase::Began, finger_);
    session_.frames(1);
}

// A straight run of moves, one a frame, with the wobble of a small hand.
void ChildPlayer::moveTo(eng::Vec2 to, int frames) {
    const eng::Vec2 from = finger_;
    frames = std::max(frames, 1);
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        eng::Vec2 wobble{between(-4, 4), between(-4, 4)};
        finger_ = clamp(from + (to - from) * t + (i < frames ? wobble : eng::Vec2{}));
        if (i % 4 == 0) remember(finger_);
        session_.queueTouch(eng::TouchPhase::Moved, finger_);
        session_.frames(1);
    }
}

void ChildPlayer::up(bool cancelled) {
    if (cancelled) report_.count("cancelled");
    session_.queueTouch(cancelled ? eng::TouchPhase::Cancelled : eng::TouchPhase::Ended, finger_);
    session_.frames(1);
}

void ChildPlayer::tap(eng::Vec2 at, const char* kind) {
    report_.count(kind);
    down(at);
    // Mostly a quick tap; sometimes the finger rests, or slips a little.
    int hold = chance(0.1) ? 10 + pick(40) : pick(4);
    if (hold > 0 && chance(0.2)) moveTo(at + eng::Vec2{between(-6, 6), between(-6, 6)}, hold);
    else session_.frames(hold);
    up(chance(0.02));
}

// Rubbing over the character: from a tool (something that just moved, the button in use, or
// anywhere above the panel) through spots and pictures, or back and forth over one spot.
void ChildPlayer::stroke(const SceneLook& look) {
    report_.count("stroke");
    eng::Vec2 start = abovePanel();
    double r = between(0, 1);
    if (r < 0.4 && !look.lively.empty()) start = pickOf(look.lively).at;
    else if (r < 0.55 && lastTool_) start = *lastTool_;
    down(start);

    const bool second = chance(0.08);
    int secondDownAt = second ? pick(4) : -1, secondUpAt = secondDownAt + 1 + pick(3);
    bool secondDown = false;
    eng::Vec2 secondAt = abovePanel();
    auto secondFinger = [&](int segment) {
        if (segment == secondDownAt) {
            report_.count("second-finger");
            eng::director().queueTouch(eng::TouchPhase::Began, 1, secondAt);
            secondDown = true;
        } else if (secondDown && segment >= secondUpAt) {
            eng::director().queueTouch(eng::TouchPhase::Ended, 1, secondAt);
            secondDown = false;
        }
    };
    const float speed = between(8, 45);  // design units a frame
    auto travel = [&](eng::Vec2 to) {
        int frames = static_cast<int>(std::ceil((to - finger_).length() / speed));
        moveTo(to, std::clamp(frames, 1, 40));
    };

    if (chance(0.25) && !look.spots.empty()) {
        // Back and forth over one spot.
        eng::Vec2 c = freshSpot(look.spots).at;
        float reach = between(20, 90);
        int rubs = 4 + pick(8);
        travel(c);
        for (int i = 0; i < rubs; ++i) {
            secondFinger(i);
            travel(c + eng::Vec2{(i % 2 ? reach : -reach), between(-reach, reach) / 2});
        }
    } else {
        int legs = 2 + pick(6);
        for (int i = 0; i < legs; ++i) {
            secondFinger(i);
            double w = between(0, 1);
            eng::Vec2 to = abovePanel();
            if (w < 0.6 && !look.spots.empty()) {
                const Target* near = chance(0.3) ? nearestOf(look.spots, finger_) : nullptr;
                to = (near ? *near : freshSpot(look.spots)).at;
            } else if (w < 0.85 && !look.pictures.empty()) {
                to = pickOf(look.pictures).at;
            }
            // Often it is the tool in the hand, not the finger, that goes for the spot.
            float off = chance(0.3) ? 140.f : 15.f;
            travel(to + eng::Vec2{between(-off, off), between(-off, off)});
            if (chance(0.05)) {  // lifts and lands again where it was
                report_.count("lift-and-land");
                up(false);
                session_.frames(1 + pick(5));
                down(finger_);
            }
        }
    }
    if (secondDown) eng::director().queueTouch(eng::TouchPhase::Ended, 1, secondAt);
    up(chance(0.07));
}

// Down on a button and straight out of it, onto the character.
void ChildPlayer::toolDrag(const SceneLook& look) {
    report_.count("tool-drag");
    const Target& button = pickOf(look.tools);
    lastTool_ = button.at;
    down(button.at);
    session_.frames(pick(3));
    eng::Vec2 to = !look.spots.empty() ? pickOf(look.spots).at : abovePanel();
    moveTo(to, 8 + pick(20));
    if (!look.spots.empty() && chance(0.5)) moveTo(pickOf(look.spots).at, 5 + pick(20));
    up(chance(0.05));
}

void ChildPlayer::scroll(const SceneLook& look) {
    report_.count("scroll");
    const eng::Rect& r = look.lists[static_cast<size_t>(pick(static_cast<int>(look.lists.size())))];
    eng::Vec2 from{between(r.minX(), r.maxX()), between(r.minY(), r.maxY())};
    float d = between(80, 420) * (chance(0.5) ? 1 : -1);
    eng::Vec2 to = r.size.width >= r.size.height ? from + eng::Vec2{d, between(-10, 10)} : from + eng::Vec2{between(-10, 10), d};
    down(from);
    moveTo(to, 6 + pick(16));
    up(chance(0.05));
}

// Away and back: no frame runs meanwhile, though the host may still answer (a video watched
// just as the app went away).
void ChildPlayer::background() {
    report_.count("background");
    auto* app = eng::Application::getInstance();
    if (!app) return;
    app->applicationDidEnterBackground();
    if (chance(0.3)) host::callByName(kHostCallbacks[pick(6)]);
    session_.frames(1 + pick(30));  // the stopped loop lets these pass without a frame
    app->applicationWillEnterForeground();
    session_.frames(1);
}

void ChildPlayer::hostCall() {
    report_.count("host");
    host::callByName(kHostCallbacks[pick(6)]);
    session_.frames(1);
}

void ChildPlayer::backKey() {
    report_.count("back");
    session_.queueKey(eng::KeyCode::Back);
    session_.frames(1);
}

// Watches a moment; mostly short, now and then a while.
void ChildPlayer::idle() {
    double r = between(0, 1);
    int frames = r < 0.45 ? 0 : r < 0.8 ? 1 + pick(5) : r < 0.96 ? 6 + pick(25) : 60 + pick(60);
    session_.frames(frames);
}

void ChildPlayer::playActivity(const SceneLook& look) {
    // Finished, or not the activity it wanted: a child soon looks for the way out.
    const bool done = watch_.completed() || (keepFavourite_ && !favourite_.empty() && watch_.screen() != favourite_);
    std::vector<Choice> choices;
    auto add = [&](double w, bool possible, std::function<void()> act) {
        if (possible && w > 0) choices.push_back({w, std::move(act)});
    };
    add(38, true, [&] { stroke(look); });
    add(16, !look.tools.empty(), [&] {
        const Target& t = pickOf(look.tools);
        lastTool_ = t.at;
        tap(t.at, "tap-tool");
    });
    add(8, !look.tools.empty(), [&] { toolDrag(look); });
    add(4, lastTool_.has_value(), [&] { tap(*lastTool_, "re-tap"); });
    add(7, !look.spots.empty(), [&] { tap(pickOf(look.spots).at, "tap-spot"); });
    add(6, !look.pictures.empty(), [&] { tap(pickOf(look.pictures).at, "tap-picture"); });
    add(6, !look.lively.empty(), [&] {
        const Target& t = pickOf(look.lively);
        lastTool_ = t.at;
        tap(t.at, "tap-lively");
    });
    add(5, !look.items.empty(), [&] { tap(pickOf(look.items).at, "tap-item"); });
    add(3, !look.lists.empty(), [&] { scroll(look); });
    add(2, true, [&] { tap(anywhere(), "tap-anywhere"); });
    add(4, true, [&] {
        report_.count("watch");
        session_.frames(10 + pick(50));
    });
    add(0.25, true, [&] { hostCall(); });
    add(0.6, true, [&] { background(); });
    add(done ? 4 : 0.05, true, [&] { backKey(); });
    add(done ? 8 : 0.12, !look.menu.empty(), [&] { tap(pickOf(look.menu).at, "menu"); });

    double total = 0;
    for (const auto& c : choices) total += c.weight;
    double r = between(0, static_cast<float>(total));
    for (const auto& c : choices) {
        if ((r -= c.weight) <= 0) {
            c.act();
            return;
        }
    }
    choices.back().act();
}

// Back to the favourite activity when its button shows, else scrolling or trying another.
void ChildPlayer::playLevelScreen(const SceneLook& look) {
    auto tapLevel = [&](const Target& t) {
        pendingPick_ = t.picture;
        tried_.insert(t.picture);
        tap(t.at, "tap-tool");
    };
    const Target* favourite = nullptr;
    for (const auto& [picture, activity] : leadsTo_)
        if (activity == favourite_)
            for (const auto& t : look.tools)
                if (t.picture == picture) favourite = &t;
    const bool wantFavourite = keepFavourite_ && !favourite_.empty() && chance(0.9);
    if (wantFavourite && favourite) return tapLevel(*favourite);
    if (wantFavourite) {
        // Not on screen, or not found yet: try a button not tried, or scroll to find more.
        std::vector<Target> untried;
        for (const auto& t : look.tools)
            if (!tried_.count(t.picture) && !leadsTo_.count(t.picture)) untried.push_back(t);
        if (!untried.empty() && chance(0.6)) return tapLevel(pickOf(untried));
        if (!look.lists.empty()) return scroll(look);
    }
    double r = between(0, 1);
    if (r < 0.6 && !look.tools.empty()) return tapLevel(pickOf(look.tools));
    if (r < 0.8 && !look.lists.empty()) return scroll(look);
    if (r < 0.85 && !look.items.empty()) return tap(pickOf(look.items).at, "tap-item");
    if (r < 0.9) return backKey();
    session_.frames(5 + pick(20));
}

// The loading and main screens: buttons and pictures alike (the play button is a picture),
// and most of all what moves.
void ChildPlayer::playOtherScreen(const SceneLook& look) {
    std::vector<Target> things = look.items;
    things.insert(things.end(), look.tools.begin(), look.tools.end());
    things.insert(things.end(), look.pictures.begin(), look.pictures.end());
    for (int i = 0; i < 3; ++i) things.insert(things.end(), look.lively.begin(), look.lively.end());
    double r = between(0, 1);
    if (r < 0.75 && !things.empty()) return tap(pickOf(things).at, "tap-item");
    if (r < 0.8 && !look.menu.empty()) return tap(pickOf(look.menu).at, "menu");
    if (r < 0.85) return tap(anywhere(), "tap-anywhere");
    if (r < 0.87) return backKey();
    report_.count("watch");
    session_.frames(10 + pick(30));
}

// A new visit: the button in use is gone, and the level button just tapped led here.
void ChildPlayer::arrive() {
    std::string arrived = watch_.takeNewVisit();
    if (arrived.empty()) return;
    lastTool_.reset();
    if (watch_.inActivity()) {
        if (!pendingPick_.empty()) leadsTo_[pendingPick_] = arrived;
        if (favourite_.empty()) favourite_ = arrived;
    }
    pendingPick_.clear();
}

void ChildPlayer::play(long events) {
    SceneLook look = looker_.look(eng::director().getCurrentScene());
    watch_.settle(look);
    arrive();
    for (long i = 0; i < events; ++i) {
        if (watch_.inActivity()) playActivity(look);
        else if (look.screen == "LevelScreen") playLevelScreen(look);
        else playOtherScreen(look);
        idle();
        if ((i + 1) % kDrawEvery == 0) {
            report_.count("frame-drawn");
            eng::director().drawScene();
        }
        report_.eventDone();
        // One look an event: what moved since the last one is what draws the eye.
        look = looker_.look(eng::director().getCurrentScene());
        watch_.afterEvent(look);
        arrive();
    }
}

}  // namespace child_play
