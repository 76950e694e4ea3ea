/*
 * Declares the state of the hair level and the handlers that a touch move is passed to. The
 * getters only read; progress is changed by the private tool methods. These share the spot lists,
 * the marker and a counter, so changing the tags or the end value of one step affects the steps
 * after it.
 */
#pragma once
// Level 2: six steps on her hair: lather, rinse, cream, rinse and wet, dry, towel, then the
// completion view.
#include "frame/ActivityLayer.h"

#include <array>

class HairSpa : public ActivityLayer {
public:
    static eng::RefPtr<eng::Scene> createScene() { return sceneHolding(create()); }
    static eng::RefPtr<HairSpa> create() { return eng::createWith<HairSpa>(); }
    bool init() override;
    const char* typeName() const override { return "HairSpa"; }

    void Create_Character();
    void Create_MainToolPanel();

    int getLatherCounter() const { return latherCounter; }
    int getDriedCounter() const { return driedCounter; }
    // What the tools work on, for tests: bubble i and drop i are index i - 1.
    const std::vector<eng::Sprite*>& getBubbles() const { return bubbles_; }
    const std::vector<eng::Sprite*>& getDrops() const { return drops_; }
    eng::Sprite* getHitMarker() const { return marker; }
    eng::Sprite* getHair() const { return hair; }
    eng::Sprite* getWetHair() const { return wetHair; }
    eng::Sprite* getCreamOverlay() const { return creamOverlay; }
    eng::Sprite* getDustMask() const { return dustMask; }
    // A number outside 1 to 6 gives null instead of an index outside the array.
    eng::Sprite* getTool(int n) const { return n >= 1 && n <= 6 ? tool_[static_cast<size_t>(n)] : nullptr; }

protected:
    void onTouchMoved(eng::Touch* touch, eng::Event*) override;
    std::vector<const eng::Node*> hiddenPlacesLeft(int tool) const override;

private:
    void lather(eng::Vec2 at);
    void rinse(eng::Vec2 at);
    void cream(eng::Vec2 at);
    void wet(eng::Vec2 at);
    void blowDry(eng::Vec2 at);
    void towel(eng::Vec2 at);

    eng::LayerColor* container = nullptr;
    eng::Sprite* dustMask = nullptr;
    eng::Sprite* hair = nullptr;
    eng::Sprite* wetHair = nullptr;
    eng::Sprite* creamOverlay = nullptr;
    eng::Sprite* marker = nullptr;
    // Parallel to drops_: equal indexes are the same place on her head.
    std::vector<eng::Sprite*> bubbles_;
    std::vector<eng::Sprite*> drops_;
    std::array<eng::Sprite*, 7> tool_{};  // by tool number 1..6
    // latherCounter goes from 0 to 28 in lather, back to 0 in rinse and up to 28 again in wet.
    int latherCounter = 0, driedCounter = 0;
    // Must equal the number of entries in the bubble table, since steps end on reaching it.
    static constexpr int kSpotCount = 28;
};
