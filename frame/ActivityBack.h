#pragma once
// Where an activity's way back leads: the back key and the settings fan's menu button. The frame
// sits below the screens and names none of them; the screens define it (screens/LevelScreen.cpp).
#include <engine/scene.h>

namespace frame {
eng::RefPtr<eng::Scene> activityBackScene();
}
