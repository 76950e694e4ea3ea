#include "app/SettingsKeys.h"

#include "app/Globals.h"

namespace keys {

namespace {
std::string indexed(const char* name, int n) { return std::string(name) + "[" + std::to_string(n) + "]"; }
std::string indexed(const char* name, int i, int j) { return indexed(name, i) + "[" + std::to_string(j) + "]"; }
}  // namespace

std::string LevelVideo(int level) { return indexed("UserDefault_LevelVideo", level); }

std::string Dress(int n) { return indexed("dress", n); }
std::string Hair(int n) { return indexed("hair", n); }
std::string Earning(int n) { return indexed("earning", n); }
std::string Shoes(int n) { return indexed("shoes", n); }
std::string Flower(int n) { return indexed("flower", n); }
std::string Crown(int n) { return indexed("crown", n); }
std::string Wings(int n) { return indexed("wings", n); }

std::string Lence(int n) { return indexed("lence", n); }
std::string Lash(int n) { return indexed("lash", n); }
std::string Liner(int n) { return indexed("liner", n); }
std::string Shadow(int n) { return indexed("shadow", n); }
std::string Blush(int n) { return indexed("blush", n); }
std::string MakeupHair(int n) { return indexed("makeuphair", n); }
std::string MakeupEaring(int n) { return indexed("makeupearing", n); }
std::string Lips(int n) { return indexed("lips", n); }
std::string MakeupCrown(int n) { return indexed("makeupcrown", n); }

std::string NailLock(int group, int item) { return indexed("NailDecoration_Item_lock", group, item); }
std::string BoyDressLock(int category, int item) { return indexed("Boy_DressUp_Item_lock", category, item); }

std::vector<std::pair<std::string, eng::KeyValueStore::Value>> firstRunDefaults() {
    std::vector<std::pair<std::string, eng::KeyValueStore::Value>> out;
    out.emplace_back(PuzzleView_NO, 1);
    for (int level = 1; level <= 15; ++level) out.emplace_back(LevelVideo(level), true);
    for (int n = 2; n <= 10; n += 2)
        for (ItemKey kind : DressUpKinds) out.emplace_back(kind(n), false);
    for (int n = 2; n <= 10; n += 2)
        for (ItemKey kind : MakeupKinds) out.emplace_back(kind(n), false);
    for (int i = 1; i <= MakeUp_Max_Button; ++i)
        for (int j = 1; j <= MakeUp_Max_Sub_Item; ++j) out.emplace_back(NailLock(i, j), false);
    for (int i = 1; i <= BoyDressUpCategories; ++i)
        for (int j = 1; j <= BoyDressUpItems; ++j) out.emplace_back(BoyDressLock(i, j), false);
    // Last: it says the block is complete.
    out.emplace_back(temp, 1);
    return out;
}

}  // namespace keys
