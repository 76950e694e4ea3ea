#pragma once
// Level 9: a boy with a long beard and two nose hairs, groomed in six steps: the trimmer cuts
// the beard to stubble, scissors snip the nose hairs, the shaving brush foams the stubble, the
// razor shaves it off, the shower wets his face and the towel dries it; then the completion view.
// The trimmer, brush and razor work through the paint layer: it shows the old look on top and
// each stroke uncovers the new look beneath.
#include "frame/ActivityLayer.h"
#include "frame/PaintLayer.h"

#include <array>

class Boy_BearedView : public ActivityLayer {
public:
    static eng::RefPtr<eng::Scene> createScene() { return sceneHolding(create()); }
    static eng::RefPtr<Boy_BearedView> create() { return eng::createWith<Boy_BearedView>(); }
    bool init() override;
    const char* typeName() const override { return "Boy_BearedView"; }

    void Create_Character();
    void Create_MainToolPanel();
    // Redraws the old look of the picked step into the cleared paint layer (tools 1, 3 and 4).
    void setMask(int tag);

    int getSpotCounter() const { return spotCounter; }
    int getDropCounter() const { return dropCounter; }
    // What the tools work on, for tests: spot i and drop i are index i - 1.
    const std::vector<eng::Sprite*>& getBeardSpots() const { return spots_; }
    const std::vector<eng::Sprite*>& getDrops() const { return drops_; }
    eng::Sprite* getNoseHair(int n) const { return n == 1 || n == 2 ? noseHair_[static_cast<size_t>(n - 1)] : nullptr; }
    eng::Sprite* getHitMarker() const { return marker; }
    eng::Sprite* getStubble() const { return stubble; }
    eng::Sprite* getLongBeard() const { return longBeard; }
    eng::Sprite* getFoam() const { return foam; }
    eng::Sprite* getTool(int n) const { return n >= 1 && n <= 6 ? tool_[static_cast<size_t>(n)] : nullptr; }
    eng::RenderTexture* getPaintLayer() const { return paint.texture(); }

    static constexpr int kSpotCount = 65;
    static constexpr int kSpotsToFinish = kSpotCount - 10;
    static constexpr int kDropCount = 15;

protected:
    void onTouchMoved(eng::Touch* touch, eng::Event*) override;
    void onToolPicked(int tag) override;

private:
    void trim(eng::Vec2 at, eng::Vec2 from);
    void snip(eng::Vec2 at);
    void foamUp(eng::Vec2 at, eng::Vec2 from);
    void shave(eng::Vec2 at, eng::Vec2 from);
    void wet(eng::Vec2 at);
    void dry(eng::Vec2 at);
    // The beard spots the marker meets count for the running spot step; at 55 it ends.
    bool workBeard(const std::string& sound);
    // What the paint layer's snapshot takes for spot step `tag` (1, 3 or 4; none for others).
    std::vector<eng::Node*> oldLook(int tag) const;
    void clearPaintLayer();

    PaintLayer paint;
    eng::LayerColor* container = nullptr;
    eng::Sprite* background = nullptr;
    eng::Sprite* boy = nullptr;
    eng::Sprite* stubble = nullptr;
    eng::Sprite* longBeard = nullptr;
    eng::Sprite* foam = nullptr;
    eng::Sprite* marker = nullptr;
    std::array<eng::Sprite*, 2> noseHair_{};
    std::vector<eng::Sprite*> spots_;
    std::vector<eng::Sprite*> drops_;
    std::array<eng::Sprite*, 7> tool_{};  // by tool number 1..6
    int spotCounter = 0, dropCounter = 0;
    int maskedStep_ = 0;  // the spot step whose old look the paint layer holds, 0 for none
};
