#pragma once
// Level 8: girl dress-up. A standing girl gets a dress, hair, a tiara, earrings, a flower and
// shoes, chosen by the category buttons along the left edge; the chosen category's items stand
// in the side panel. Odd items are free, even items wait for a rewarded video. Free play, no end.
#include "frame/DressUpBoard.h"

#include <array>

class dressup_screen_playarea : public DressUpBoard {
public:
    static eng::RefPtr<eng::Scene> createScene() { return sceneHolding(create()); }
    static eng::RefPtr<dressup_screen_playarea> create() { return eng::createWith<dressup_screen_playarea>(); }
    bool init() override;
    const char* typeName() const override { return "dressup_screen_playarea"; }

    // Categories by button number, from the top.
    enum Category { Dress = 1, Hair, Tiara, Earring, Flower, Shoes };

    void Charcter_Create(float dt);
    void TOOL_PANEL(float dt);
    void SidePanel_Item(float dt);

    eng::Sprite* getCategoryButton(int k) const { return k >= 1 && k <= 6 ? categoryButtons[static_cast<size_t>(k - 1)] : nullptr; }
    eng::Sprite* getHand() const { return hand; }

protected:
    bool onTouchBegan(eng::Touch* touch, eng::Event*) override;
    void onItemTouched(int k, int n) override;

private:
    std::array<eng::Sprite*, 6> categoryButtons{};
    eng::Sprite* hand = nullptr;
};
