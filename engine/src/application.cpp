/*
 * Makes the most recently constructed application reachable from anywhere, and holds the GL
 * context attributes, which need no application object to be set.
 */
#include <engine/application.h>

namespace eng {

namespace {
Application* g_app = nullptr;
GLContextAttrs g_attrs;
}  // namespace

Application::Application() { g_app = this; }
Application::~Application() {
    if (g_app == this) g_app = nullptr;
}
Application* Application::getInstance() { return g_app; }
void Application::setGLContextAttrs(const GLContextAttrs& a) { g_attrs = a; }
GLContextAttrs Application::getGLContextAttrs() { return g_attrs; }

}  // namespace eng
