#pragma once
// Level 12: free play on a cake. A strip of five pages along the top (cake base, second tier,
// cream, clipart, toy), paged with two arrows; a tap on a choice puts or swaps that part on the
// cake. No locks, no celebration, no end: the player leaves by the back key or the settings fan.
#include "frame/ActivityLayer.h"
#include "frame/IdleInvite.h"

#include <array>

class CakeDecoration : public ActivityLayer {
public:
    static eng::RefPtr<eng::Scene> createScene() { return sceneHolding(create()); }
    static eng::RefPtr<CakeDecoration> create() { return eng::createWith<CakeDecoration>(); }
    bool init() override;
    const char* typeName() const override { return "CakeDecoration"; }

    void Next_clicked(eng::Ref* sender);
    void Previous_clicked(eng::Ref* sender);

    // The parts on the cake, in drawing order.
    enum Part { Base, Tier, Cream, Clipart, Toy, PartCount };
    eng::Sprite* getPart(Part p) const { return parts_[p]; }
    // Choice button `n` (1-based) of a strip page.
    eng::Sprite* getChoice(int page, int n) const;
    eng::LayerColor* getStrip() const { return strip; }
    eng::MenuItemImage* getNextArrow() const { return nextArrow; }
    eng::MenuItemImage* getPreviousArrow() const { return previousArrow; }
    int getStripPage() const { return stripPage; }
    int getChosenCake() const { return chosenCake; }
    int getChosenTier() const { return chosenTier; }
    int getChosenClipart() const { return chosenClipart; }
    int getChosenToy() const { return chosenToy; }

protected:
    bool onTouchBegan(eng::Touch* touch, eng::Event*) override;
    // No tool works here, so a touch end has no sound to stop.
    void onTouchEnded(eng::Touch*, eng::Event*) override {}

private:
    void buildStrip();
    void buildParts();
    void buildArrows();
    // Shows part `p` with a new picture on the same sprite.
    void showPart(Part p, const std::string& picture);
    void chooseCake(int n);
    void chooseTier(int n);

    eng::LayerColor* strip = nullptr;
    int stripPage = 0;
    eng::MenuItemImage* nextArrow = nullptr;
    eng::MenuItemImage* previousArrow = nullptr;
    std::array<std::vector<eng::Sprite*>, 5> choices_;  // by page
    std::array<eng::Sprite*, PartCount> parts_{};
    int chosenCake = 0, chosenTier = 0, chosenClipart = 0, chosenToy = 0;
    frame::IdleInvite idleInvite;
};
