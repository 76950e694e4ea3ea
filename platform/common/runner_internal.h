#pragma once
// Pieces both platforms share, not for the game.
#include <platform/run.h>

#include <string>

struct SDL_Window;

namespace platform {

bool openLog(const std::string& path);
void closeLog();
// Writes out what the log holds (a run ending at once).
void flushLog();
// Logs scene changes, missing assets and sounds.
void installLogHooks();
void applyCommonOptions(const Options& o);
// Memory the process frees goes back to the system as a session goes on; first thing in a run.
void setMemoryPolicy();

// Lets go of scenes, pictures, particle pictures, the view, the sound device and the log, in
// that order; call with the GL context still current.
void releaseEngine();

// GL ES 2.0 context attributes from the application; call before making the window.
void setGLAttributes();

}  // namespace platform
