#pragma once
// Every saved-settings key of the game, as code: activities and the host bridge ask these
// functions for a key and never spell a key format themselves. Item numbers are decimal.
//
// key                                  type     written at first run
// "temp"                               integer  1, last (the first-run block runs unless it holds 1)
// "PuzzleView_NO"                      integer  1
// "UserDefault_LevelVideo[n]"          boolean  true for n = 1..15
// dress-up kinds "dress[n]" ...        boolean  false for even n (odd items are always free)
// makeup kinds "lence[n]" ...          boolean  false for even n
// "NailDecoration_Item_lock[i][j]"     boolean  false for i = 1..MakeUp_Max_Button, j = 1..MakeUp_Max_Sub_Item
// "Boy_DressUp_Item_lock[i][j]"        boolean  false for i = 1..4, j = 1..10
#include <engine/store.h>

#include <string>
#include <utility>
#include <vector>

namespace keys {

inline constexpr const char* temp = "temp";
inline constexpr const char* PuzzleView_NO = "PuzzleView_NO";

std::string LevelVideo(int level);

// Girl dress-up items (the earring key is spelt "earning", as the saved settings have it).
std::string Dress(int n);
std::string Hair(int n);
std::string Earning(int n);
std::string Shoes(int n);
std::string Flower(int n);
std::string Crown(int n);
std::string Wings(int n);

// Makeup items.
std::string Lence(int n);
std::string Lash(int n);
std::string Liner(int n);
std::string Shadow(int n);
std::string Blush(int n);
std::string MakeupHair(int n);
std::string MakeupEaring(int n);
std::string Lips(int n);
std::string MakeupCrown(int n);

// Lock grids: [tool group][item] of nail decoration, [category][item] of boy dress-up.
std::string NailLock(int group, int item);
std::string BoyDressLock(int category, int item);

using ItemKey = std::string (*)(int n);
// The kinds in the order the first-run block writes them for each even number.
inline constexpr ItemKey DressUpKinds[] = {Dress, Hair, Earning, Shoes, Flower, Crown, Wings};
inline constexpr ItemKey MakeupKinds[] = {Lence, Lash, Liner, Shadow, Blush, MakeupHair, MakeupEaring, Lips, MakeupCrown};

inline constexpr int BoyDressUpCategories = 4;
inline constexpr int BoyDressUpItems = 10;

// The first-run defaults in the order they are written, "temp" last.
std::vector<std::pair<std::string, eng::KeyValueStore::Value>> firstRunDefaults();

}  // namespace keys
