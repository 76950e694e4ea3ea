#pragma once
// The game's process-wide state, shared by the screens and the host callbacks. Every global is
// listed once below with its type and its value at process start; none is ever saved (what
// outlives the process is in the saved settings, see SettingsKeys.h). Screens read these from
// their scheduled callbacks; host callbacks write them on the main thread only (bridge/).

class Baby_setting_panel;  // the main screen's settings panel
class Setting_Playarea;    // the in-game settings panel of an activity

// X(type, name, value at process start)
#define VELVARINE_GLOBALS(X)                                                                   \
    /* the host's banner factor; 1.0 until one has arrived */                                  \
    X(float, scale_view, 1.0f)                                                                 \
    X(bool, is_music_on, true)                                                                 \
    /* the nail-decoration lock grid: tool groups x items per group */                         \
    X(int, MakeUp_Max_Button, 4)                                                               \
    X(int, MakeUp_Max_Sub_Item, 10)                                                            \
    /* level last opened from the level screen (1..12) */                                      \
    X(int, Level_no, 0)                                                                        \
    /* set by the host's back-key dialog; cleared by the screen that acts on it */             \
    X(bool, Is_keyBackClicked, false)                                                          \
    X(bool, Is_App_Rated, false)                                                               \
    /* the looping tool sound and its effect id */                                             \
    X(bool, Is_Effect_Sound_Playing, false)                                                    \
    X(int, Effect_sound, 0)                                                                    \
    /* fan direction of the in-game settings panel: 1 down, 2 up, 3 right, 4 left */           \
    X(int, setting_panel_open_mode, 0)                                                         \
    X(Baby_setting_panel*, Mainscreen_setting, nullptr)                                        \
    X(Setting_Playarea*, Setting_Playarea_spa_screen, nullptr)                                 \
    X(Setting_Playarea*, Setting_BackSpa, nullptr)                                             \
    X(Setting_Playarea*, Setting_Playarealeg, nullptr)                                         \
    X(Setting_Playarea*, Setting_FeetSpa, nullptr)                                             \
    X(Setting_Playarea*, Setting_HairSpa, nullptr)                                             \
    X(Setting_Playarea*, Setting_PlayareaMakeup, nullptr)                                      \
    X(Setting_Playarea*, Setting_NailDecoration, nullptr)                                      \
    X(Setting_Playarea*, Setting_PlayareaDressup, nullptr)                                     \
    X(Setting_Playarea*, Setting_Boy_BeardView, nullptr)                                       \
    X(Setting_Playarea*, Setting_Boy_DressUp, nullptr)                                         \
    X(Setting_Playarea*, Setting_Room_Cleaning, nullptr)                                       \
    X(Setting_Playarea*, Setting_CakeDecoration, nullptr)                                      \
    /* girl dress-up: 1 once a locked item of the kind asked for a video (never cleared), */   \
    /* and the number of the item of that kind last touched */                                 \
    X(int, getfree_dress_var, 0)                                                               \
    X(int, getfree_hair_var, 0)                                                                \
    X(int, getfree_earing_var, 0)                                                              \
    X(int, getfree_shoes_var, 0)                                                               \
    X(int, getfree_flower_var, 0)                                                              \
    X(int, getfree_crown_var, 0)                                                               \
    X(int, dress_count, 0)                                                                     \
    X(int, hair_count, 0)                                                                      \
    X(int, earing_count, 0)                                                                    \
    X(int, shoes_count, 0)                                                                     \
    X(int, flower_count, 0)                                                                    \
    X(int, crown_count, 0)                                                                     \
    /* makeup: the same pairs for its nine kinds */                                            \
    X(int, getfree_EYE_LENCE_USE_var, 0)                                                       \
    X(int, getfree_EYE_LASH_USE_var, 0)                                                        \
    X(int, getfree_EYE_LINER_USE_var, 0)                                                       \
    X(int, getfree_EYE_SHADOW_USE_var, 0)                                                      \
    X(int, getfree_BLUSH_USE_var, 0)                                                           \
    X(int, getfree_HAIR_USE_var, 0)                                                            \
    X(int, getfree_EARING_USE_var, 0)                                                          \
    X(int, getfree_LIPS_USE_var, 0)                                                            \
    X(int, getfree_CROWN_USE_var, 0)                                                           \
    X(int, lence_count, 0)                                                                     \
    X(int, lash_count, 0)                                                                      \
    X(int, liner_count, 0)                                                                     \
    X(int, shadow_count, 0)                                                                    \
    X(int, blush_count, 0)                                                                     \
    X(int, makeuphair_count, 0)                                                                \
    X(int, makeupearing_count, 0)                                                              \
    X(int, lips_count, 0)                                                                      \
    X(int, makeupcrown_count, 0)                                                               \
    /* item touches in makeup and dress-up; wraps to 0 at 15 */                                \
    X(int, FullScreen_ad, 0)                                                                   \
    /* tool group / category and item last chosen */                                           \
    X(int, NailDecoration_MainTool_clicked, 0)                                                 \
    X(int, NailDecoration_SubTool_clicked, 0)                                                  \
    X(int, Boy_DressUp_MainTool_clicked, 0)                                                    \
    X(int, Boy_DressUp_SubTool_clicked, 0)                                                     \
    /* the level screen has shown once in this run that it scrolls */                          \
    X(bool, LevelScreen_scroll_hinted, false)

#define VELVARINE_DECLARE_GLOBAL(type, name, value) extern type name;
VELVARINE_GLOBALS(VELVARINE_DECLARE_GLOBAL)
#undef VELVARINE_DECLARE_GLOBAL

// Puts every global back to its value at process start (tests start from a fresh process state).
void resetGlobals();
