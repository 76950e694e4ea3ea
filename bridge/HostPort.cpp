#include "bridge/HostPort.h"

#include "bridge/GateView.h"
#include "bridge/GrownUpGate.h"

#include <engine/director.h>

namespace {
std::unique_ptr<HostPort>& slot() {
    static std::unique_ptr<HostPort> port;
    return port;
}
}  // namespace

void setHostPort(std::unique_ptr<HostPort> port) { slot() = std::move(port); }
HostPort* hostPort() { return slot().get(); }

namespace {
void drawnGate(const std::string& what, const std::string& leadsTo, std::function<void()> open) {
    static GrownUpGate gate([] { return eng::director().getTotalTime(); });
    gate.guard(what, leadsTo, gate_view::show, {}, std::move(open));
}
}  // namespace

void HostPort::forGrownUps(const std::string& what, const std::string& leadsTo, std::function<void()> open) {
    drawnGate(what, leadsTo, std::move(open));
}

void forGrownUps(const std::string& what, const std::string& leadsTo, std::function<void()> open) {
    if (HostPort* port = hostPort()) port->forGrownUps(what, leadsTo, std::move(open));
    else drawnGate(what, leadsTo, std::move(open));
}
