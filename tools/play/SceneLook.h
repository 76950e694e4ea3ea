#pragma once
// What the random player sees of the running screen, found the way a dump finds it: a walk of
// the shown nodes. Buttons that take a tap now, the settings panel's items, the tagged sprites
// on the character (spots, targets), the other small pictures, the things that moved since the
// last look (a tool flying in, a pulsing step button), and the scrolling views.
#include <engine/math.h>
#include <engine/scene.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace child_play {

struct Target {
    eng::Vec2 at;         // centre of its box, on the screen
    float area = 0;       // of its box, design units squared
    std::string picture;  // file name, or "" for an empty sprite
};

struct SceneLook {
    std::string screen;            // the screen's layer class, as the dump names it
    std::vector<Target> tools;     // enabled buttons inside a list (tool strip, item strip, level buttons)
    std::vector<Target> items;     // other enabled buttons and menu items, outside the settings panel
    std::vector<Target> menu;      // the settings panel's items
    std::vector<Target> spots;     // shown sprites with a tag of 1 or more, not buttons
    std::vector<Target> pictures;  // other shown sprites smaller than half the screen
    std::vector<Target> lively;    // sprites that moved or changed size since the last look
    std::vector<eng::Rect> lists;  // scrolling views, clipped to the screen
    // Changes when a picture, a tag, a shown flag or an enabled flag changes anywhere (not with
    // positions, opacity or particles): the game did something the player can see.
    uint64_t stateHash = 0;
};

// Remembers where things stood at the last look, to see what moves.
class Looker {
public:
    SceneLook look(eng::Scene* scene);

private:
    struct Pose {
        float x, y, sx, sy;
    };
    std::unordered_map<const eng::Node*, Pose> last_;
};

}  // namespace child_play
