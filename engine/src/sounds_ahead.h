#pragma once
// The asset tool's list of the effects each screen plays ("sounds-ahead.txt" in the asset
// root), by the class name of the screen's layer, so the director can have them decoded as
// the screen comes.
#include <string>
#include <vector>

namespace eng {
class Scene;
}

namespace eng::sounds_ahead {

// The effects listed for the screen this scene shows (its first child names it); none without
// a list. Read again whenever the asset root changes.
std::vector<std::string> forScene(const Scene& scene);

}  // namespace eng::sounds_ahead
