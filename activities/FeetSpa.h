#pragma once
// Level 6: her foot is washed and her toenails are done: soap, shower, towel, nail-polish
// remover, nail cutter and the foot tub, then five polish colours to paint with as often as she
// likes. There is no completion view: she leaves by the back key or the settings panel.
#include "frame/ActivityLayer.h"
#include "frame/PaintLayer.h"

#include <array>

class FeetSpa : public ActivityLayer {
public:
    static eng::RefPtr<eng::Scene> createScene() { return sceneHolding(create()); }
    static eng::RefPtr<FeetSpa> create() { return eng::createWith<FeetSpa>(); }
    bool init() override;
    const char* typeName() const override { return "FeetSpa"; }

    void Create_Character();
    void Create_MainToolPanel();
    // Snapshot of the old look into the paint layer, with the new look laid beneath it.
    void setMask();

    static constexpr int kBubbles = 41, kPolishSpots = 61, kNails = 5;

    // For tests: bubble i, drop i, polish spot i and nail i are index i - 1.
    const std::vector<eng::Sprite*>& getBubbles() const { return bubbles_; }
    const std::vector<eng::Sprite*>& getDrops() const { return drops_; }
    const std::vector<eng::Sprite*>& getPolishSpots() const { return polishSpots_; }
    const std::vector<eng::Sprite*>& getLongNails() const { return longNails_; }
    const std::vector<eng::Sprite*>& getDirtyNails() const { return dirtyNails_; }
    eng::Sprite* getHitMarker() const { return marker; }
    eng::Sprite* getDirt() const { return dirt; }
    eng::Sprite* getNailOverlay() const { return nailOverlay; }
    eng::Sprite* getWater(int n) const { return n == 1 ? water1 : water2; }
    eng::Sprite* getTubBackground() const { return tubBg; }
    eng::Sprite* getFallingDrop() const { return fallingDrop; }
    eng::Sprite* getTool(int n) const { return n >= 1 && n <= 11 ? tool_[static_cast<size_t>(n)] : nullptr; }
    const PaintLayer& getPaintLayer() const { return paint; }
    int getLatherCounter() const { return latherCounter; }
    int getRubCounter() const { return rubCounter; }
    int getCutCounter() const { return cutCounter; }
    bool isPolishStarted() const { return polishStarted; }

protected:
    void onTouchMoved(eng::Touch* touch, eng::Event*) override;
    void onToolPicked(int tag) override;
    std::vector<const eng::Node*> hiddenPlacesLeft(int tool) const override;

private:
    void lather(eng::Vec2 at);
    void rinse(eng::Vec2 at);
    void dry(eng::Vec2 at);
    void removePolish(eng::Vec2 from, eng::Vec2 at);
    void cutNails(eng::Vec2 at);
    void pour(eng::Vec2 at);
    void paintNails(eng::Vec2 from, eng::Vec2 at);
    void pickColour(int tag);
    bool markerOnANail() const;
    // What the paint layer's snapshot takes for a colour or for the remover (with the buttons).
    std::vector<eng::Node*> oldLook(bool colour) const;
    // The paint layer paints a colour's old look ahead, while the colours wait for a pick.
    void prepareNextColour();

    eng::LayerColor* container = nullptr;
    eng::Sprite* tubBg = nullptr;
    eng::Sprite* leg = nullptr;
    eng::Sprite* dirt = nullptr;
    eng::Sprite* nailOverlay = nullptr;
    eng::Sprite* water1 = nullptr;
    eng::Sprite* water2 = nullptr;
    eng::Sprite* marker = nullptr;
    eng::Sprite* fallingDrop = nullptr;
    std::vector<eng::Sprite*> longNails_, dirtyNails_, bubbles_, drops_, polishSpots_;
    std::array<eng::Sprite*, 12> tool_{};  // by tool number 1..11
    PaintLayer paint;
    int latherCounter = 0, rubCounter = 0, cutCounter = 0;
    bool dirtFading = false;
    bool polishStarted = false;
    bool removerMasked = false;  // the remover's snapshot is taken, once
    std::vector<float> polishLeft_;  // how much of the old look is left at each polish spot
};
