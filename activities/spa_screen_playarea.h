#pragma once
// Level 1, the face spa: fifteen steps on her face (soap, shower, towel; blackheads, pimples,
// eyebrows; two face masks, each washed and dried; cucumbers on the eyes, steam, towel) with
// tools from a tool panel that slides one page on after every third step, then the
// completion view.
#include "frame/SlidingPanelActivity.h"

#include <array>

class spa_screen_playarea : public SlidingPanelActivity {
public:
    static eng::RefPtr<eng::Scene> createScene() { return sceneHolding(create()); }
    static eng::RefPtr<spa_screen_playarea> create() { return eng::createWith<spa_screen_playarea>(); }
    bool init() override;
    const char* typeName() const override { return "spa_screen_playarea"; }

    void TOOL_PANEL(float dt);
    void Blackheads_Remove(float dt);
    void cucumber_finish(float dt);

    // The in-hand tools, in the order the touch handlers test them.
    enum Tool {
        Soap, Shower1, Towel1, Blackheads, PimpleRemover, Tweezer, MaskTool1, Shower2, Towel2, MaskTool2,
        Shower3, Towel3, Slice1, Slice2, Steamer, Towel4, ToolCount
    };
    eng::Sprite* getTool(int tool) const { return tools_[static_cast<size_t>(tool)].sprite; }
    eng::Node* getMarker(int tool) const { return tools_[static_cast<size_t>(tool)].marker; }
    int getDragFlag(int tool) const { return tools_[static_cast<size_t>(tool)].drag; }
    int getCucumberState() const { return cucumberState; }
    // Drop i, pimple i, eyebrow piece i (L01, L02, R01, R02) and eye cucumber i are index i - 1.
    const std::vector<eng::Sprite*>& getDrops() const { return drops_; }
    const std::vector<eng::Sprite*>& getPimples() const { return pimples_; }
    const std::vector<eng::Sprite*>& getEyebrows() const { return eyebrows_; }
    const std::vector<eng::Sprite*>& getEyeCucumbers() const { return eyeCucumbers_; }
    eng::Sprite* getFoam() const { return foam; }
    eng::Sprite* getDust() const { return dust; }
    eng::Sprite* getBlackheadPatch() const { return blackheads; }
    eng::Sprite* getMaskLayer(int n) const { return n == 1 ? mask1 : mask2; }
    eng::Sprite* getSlicePicture(int n) const { return n == 1 ? slicePicture1 : slicePicture2; }

protected:
    bool onTouchBegan(eng::Touch* touch, eng::Event*) override;
    void onTouchMoved(eng::Touch* touch, eng::Event*) override;
    void onTouchEnded(eng::Touch* touch, eng::Event*) override;
    std::vector<const eng::Node*> placesToDo() const override;

private:
    enum class Kind { Soap, Shower, Towel, Blackheads, PimpleRemover, Tweezer, Mask, Slice, Steamer };
    struct InHand {
        Kind kind;
        int step;  // its tool-panel step
        eng::Sprite* sprite = nullptr;
        eng::Node* marker = nullptr;  // the box that works, where it is not the tool's own
        eng::Node* spray = nullptr;   // the showers' spray
        int drag = 0;                 // 0 idle, 1 at the finger, 2 done (4: slice 2 after the cucumbers)
    };
    void buildScene();
    eng::Sprite* addShower(InHand& shower);
    void flyIn(int tool);
    // The tool is at the finger from now on.
    void takeUp(InHand& t);
    eng::Vec2 waitingPlace(int tool) const;

    void applyProduct(InHand& t, eng::Vec2 at);
    void shower(InHand& t, eng::Vec2 at);
    void towel(InHand& t, eng::Vec2 at);
    void removeBlackheads(InHand& t, eng::Vec2 at);
    void removePimples(InHand& t, eng::Vec2 at);
    void pluckEyebrows(InHand& t, eng::Vec2 at);
    void placeSlice(InHand& t, eng::Vec2 at);
    void steam(InHand& t, eng::Vec2 at);
    // A step ends as soon as its last piece is done, also when that happens after the last move.
    void finishShower(InHand& t);
    void finishTowel(InHand& t);
    void finishPimples(InHand& t);
    void finishSteam(InHand& t);
    // Every drop at full size, or every drop gone.
    bool dropsAll(float scale) const;

    std::array<InHand, ToolCount> tools_{};
    std::vector<eng::Sprite*> drops_, pimples_, eyebrows_, eyeCucumbers_;
    eng::Sprite* foam = nullptr;
    eng::Sprite* dust = nullptr;
    eng::Sprite* blackheads = nullptr;
    eng::Sprite* mask1 = nullptr;
    eng::Sprite* mask2 = nullptr;
    eng::Node* steamCloud = nullptr;
    eng::Sprite* overlay1 = nullptr;  // the products lifted off their buttons: soap, mask 1, mask 2
    eng::Sprite* overlay7 = nullptr;
    eng::Sprite* overlay10 = nullptr;
    eng::Sprite* slicePicture1 = nullptr;
    eng::Sprite* slicePicture2 = nullptr;
    int cucumberState = 0;  // 1 slice 1 ready, 2 handed out, 3 slice 2 ready, 4 handed out
    bool steaming = false;  // the drops under the steam have started to appear
};
