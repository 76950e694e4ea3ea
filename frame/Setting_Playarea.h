#pragma once
// The in-game settings fan in an activity's upper left corner: back to the levels, sound,
// share and more games. Its direction comes from `setting_panel_open_mode`.
#include "frame/FanPanel.h"

class Setting_Playarea : public FanPanel {
public:
    static eng::RefPtr<Setting_Playarea> create() { return eng::createWith<Setting_Playarea>(); }
    bool init() override;
    const char* typeName() const override { return "Setting_Playarea"; }

    // The way back: the host's back-key dialog, then a poll for its answer.
    void goto_levelScreen(float dt);
    void Setting_keyBackClicked1(float dt);

protected:
    int fanDirection() const override;
    void secondClicked(eng::MenuItemImage* item) override;
};
