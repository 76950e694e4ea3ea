#pragma once
// How the game reaches its host: call a static host method by name and JNI signature. The
// JNI port (Android, and a real JVM in tests), the desktop host and the scripted host of the
// tests implement it. Used on the main thread only.
#include "bridge/HostMethods.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class HostPort {
public:
    virtual ~HostPort() = default;
    // A method returning nothing. false when the host lacks it.
    virtual bool callVoid(const host_methods::Method& m) = 0;
    // A method returning a float. Nothing when the host lacks it or the call did not return.
    virtual std::optional<float> callFloat(const host_methods::Method& m) = 0;
    // The grown-up gate before a place of the game's own for grown-ups (`what`, logged as
    // "host WHAT" after the gate's line); `leadsTo` starts the gate's sentence. `open` runs
    // only when the gate passes. By default the gate the game draws.
    virtual void forGrownUps(const std::string& what, const std::string& leadsTo, std::function<void()> open);
};

// The port AdmobHelper uses. Without one every operation does nothing, like a host lacking
// every method.
void setHostPort(std::unique_ptr<HostPort> port);
HostPort* hostPort();

// The host's gate before `open` (the drawn gate without a host).
void forGrownUps(const std::string& what, const std::string& leadsTo, std::function<void()> open);
