#pragma once
// Level 5, the leg spa: a pair of legs is plucked, masked, waxed (strips laid on and pulled off),
// soaped, showered and dried, with tools from a two-page sliding tool panel, then the
// completion view.
#include "frame/SlidingPanelActivity.h"

#include <vector>

class legspa_screen_playarea : public SlidingPanelActivity {
public:
    static eng::RefPtr<eng::Scene> createScene() { return sceneHolding(create()); }
    static eng::RefPtr<legspa_screen_playarea> create() { return eng::createWith<legspa_screen_playarea>(); }
    bool init() override;
    const char* typeName() const override { return "legspa_screen_playarea"; }

    void TOOL_PANEL(float dt);
    // The plucked hair's little puff at the tweezer's tip.
    void hair_cut_particle_method(float dt);

    // The tools with a drag flag (0 idle, 1 at the finger, 2 done), and their tool-panel steps.
    enum Tool { Tweezer, MaskTool, Soap, Shower, Towel, ToolCount };
    enum Button { TweezerButton = 1, MaskButton, WaxButton, SoapButton, ShowerButton, TowelButton };
    eng::Sprite* getTool(int tool) const { return tools_[static_cast<size_t>(tool)].sprite; }
    eng::Node* getMarker(int tool) const { return tools_[static_cast<size_t>(tool)].marker; }
    int getDragFlag(int tool) const { return tools_[static_cast<size_t>(tool)].drag; }
    // The wax strips: 0 left, 1 right; in hand, on the leg, and the strip's flag
    // (0 waiting, 1 dragged, 2 placed; the right one 3 once the panel has slid on).
    eng::Sprite* getStripInHand(int side) const { return strips_[static_cast<size_t>(side)].inHand; }
    eng::Sprite* getStripOnLeg(int side) const { return strips_[static_cast<size_t>(side)].onLeg; }
    int getStripFlag(int side) const { return strips_[static_cast<size_t>(side)].flag; }
    eng::Sprite* getLegMask(int side) const { return side == 0 ? leftMask : rightMask; }
    eng::Sprite* getAfterWax(int side) const { return side == 0 ? leftAfterWax : rightAfterWax; }
    eng::Sprite* getLegHair(int side) const { return side == 0 ? leftHair : rightHair; }
    // Long hair i, bubble i and drop i are index i - 1.
    const std::vector<eng::Sprite*>& getLongHairs() const { return hairs_; }
    const std::vector<eng::Sprite*>& getBubbles() const { return bubbles_; }
    const std::vector<eng::Sprite*>& getDrops() const { return drops_; }

protected:
    bool onTouchBegan(eng::Touch* touch, eng::Event*) override;
    void onTouchMoved(eng::Touch* touch, eng::Event*) override;
    void onTouchEnded(eng::Touch* touch, eng::Event*) override;
    std::vector<const eng::Node*> placesToDo() const override;

private:
    struct InHand {
        eng::Sprite* sprite = nullptr;
        eng::Node* marker = nullptr;
        eng::Node* spray = nullptr;
        int drag = 0;
    };
    struct Strip {
        eng::Sprite* inHand = nullptr;
        eng::Sprite* onLeg = nullptr;
        eng::Vec2 place;  // where it lies on the leg
        int flag = 0;
        bool pulled = false;
    };
    void buildScene();
    // The tool is at the finger from now on.
    void takeUp(int tool);
    void pull(int side);
    void pluck(eng::Vec2 at);
    void mask(eng::Vec2 at);
    void layStrip(int side, eng::Vec2 at);
    void soap(eng::Vec2 at);
    void shower(eng::Vec2 at);
    void towel(eng::Vec2 at);
    // A step ends as soon as its last piece is done, also when that happens after the last move.
    void finishSoap();
    void finishShower();
    void finishTowel();

    InHand tools_[ToolCount];
    Strip strips_[2];
    std::vector<eng::Sprite*> hairs_, bubbles_, drops_;
    eng::Sprite* leftHair = nullptr;
    eng::Sprite* rightHair = nullptr;
    eng::Sprite* leftAfterWax = nullptr;
    eng::Sprite* rightAfterWax = nullptr;
    eng::Sprite* leftMask = nullptr;
    eng::Sprite* rightMask = nullptr;
    eng::Sprite* soapOverlay = nullptr;
    bool waxedOff = false;  // both strips pulled: the soap is on
};
