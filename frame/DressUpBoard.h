#pragma once
// The plan of the girl's dress-up activities (makeup, girl dress-up): a character whose picture
// layers are swapped by item buttons. Choosing a category slides five of its ten item buttons
// into the side panel at the right edge; the side arrows switch between items 1-5 and 6-10.
// Odd items are free, even items carry a badge and wait for a rewarded video (ItemLocks).
// An applied item pulses, changes its layer and fires a small celebration. Every button is a
// plain picture hit-tested by the activity's own touch handler, at the point under the finger.
#include "frame/ItemLocks.h"
#include "frame/SlidingPanelActivity.h"

#include <string>
#include <vector>

namespace eng {
class LayerColor;
class Sprite;
}  // namespace eng

// One category: its item buttons, what they put on the character, and its lock.
struct ItemCategory {
    std::string buttonFormat;  // item button n; the formats write "0%d", so item 10 ends in 010.png
    std::string wornFormat;    // picture put on the character for item n
    ItemLocks::Kind lock;      // saved key, count global, video flag
    std::string startPicture;  // what the character wears at the start
    eng::Vec2 layerAt;         // the layer's place in the character container
    float buttonScale = 0.8f;  // item buttons are made at this scale times sx, sy
};

class DressUpBoard : public SlidingPanelActivity {
public:
    // Every frame: badges of unlocked items come off.
    void lock_open(float dt);
    // The celebration after an applied item: input pause, a random effect and praise word.
    void finel_particle(float dt);
    // The back key works from this call on (scheduled 1 s after the scene is made).
    void set_keypad_enable(float dt);

    // Side-panel slots (design units): items n and n + 5 share slot n.
    static constexpr float kSlotX = 688.50f;
    static constexpr float kSlotY[5] = {895.37f, 778.56f, 660, 543, 426};
    static constexpr float kParkX = 6880.50f;

    int getSelectedCategory() const { return selected; }
    int categoryCount() const { return static_cast<int>(categories_.size()); }
    eng::Sprite* getItemButton(int k, int n) const;
    eng::Node* getBadge(int k, int n) const { return locks_.badge(k, n); }
    eng::Sprite* getWornLayer(int k) const;
    eng::LayerColor* getCharacterContainer() const { return container; }
    eng::Sprite* getSideNext() const { return sideNext; }
    eng::Sprite* getSidePrev() const { return sidePrev; }
    const ItemLocks& getLocks() const { return locks_; }

protected:
    // Categories 1..K in the order of this list.
    void setCategories(std::vector<ItemCategory> categories);
    // The fully transparent character container at (5, 0): the body, then the category layers
    // in `drawOrder` (category numbers), each on its start picture.
    eng::LayerColor* buildCharacter(const std::string& body, eng::Vec2 bodyAt, const std::vector<int>& drawOrder);
    // The side arrows, parked off the right edge.
    void buildSideArrows();
    // For n = 1..10, the categories in `order`: item button n at (2000, 2000), a "Getfree.png"
    // badge on the even ones.
    void buildItems(const std::vector<int>& order);
    // Scheduling shared by both scenes: the lock poll, banner scaling, touches, keys after 1 s.
    void startBoard();

    // Touch steps: the side arrows, the item scan (categories in `order`), a category choice.
    void touchSideArrows(eng::Vec2 p);
    void scanItems(eng::Vec2 p, const std::vector<int>& order);
    void selectCategory(int k);
    // What a touched item does before its lock is asked (layer switches, advert counter).
    virtual void onItemTouched(int /*k*/, int /*n*/) {}
    // The shared item-touch counter: 15 wraps to 0, then it counts one; true when it wrapped.
    static bool advanceAdCounter();
    void onKeyReleased(eng::KeyCode code, eng::Event* e) override;
    // Moves and ends only track the finger; there is no looping sound to stop.
    void onTouchEnded(eng::Touch*, eng::Event*) override {}

    bool ohWowWithSecondEffect = true;  // the makeup's second effect comes with "ohwow.mp3"
    int selected = 0;
    eng::LayerColor* container = nullptr;
    eng::Sprite* sideNext = nullptr;
    eng::Sprite* sidePrev = nullptr;

private:
    void showItemPage(int k, int page);
    void slideTo(eng::Sprite* item, eng::Vec2 at);
    void parkAt(eng::Sprite* item, eng::Vec2 at);
    void applyItem(int k, int n);

    std::vector<ItemCategory> categories_;
    std::vector<std::vector<eng::Sprite*>> items_;  // [k - 1][n - 1]
    std::vector<eng::Sprite*> worn_;                // [k - 1]
    ItemLocks locks_;
    bool keypadEnabled_ = false;
};
