#pragma once
// Level 7: makeup. Nine kinds of makeup and accessories for a girl's portrait, chosen on a
// paged strip of category buttons along the bottom; the chosen kind's items stand in the side
// panel. Odd items are free, even items wait for a rewarded video. Free play, no end.
#include "frame/DressUpBoard.h"

#include <array>

class makeup_screen_playarea : public DressUpBoard {
public:
    static eng::RefPtr<eng::Scene> createScene() { return sceneHolding(create()); }
    static eng::RefPtr<makeup_screen_playarea> create() { return eng::createWith<makeup_screen_playarea>(); }
    bool init() override;
    const char* typeName() const override { return "makeup_screen_playarea"; }

    // Categories by strip button number.
    enum Category { Lens = 1, Liner, Lash, Shadow, Blush, Hair, Earring, Lips, Tiara };

    void Charcter_Create(float dt);
    void TOOL_PANEL(float dt);
    void SidePanel_Item(float dt);

    int getStripPage() const { return stripPage; }
    eng::LayerColor* getToolStrip() const { return toolStrip; }
    eng::Sprite* getStripButton(int k) const { return k >= 1 && k <= 9 ? stripButtons[static_cast<size_t>(k - 1)] : nullptr; }
    eng::Sprite* getStripNext() const { return stripNext; }
    eng::Sprite* getStripPrev() const { return stripPrev; }

protected:
    bool onTouchBegan(eng::Touch* touch, eng::Event*) override;
    void onItemTouched(int k, int n) override;

private:
    void pageStrip(float by);

    int stripPage = 1;
    eng::LayerColor* toolStrip = nullptr;
    std::array<eng::Sprite*, 9> stripButtons{};
    eng::Sprite* stripNext = nullptr;
    eng::Sprite* stripPrev = nullptr;
};
