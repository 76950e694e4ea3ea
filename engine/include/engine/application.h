#pragma once
// The game's application object, driven by the platform: launch, background, foreground.
namespace eng {

struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisamples = 0;
};

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    static void setGLContextAttrs(const GLContextAttrs& a);
    static GLContextAttrs getGLContextAttrs();
};

}  // namespace eng
