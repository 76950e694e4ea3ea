#include "demo/DemoApp.h"

#include "demo/DemoLayer.h"

#include <engine/audio.h>
#include <engine/director.h>

namespace demo {

bool DemoApp::applicationDidFinishLaunching() {
    auto& d = eng::director();
    if (!d.getOpenGLView()) d.setOpenGLView(eng::createGLView("Velvarine"));
    d.setDesignResolutionSize(768, 1024);
    d.setAnimationInterval(1.0f / 60);
    d.runWithScene(DemoLayer::scene());
    return true;
}

void DemoApp::applicationDidEnterBackground() {
    eng::director().stopAnimation();
    eng::Audio::getInstance().pauseBackgroundMusic();
}

void DemoApp::applicationWillEnterForeground() {
    eng::director().startAnimation();
    eng::Audio::getInstance().resumeBackgroundMusic();
}

}  // namespace demo
