#pragma once
// A random player that plays like a young child: it stays with the activity it is in, picks
// the tools and items that take a tap, rubs over the character's spots, re-taps the button in
// use, lifts and lands again, drags a tool out of its button, puts a second finger down during
// a stroke, has its touch cancelled, goes to the background and back, and now and then presses
// back or the settings panel's items. It sees only what a dump shows (SceneLook), never the
// game's rules. A seed repeats a run exactly.
#include "play/PlayReport.h"
#include "play/ProgressWatch.h"
#include "play/SceneLook.h"

#include <platform/runner.h>

#include <array>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>

namespace child_play {

class ChildPlayer {
public:
    // keepFavourite: come back to the first activity from the level screen, mostly.
    ChildPlayer(platform::Session& session, uint64_t seed, bool keepFavourite, PlayReport& report, ProgressWatch& watch);
    void play(long events);

private:
    void playActivity(const SceneLook& look);
    void playLevelScreen(const SceneLook& look);
    void playOtherScreen(const SceneLook& look);

    void tap(eng::Vec2 at, const char* kind);
    void stroke(const SceneLook& look);
    void toolDrag(const SceneLook& look);
    void scroll(const SceneLook& look);
    void background();
    void hostCall();
    void backKey();
    void idle();
    void arrive();

    // The finger, one frame a touch.
    void down(eng::Vec2 at);
    void moveTo(eng::Vec2 to, int frames);
    void up(bool cancelled);

    bool chance(double p);
    int pick(int n);
    float between(float lo, float hi);
    const Target& pickOf(const std::vector<Target>& v);
    const Target* nearestOf(const std::vector<Target>& v, eng::Vec2 to);
    const Target& freshSpot(const std::vector<Target>& spots);
    void remember(eng::Vec2 p);
    eng::Vec2 anywhere();
    eng::Vec2 abovePanel();
    static eng::Vec2 clamp(eng::Vec2 p);

    platform::Session& session_;
    std::mt19937_64 rng_;
    bool keepFavourite_;
    PlayReport& report_;
    ProgressWatch& watch_;
    Looker looker_;
    eng::Vec2 finger_{};
    std::optional<eng::Vec2> lastTool_;  // the button last picked on this screen
    std::string favourite_;              // the activity it keeps coming back to
    std::string pendingPick_;            // the level button just tapped
    std::map<std::string, std::string> leadsTo_;  // level button picture -> activity
    std::set<std::string> tried_;
    std::array<eng::Vec2, 48> recent_{};  // where the finger went lately
    size_t recentNext_ = 0;
};

}  // namespace child_play
