#pragma once
// The main screen's settings fan in the lower left corner: rate, sound, share, more games.
// Held for three seconds, the settings button leads a grown-up to the gate and their corner
// instead, and its release then leaves the fan as it is; a tap moves the fan as always.
#include "frame/FanPanel.h"

class Baby_setting_panel : public FanPanel {
public:
    static eng::RefPtr<Baby_setting_panel> create() { return eng::createWith<Baby_setting_panel>(); }
    bool init() override;
    const char* typeName() const override { return "Baby_setting_panel"; }

protected:
    int fanDirection() const override { return 2; }  // upwards
    void secondClicked(eng::MenuItemImage* item) override;

private:
    void watchTheHold(float dt);
    float heldFor_ = 0;
    bool holdTaken_ = false;  // the hold reached the gate: its release is no tap
};
