#include "screens/Baby_setting_panel.h"

#include "bridge/AdmobHelper.h"
#include "screens/GrownUpsCorner.h"

using namespace eng;

bool Baby_setting_panel::init() {
    const bool made = initFan({.itemsAt = {700, 150},
                    .secondPicture = "Rate-Us.png",
                    .settingsTurns = false,
                    .soundPulses = true,
                    .shareTapsAgain = true,
                    .moreMiddleScale = 1.2f});
    if (!made) return false;
    getSettingsItem()->setCallback([this](Ref* sender) {
        if (holdTaken_) {
            holdTaken_ = false;
            return;
        }
        panel_clicked(sender);
    });
    schedule([this](float dt) { watchTheHold(dt); }, "watchTheHold");
    return true;
}

void Baby_setting_panel::watchTheHold(float dt) {
    if (!getSettingsItem()->isSelected()) {
        // Lifted: a hold that ended beside the button (no release on it) leaves no tap to drop.
        heldFor_ = 0;
        holdTaken_ = false;
        return;
    }
    const bool before = heldFor_ >= grown_ups_corner::kHoldSeconds;
    heldFor_ += dt;
    if (before || heldFor_ < grown_ups_corner::kHoldSeconds) return;
    holdTaken_ = true;
    grown_ups_corner::askAndOpen();
}

void Baby_setting_panel::secondClicked(MenuItemImage* item) {
    pulse(item, 0.5f, 0.3f, 1.2f, 0.3f, 0.2f);
    AdmobHelper::rateUs();
}
