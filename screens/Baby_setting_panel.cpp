#include "screens/Baby_setting_panel.h"

#include "bridge/AdmobHelper.h"

using namespace eng;

bool Baby_setting_panel::init() {
    return initFan({.itemsAt = {700, 150},
                    .secondPicture = "Rate-Us.png",
                    .settingsTurns = false,
                    .soundPulses = true,
                    .shareTapsAgain = true,
                    .moreMiddleScale = 1.2f});
}

void Baby_setting_panel::secondClicked(MenuItemImage* item) {
    pulse(item, 0.5f, 0.3f, 1.2f, 0.3f, 0.2f);
    AdmobHelper::rateUs();
}
