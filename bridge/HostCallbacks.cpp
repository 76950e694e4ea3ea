#include "bridge/HostCallbacks.h"

#include "app/Globals.h"
#include "app/SavedSettings.h"
#include "app/SettingsKeys.h"

#include <engine/director.h>

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace host {

namespace {
// Repeats of one callback coalesce while they wait; none of these is an unlock, which is
// saved at once instead (callCppMethod).
void onMainThread(const char* name, std::function<void()> fn) { eng::Director::getInstance().post(name, std::move(fn)); }

unsigned unlockCount = 0;

struct Request {
    const int& flag;
    const int& count;
    keys::ItemKey key;
};
}  // namespace

void TimerStart() {}
void AppRated() { onMainThread("AppRated", [] { Is_App_Rated = true; }); }
void KeybackCalled() { onMainThread("KeybackCalled", [] { Is_keyBackClicked = true; }); }
void LevelScreenCalled() {}
void NextLevelCalled() {}
// The app may be killed in the background, where no frame runs: the unlock is saved now, on
// the host's thread, between two frames (it reads what the running frame may be changing).
// The screens show it at their next frame.
void callCppMethod() { eng::Director::getInstance().runBetweenFrames(unlockRequestedItems); }

void unlockRequestedItems() {
    // The request flags are never cleared: every later video unlocks again the item of each
    // kind that has asked once, whichever of that kind is current now.
    static const Request dressUp[] = {
        {getfree_dress_var, dress_count, keys::Dress},    {getfree_hair_var, hair_count, keys::Hair},
        {getfree_earing_var, earing_count, keys::Earning}, {getfree_shoes_var, shoes_count, keys::Shoes},
        {getfree_flower_var, flower_count, keys::Flower},  {getfree_crown_var, crown_count, keys::Crown},
    };
    static const Request makeup[] = {
        {getfree_EYE_LENCE_USE_var, lence_count, keys::Lence},
        {getfree_EYE_LASH_USE_var, lash_count, keys::Lash},
        {getfree_EYE_LINER_USE_var, liner_count, keys::Liner},
        {getfree_EYE_SHADOW_USE_var, shadow_count, keys::Shadow},
        {getfree_BLUSH_USE_var, blush_count, keys::Blush},
        {getfree_HAIR_USE_var, makeuphair_count, keys::MakeupHair},
        {getfree_EARING_USE_var, makeupearing_count, keys::MakeupEaring},
        {getfree_LIPS_USE_var, lips_count, keys::Lips},
        {getfree_CROWN_USE_var, makeupcrown_count, keys::MakeupCrown},
    };
    // One durable transaction: a kill while it is written leaves every unlock of this video
    // or none of them, never some.
    std::vector<std::pair<std::string, std::variant<int, bool>>> unlocks;
    unlocks.emplace_back(keys::LevelVideo(Level_no), true);
    for (const Request& r : dressUp)
        if (r.flag == 1) unlocks.emplace_back(r.key(r.count), true);
    for (const Request& r : makeup)
        if (r.flag == 1) unlocks.emplace_back(r.key(r.count), true);
    unlocks.emplace_back(keys::NailLock(NailDecoration_MainTool_clicked, NailDecoration_SubTool_clicked), true);
    unlocks.emplace_back(keys::BoyDressLock(Boy_DressUp_MainTool_clicked, Boy_DressUp_SubTool_clicked), true);
    settings::saveAll(unlocks);
    ++unlockCount;
}

unsigned unlockReports() { return unlockCount; }

bool callByName(std::string_view name) {
    static const std::pair<std::string_view, void (*)()> callbacks[] = {
        {"TimerStart", TimerStart},       {"AppRated", AppRated},
        {"KeybackCalled", KeybackCalled}, {"LevelScreenCalled", LevelScreenCalled},
        {"NextLevelCalled", NextLevelCalled}, {"callCppMethod", callCppMethod},
    };
    for (const auto& [n, fn] : callbacks) {
        if (n == name) {
            fn();
            return true;
        }
    }
    return false;
}

}  // namespace host
