#pragma once
// The demo application shown until the game's own screens exist.
#include <engine/application.h>

namespace demo {

class DemoApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace demo
