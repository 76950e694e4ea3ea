#pragma once
// A lost GL context (a browser drops WebGL under memory pressure or when a tab sleeps) takes
// every GL object with it, and nothing in it can be read back. The host says when it is lost
// and when a context is current again; the engine then makes every object of its own anew:
// pictures go up again from their files (or the pixels the program made them from), render
// textures are made again clear and their owners asked to paint them again, and drawing goes on.
namespace eng::gl_context {

// Every GL object is gone: frames are not drawn and render textures paint nothing until
// restored(). Game time goes on.
void lost();
// A context is current again: every GL object the engine had, and any made while the context
// was lost, is deleted and forgotten, and made anew (render textures at once). Called without
// lost() first, it drops and rebuilds every object of a context that still works.
void restored();
bool isLost();

}  // namespace eng::gl_context
