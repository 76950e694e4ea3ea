#pragma once
// The dump of the running game as one line of JSON (see the script lines in script.h).
#include <string>

namespace platform {
std::string dumpJson();
}
