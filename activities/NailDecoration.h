#pragma once
// Level 4: her fingernails are cut, filed and buffed, then decorated from three trays of ten
// items each, as long as she likes; every second item of a tray waits for a rewarded video.
// There is no completion view: she leaves by the back key or the settings panel.
#include "frame/ActivityLayer.h"
#include "frame/ItemLocks.h"

#include <array>
#include <optional>
#include <utility>

class NailDecoration : public ActivityLayer {
public:
    static eng::RefPtr<eng::Scene> createScene() { return sceneHolding(create()); }
    static eng::RefPtr<NailDecoration> create() { return eng::createWith<NailDecoration>(); }
    bool init() override;
    const char* typeName() const override { return "NailDecoration"; }

    void Create_Character();
    void Create_MainToolPanel();
    void Create_SubToolPanel();
    void Sub_Button_clicked(eng::Ref* sender, eng::ui::Button::TouchEventType type);
    // Puts item `item` of decoration tool `tool` on her nails, then celebrates.
    void Change_Texture(int tool, int item);
    // Every frame: badges of unlocked items come off.
    void Lock_Open(float dt);

    static constexpr int kNails = 5, kItems = 10, kFirstDecoration = 4, kLastDecoration = 6;

    // For tests: nail i is index i - 1.
    const std::vector<eng::Sprite*>& getTips() const { return tips_; }
    const std::vector<eng::Sprite*>& getRoughA() const { return roughA_; }
    const std::vector<eng::Sprite*>& getRoughB() const { return roughB_; }
    const std::vector<eng::ui::Button*>& getItemButtons() const { return itemButtons_; }
    eng::Node* getBadge(int tool, int item) const { return locks.badge(tool, item); }
    eng::Sprite* getNails() const { return nails; }
    eng::Sprite* getNailOverlay() const { return nailOverlay; }
    eng::Sprite* getItemPanel() const { return itemPanel; }
    eng::ui::ListView* getItemList() const { return itemList; }
    eng::Sprite* getHitMarker() const { return marker; }
    eng::Sprite* getTool(int n) const { return n >= 1 && n <= 3 ? tool_[static_cast<size_t>(n)] : nullptr; }
    int getStepCounter() const { return stepCounter; }

protected:
    void onTouchMoved(eng::Touch* touch, eng::Event*) override;
    void onToolPicked(int tag) override;

private:
    void cut(eng::Vec2 at);
    void rub(int tool, std::vector<eng::Sprite*>& pieces, eng::Vec2 toolAt, eng::Vec2 markerAt);
    void showTray(int tool);
    void publishChoice();

    eng::LayerColor* container = nullptr;
    eng::Sprite* nails = nullptr;
    eng::Sprite* nailOverlay = nullptr;
    eng::Sprite* marker = nullptr;
    eng::Sprite* itemPanel = nullptr;
    eng::ui::ListView* itemList = nullptr;
    std::vector<eng::Sprite*> tips_, roughA_, roughB_;
    std::vector<eng::ui::Button*> itemButtons_;
    std::array<eng::Sprite*, 4> tool_{};  // the care tools by number 1..3
    ItemLocks locks;
    int stepCounter = 0;
    int lastItem = 0;
    // The item a rewarded video was asked for: the host's answer unlocks it even if other items
    // are tapped or another tray is opened while the video plays.
    std::optional<std::pair<int, int>> videoAskedFor;
};
