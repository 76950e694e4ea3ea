// Level number to activity scene.
#include "screens/LevelScreen.h"

#include "activities/BackSpa.h"
#include "activities/Boy_BearedView.h"
#include "activities/Boy_DressUp.h"
#include "activities/CakeDecoration.h"
#include "activities/FeetSpa.h"
#include "activities/HairSpa.h"
#include "activities/NailDecoration.h"
#include "activities/Room_Cleaning.h"
#include "activities/dressup_screen_playarea.h"
#include "activities/legspa_screen_playarea.h"
#include "activities/makeup_screen_playarea.h"
#include "activities/spa_screen_playarea.h"

eng::RefPtr<eng::Scene> sceneForLevel(int level) {
    switch (level) {
    case 1: return spa_screen_playarea::createScene();
    case 2: return HairSpa::createScene();
    case 3: return BackSpa::createScene();
    case 4: return NailDecoration::createScene();
    case 5: return legspa_screen_playarea::createScene();
    case 6: return FeetSpa::createScene();
    case 7: return makeup_screen_playarea::createScene();
    case 8: return dressup_screen_playarea::createScene();
    case 9: return Boy_BearedView::createScene();
    case 10: return Boy_DressUp::createScene();
    case 11: return Room_Cleaning::createScene();
    case 12: return CakeDecoration::createScene();
    default: return nullptr;
    }
}
