#include <engine/director.h>
#include <engine/gl_context_loss.h>
#include <engine/render_texture.h>
#include <engine/renderer.h>
#include <engine/texture.h>

#include <atomic>

namespace eng::gl_context {

namespace {
std::atomic<bool> contextLost{false};
}  // namespace

void lost() { contextLost = true; }

void restored() {
    contextLost = false;
    // Deleting names of a lost context does nothing; in a working one it frees them.
    Director::getInstance().dropRenderer();
    Renderer::releaseShared();
    RenderTexture::forgetAllGL();
    textures::forgetAllGL();
    RenderTexture::remakeAll();
}

bool isLost() { return contextLost; }

}  // namespace eng::gl_context
