#pragma once
// The run's event log, for lines that are not about an asset: a saved setting that could not
// be written, a host callback dropped from a full queue. The platform decides where lines go;
// without a hook they go nowhere. Safe from any thread.
#include <functional>
#include <string>

namespace eng::eventlog {

void setHook(std::function<void(const std::string& line)> hook);
void write(const std::string& line);

}  // namespace eng::eventlog
