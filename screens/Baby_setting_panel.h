#pragma once
// The main screen's settings fan in the lower left corner: rate, sound, share, more games.
#include "frame/FanPanel.h"

class Baby_setting_panel : public FanPanel {
public:
    static eng::RefPtr<Baby_setting_panel> create() { return eng::createWith<Baby_setting_panel>(); }
    bool init() override;
    const char* typeName() const override { return "Baby_setting_panel"; }

protected:
    int fanDirection() const override { return 2; }  // upwards
    void secondClicked(eng::MenuItemImage* item) override;
};
