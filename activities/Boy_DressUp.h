#pragma once
// Level 10: the boy is dressed from four kinds of clothing. The category strip at the bottom
// picks the kind, the item list at the right offers its ten items; a tapped item flies onto the
// boy and is worn half a second later, with a celebration. Odd items are free, even items are
// locked until a rewarded video unlocks them. Free play: no end but the back key or the fan.
#include "frame/ActivityLayer.h"
#include "frame/ItemLocks.h"

#include <array>
#include <optional>
#include <utility>

class Boy_DressUp : public ActivityLayer {
public:
    static constexpr int kCategories = 4, kItems = 10;

    static eng::RefPtr<eng::Scene> createScene() { return sceneHolding(create()); }
    static eng::RefPtr<Boy_DressUp> create() { return eng::createWith<Boy_DressUp>(); }
    bool init() override;
    const char* typeName() const override { return "Boy_DressUp"; }

    void Create_Character(float dt);
    void Create_MainToolPanel(float dt);
    void Create_SubToolPanel(float dt);
    void Main_Button_clicked(eng::Ref* sender, eng::ui::Button::TouchEventType type);
    void Sub_Button_clicked(eng::Ref* sender, eng::ui::Button::TouchEventType type);
    void Char_Item_clicked(eng::Ref* sender);
    // Puts item `item` of `category` on the boy and celebrates at that worn item.
    void Change_Texture(int category, int item);
    void Lock_Open(float dt);

    // For tests: worn item k (1..4), item button n (1..10), the item list, category c's lock
    // on item button n, and the category selected now.
    eng::MenuItemImage* getWornItem(int k) const { return worn_[static_cast<size_t>(k - 1)]; }
    eng::ui::Button* getItemButton(int n) const { return itemButtons_[static_cast<size_t>(n - 1)]; }
    eng::ui::ListView* getItemList() const { return itemList; }
    eng::Node* getLock(int category, int n) const { return locks.badge(category, n); }
    int getSelectedCategory() const { return selectedCategory; }

protected:
    void onTouchEnded(eng::Touch*, eng::Event*) override {}

private:
    void pulse(eng::Node* button);
    // Where worn item k stands in the container, used as a layer position.
    eng::Vec2 wornPlace(int k) const;
    // The globals the host's unlock reads: the item asked for while its video is pending, else
    // the category and item chosen last.
    void publishChoice();

    eng::LayerColor* container = nullptr;
    std::array<eng::MenuItemImage*, kCategories> worn_{};
    std::array<eng::ui::Button*, kItems> itemButtons_{};
    eng::ui::ListView* itemList = nullptr;
    ItemLocks locks{{1312, 13213}};
    int selectedCategory = 1, lastItem = 0;
    std::optional<std::pair<int, int>> videoAskedFor;  // (category, item) of the pending video
};
