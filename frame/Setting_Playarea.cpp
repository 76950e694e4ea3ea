#include "frame/Setting_Playarea.h"

#include "app/Globals.h"
#include "bridge/AdmobHelper.h"
#include "frame/ActivityBack.h"

#include <engine/actions.h>
#include <engine/director.h>

using namespace eng;

bool Setting_Playarea::init() {
    return initFan({.itemsAt = {60, 960},
                    .secondPicture = "Menu-Button.png",
                    .settingsTurns = true,
                    .soundPulses = false,
                    .shareTapsAgain = false,
                    .moreMiddleScale = 1.0f});
}

int Setting_Playarea::fanDirection() const { return setting_panel_open_mode; }

void Setting_Playarea::secondClicked(MenuItemImage* item) {
    item->runAction(Sequence::create({ScaleTo::create(0.2f, s * 0.9f), ScaleTo::create(0.2f, s)}));
    scheduleOnce([this](float dt) { goto_levelScreen(dt); }, 0.5f, "goto_levelScreen");
}

void Setting_Playarea::goto_levelScreen(float) {
    AdmobHelper::keybackNativeAdDialog();
    schedule([this](float dt) { Setting_keyBackClicked1(dt); }, "Setting_keyBackClicked1");
}

void Setting_Playarea::Setting_keyBackClicked1(float) {
    if (!Is_keyBackClicked) return;
    Is_keyBackClicked = false;
    unschedule("Setting_keyBackClicked1");
    Director::getInstance().replaceSceneWithFade(frame::activityBackScene(), 0.3f);
}
