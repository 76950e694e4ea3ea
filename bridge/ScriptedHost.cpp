/*
 * Answers host calls from the public fields a test fills in. A call is recorded first, then
 * refused if its name is in lacking; otherwise its reaction runs, inside the call, before the
 * answer is returned.
 */
#include "bridge/ScriptedHost.h"

ScriptedHost& ScriptedHost::install() {
    auto host = std::make_unique<ScriptedHost>();
    // Taken before the move empties the pointer; the port owns the host from then on, so the
    // reference is good only while this host stays installed.
    ScriptedHost& ref = *host;
    setHostPort(std::move(host));
    return ref;
}

bool ScriptedHost::callVoid(const host_methods::Method& m) {
    calls.emplace_back(m.name);
    if (lacking.count(m.name)) return false;
    if (auto it = reactions.find(m.name); it != reactions.end() && it->second) it->second();
    return true;
}

std::optional<float> ScriptedHost::callFloat(const host_methods::Method& m) {
    calls.emplace_back(m.name);
    if (lacking.count(m.name)) return std::nullopt;
    // Runs before scaleLevel is read, so a reaction can still change the answer to this very call.
    if (auto it = reactions.find(m.name); it != reactions.end() && it->second) it->second();
    return scaleLevel;
}
