#pragma once
// Pieces both platforms share, not for the game.
#include <platform/run.h>

#include <string>

struct SDL_Window;

namespace platform {

bool openLog(const std::string& path);
void closeLog();
// Logs scene changes, missing assets and sounds.
void installLogHooks();
void applyCommonOptions(const Options& o);

// GL ES 2.0 context attributes from the application; call before making the window.
void setGLAttributes();

}  // namespace platform
