#pragma once
// Level 11: a room cleaned in three phases: four clothes carried into the laundry basket, four
// cobwebs swept off the walls with the web tool, four dirt spots scrubbed off the floor with the
// floor tool; then the completion view. A pointing hand shows which cloth to carry next.
#include "frame/ActivityLayer.h"

#include <array>

class Room_Cleaning : public ActivityLayer {
public:
    static eng::RefPtr<eng::Scene> createScene() { return sceneHolding(create()); }
    static eng::RefPtr<Room_Cleaning> create() { return eng::createWith<Room_Cleaning>(); }
    bool init() override;
    const char* typeName() const override { return "Room_Cleaning"; }

    // Every 2 s: a hand moves from the next cloth on the floor to the basket.
    void DirtyCloth_Hint(float dt);

    static constexpr int kItems = 4;  // clothes, webs and dirt spots alike

    // For tests: item i is index i - 1.
    eng::Sprite* getCloth(int i) const { return cloth_[static_cast<size_t>(i - 1)]; }
    eng::Sprite* getClothCopy(int i) const { return copy_[static_cast<size_t>(i - 1)]; }
    eng::Sprite* getClothHint(int i) const { return clothHint_[static_cast<size_t>(i - 1)]; }
    eng::Sprite* getWeb(int i) const { return web_[static_cast<size_t>(i - 1)]; }
    eng::Sprite* getDirt(int i) const { return dirt_[static_cast<size_t>(i - 1)]; }
    bool isClothOnFloor(int i) const { return present_[static_cast<size_t>(i - 1)] != 0; }
    eng::LayerColor* getBasket() const { return basket; }
    eng::Sprite* getDropZone() const { return dropZone; }
    eng::Sprite* getWebTool() const { return webTool; }
    eng::Sprite* getFloorTool() const { return floorTool; }
    eng::Sprite* getHitMarker() const { return marker; }
    int getSelectedCloth() const { return selectedCloth; }
    int getClothesCollected() const { return clothesCollected; }
    int getWebsCleared() const { return websCleared; }
    int getSpotsCleared() const { return spotsCleared; }
    bool isWebPhase() const { return webPhase; }
    bool isFloorPhase() const { return floorPhase; }

protected:
    bool onTouchBegan(eng::Touch* touch, eng::Event*) override;
    void onTouchMoved(eng::Touch* touch, eng::Event*) override;

private:
    void carryCloth(eng::Vec2 p);
    // Returns true when the web tool was under the finger: the move is then the web tool's.
    bool sweepWebs(eng::Vec2 p);
    void scrubFloor(eng::Vec2 p);
    // Lowers an item by 5 on a touching move; at below 10 it goes and counts (true).
    bool fadeAway(eng::Sprite* item);
    // A tool comes to its working place after 2 s; it goes off screen after 1 s.
    void bringIn(eng::Sprite* tool);
    void sendAway(eng::Sprite* tool);
    // The finger takes a tool: a move still carrying it in or out is stopped.
    void takeTool(eng::Sprite* tool, eng::Vec2 at);

    eng::LayerColor* basket = nullptr;
    eng::Sprite* dropZone = nullptr;
    eng::Sprite* webTool = nullptr;
    eng::Sprite* floorTool = nullptr;
    eng::Sprite* marker = nullptr;
    std::array<eng::Sprite*, kItems> web_{}, webHint_{}, dirt_{}, dirtHint_{}, cloth_{}, copy_{}, clothHint_{};
    std::array<unsigned char, kItems> present_{};
    bool dragging = false;  // set when a touch begins on a cloth or a tool; never cleared
    int selectedCloth = 0;  // 0 none, 1..4
    int clothesCollected = 0, websCleared = 0, spotsCleared = 0;
    bool webPhase = false, floorPhase = false;
};
