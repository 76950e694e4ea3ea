#pragma once
// The twelve activities on a scrolling background, and the way home.
#include "frame/ScreenLayer.h"

#include <engine/menu.h>
#include <engine/ui.h>

#include <array>

class LevelScreen : public ScreenLayer {
public:
    static eng::RefPtr<eng::Scene> createScene() { return sceneHolding(create()); }
    static eng::RefPtr<LevelScreen> create() { return eng::createWith<LevelScreen>(); }
    bool init() override;
    const char* typeName() const override { return "LevelScreen"; }

    // Touch handler of the twelve level buttons: acts on touch ended only.
    void SideItemUse(eng::Ref* sender, eng::ui::Button::TouchEventType type);
    void Home_clicked(eng::Ref* sender);

    eng::ui::ScrollView* getScrollView() const { return scrollView; }

private:
    eng::ui::ScrollView* scrollView = nullptr;
    std::array<eng::ui::Button*, 12> levelButtons{};
    eng::MenuItemImage* homeItem = nullptr;
};

// The scene of a level, or nothing for a number outside 1..12.
eng::RefPtr<eng::Scene> sceneForLevel(int level);
