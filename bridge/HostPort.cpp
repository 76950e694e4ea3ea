#include "bridge/HostPort.h"

namespace {
std::unique_ptr<HostPort>& slot() {
    static std::unique_ptr<HostPort> port;
    return port;
}
}  // namespace

void setHostPort(std::unique_ptr<HostPort> port) { slot() = std::move(port); }
HostPort* hostPort() { return slot().get(); }
