// Level number to activity scene. An activity whose class is not built yet opens nothing.
#include "screens/LevelScreen.h"

#if __has_include("activities/spa_screen_playarea.h")
#include "activities/spa_screen_playarea.h"
#define HAS_LEVEL_1 1
#endif
#if __has_include("activities/HairSpa.h")
#include "activities/HairSpa.h"
#define HAS_LEVEL_2 1
#endif
#if __has_include("activities/BackSpa.h")
#include "activities/BackSpa.h"
#define HAS_LEVEL_3 1
#endif
#if __has_include("activities/NailDecoration.h")
#include "activities/NailDecoration.h"
#define HAS_LEVEL_4 1
#endif
#if __has_include("activities/legspa_screen_playarea.h")
#include "activities/legspa_screen_playarea.h"
#define HAS_LEVEL_5 1
#endif
#if __has_include("activities/FeetSpa.h")
#include "activities/FeetSpa.h"
#define HAS_LEVEL_6 1
#endif
#if __has_include("activities/makeup_screen_playarea.h")
#include "activities/makeup_screen_playarea.h"
#define HAS_LEVEL_7 1
#endif
#if __has_include("activities/dressup_screen_playarea.h")
#include "activities/dressup_screen_playarea.h"
#define HAS_LEVEL_8 1
#endif
#if __has_include("activities/Boy_BearedView.h")
#include "activities/Boy_BearedView.h"
#define HAS_LEVEL_9 1
#endif
#if __has_include("activities/Boy_DressUp.h")
#include "activities/Boy_DressUp.h"
#define HAS_LEVEL_10 1
#endif
#if __has_include("activities/Room_Cleaning.h")
#include "activities/Room_Cleaning.h"
#define HAS_LEVEL_11 1
#endif
#if __has_include("activities/CakeDecoration.h")
#include "activities/CakeDecoration.h"
#define HAS_LEVEL_12 1
#endif

eng::RefPtr<eng::Scene> sceneForLevel(int level) {
    switch (level) {
#ifdef HAS_LEVEL_1
    case 1: return spa_screen_playarea::createScene();
#endif
#ifdef HAS_LEVEL_2
    case 2: return HairSpa::createScene();
#endif
#ifdef HAS_LEVEL_3
    case 3: return BackSpa::createScene();
#endif
#ifdef HAS_LEVEL_4
    case 4: return NailDecoration::createScene();
#endif
#ifdef HAS_LEVEL_5
    case 5: return legspa_screen_playarea::createScene();
#endif
#ifdef HAS_LEVEL_6
    case 6: return FeetSpa::createScene();
#endif
#ifdef HAS_LEVEL_7
    case 7: return makeup_screen_playarea::createScene();
#endif
#ifdef HAS_LEVEL_8
    case 8: return dressup_screen_playarea::createScene();
#endif
#ifdef HAS_LEVEL_9
    case 9: return Boy_BearedView::createScene();
#endif
#ifdef HAS_LEVEL_10
    case 10: return Boy_DressUp::createScene();
#endif
#ifdef HAS_LEVEL_11
    case 11: return Room_Cleaning::createScene();
#endif
#ifdef HAS_LEVEL_12
    case 12: return CakeDecoration::createScene();
#endif
    default: return nullptr;
    }
}
