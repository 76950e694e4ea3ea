#pragma once
// A host for tests: records every call by method name and answers as the test says.
#include "bridge/HostPort.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class ScriptedHost : public HostPort {
public:
    // Installs a fresh scripted host as the game's port and hands it back.
    static ScriptedHost& install();

    std::vector<std::string> calls;  // every method called, lacking ones included
    std::set<std::string> lacking;   // methods this host does not have
    float scaleLevel = 1.0f;         // the getScaleLevel answer
    // What the host does when a method is called, e.g. {"keybackNativeAdDialog", host::KeybackCalled}.
    std::map<std::string, std::function<void()>> reactions;

    bool callVoid(const host_methods::Method& m) override;
    std::optional<float> callFloat(const host_methods::Method& m) override;
};
