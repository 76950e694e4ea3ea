#pragma once
// How the game reaches its host: call a static host method by name and JNI signature. The
// JNI port (Android, and a real JVM in tests), the desktop host and the scripted host of the
// tests implement it. Used on the main thread only.
#include "bridge/HostMethods.h"

#include <memory>
#include <optional>

class HostPort {
public:
    virtual ~HostPort() = default;
    // A method returning nothing. false when the host lacks it.
    virtual bool callVoid(const host_methods::Method& m) = 0;
    // A method returning a float. Nothing when the host lacks it or the call did not return.
    virtual std::optional<float> callFloat(const host_methods::Method& m) = 0;
};

// The port AdmobHelper uses. Without one every operation does nothing, like a host lacking
// every method.
void setHostPort(std::unique_ptr<HostPort> port);
HostPort* hostPort();
