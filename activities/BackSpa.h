/*
 * Declares a layer that builds its picture in init, reacts to touches and tool picks through
 * overrides, and gives read access to its sprites and counters. The private step methods share one
 * marker and the sprite lists. The plain pointers refer to nodes held by the scene graph and are
 * null until the creation methods have run.
 */
#pragma once
// Level 3: she lies face down and the back is treated in six steps: soap, shower, towel, wax
// strip, pimple remover and the hot stones, then the completion view.
#include "frame/ActivityLayer.h"

#include <array>

class BackSpa : public ActivityLayer {
public:
    static eng::RefPtr<eng::Scene> createScene() { return sceneHolding(create()); }
    static eng::RefPtr<BackSpa> create() { return eng::createWith<BackSpa>(); }
    bool init() override;
    const char* typeName() const override { return "BackSpa"; }

    void Create_Character();
    void Create_MainToolPanel();

    const std::vector<eng::Sprite*>& getLatherSpots() const { return lather_; }
    const std::vector<eng::Sprite*>& getDrops() const { return drops_; }
    const std::vector<eng::Sprite*>& getPimples() const { return pimples_; }
    const std::vector<eng::Sprite*>& getStones() const { return stones_; }
    eng::Sprite* getHitMarker() const { return marker; }
    eng::Sprite* getHairStripe() const { return hairStripe; }
    eng::Sprite* getDust() const { return dust; }
    // Valid numbers are 1 to 6; anything else, such as 0 or 7, gives null instead of reading
    // outside the array.
    eng::Sprite* getInHandTool(int n) const { return n >= 1 && n <= 6 ? tool_[static_cast<size_t>(n)] : nullptr; }
    int getSpotCounter() const { return spotCounter; }
    int getPimpleCounter() const { return pimpleCounter; }
    int getStoneCounter() const { return stoneCounter; }

protected:
    bool onTouchBegan(eng::Touch* touch, eng::Event*) override;
    void onTouchMoved(eng::Touch* touch, eng::Event*) override;
    void onToolPicked(int tag) override;
    std::vector<const eng::Node*> hiddenPlacesLeft(int tool) const override;

private:
    void lather(eng::Vec2 at);
    void rinse(eng::Vec2 at);
    void dry(eng::Vec2 at);
    void wax(eng::Vec2 at);
    void removePimples(eng::Vec2 at);
    void takeStones(eng::Vec2 at);

    eng::LayerColor* container = nullptr;
    eng::Sprite* dust = nullptr;
    eng::Sprite* hairStripe = nullptr;
    eng::Sprite* marker = nullptr;
    std::vector<eng::Sprite*> lather_;
    // Parallel to lather_: drops_[i] lies at the same place as lather_[i], so both lists must be
    // filled in the same order.
    std::vector<eng::Sprite*> drops_;
    std::vector<eng::Sprite*> pimples_;
    std::vector<eng::Sprite*> stones_;
    std::array<eng::Sprite*, 7> tool_{};  // by tool number 1..6
    // spotCounter is handed from soap to shower to towel, while the other two only rise, each
    // within its own step.
    int spotCounter = 0, pimpleCounter = 0, stoneCounter = 0;
};
