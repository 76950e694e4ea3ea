#pragma once
// Screens ask the host for the banner factor every frame until one arrives: the hosts log the
// question once per screen. A scene is told apart by its address and its arrival number, since
// a new scene may take the address of one that has gone.
#include <engine/director.h>

#include <cstdint>

class OncePerScreen {
public:
    // True the first time it is asked on the running screen.
    bool firstOnThisScreen() {
        eng::Scene* scene = eng::Director::getInstance().getCurrentScene();
        uint64_t arrival = scene ? scene->arrivalOrder() : 0;
        if (scene == scene_ && arrival == arrival_) return false;
        scene_ = scene;
        arrival_ = arrival;
        return true;
    }

private:
    const void* scene_ = nullptr;
    uint64_t arrival_ = 0;
};
