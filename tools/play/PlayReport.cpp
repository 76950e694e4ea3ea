#include "play/PlayReport.h"

#include <engine/json.h>
#include <platform/runner.h>

#include <algorithm>

namespace child_play {

namespace {
// "a:1,b:2" of the entries whose value is not 0, or "none".
template <class Map, class Get>
std::string pairs(const Map& m, Get get) {
    std::string out;
    for (const auto& [key, v] : m) {
        long n = get(v);
        if (n == 0) continue;
        if (!out.empty()) out += ",";
        out += key + ":" + std::to_string(n);
    }
    return out.empty() ? "none" : out;
}

std::string noSpaces(std::string s) {
    std::replace(s.begin(), s.end(), ' ', '-');
    return s;
}
}  // namespace

void PlayReport::entered(const std::string& activity) {
    auto& a = activities_[activity];
    ++a.entered;
    a.eventsThisStep = 0;
}

void PlayReport::played(const std::string& activity) {
    auto& a = activities_[activity];
    ++a.events;
    ++a.eventsThisStep;
}

void PlayReport::stepEnded(Activity& a, const std::string& step) {
    if (step.empty()) return;  // free play has no steps
    a.stepEvents.push_back({step, a.eventsThisStep});
    a.eventsThisStep = 0;
}

void PlayReport::stepFinished(const std::string& activity, const std::string& step) {
    auto& a = activities_[activity];
    ++a.steps;
    stepEnded(a, step);
}

void PlayReport::completionReached(const std::string& activity, const std::string& step) {
    auto& a = activities_[activity];
    ++a.completions;
    stepEnded(a, step);
}

void PlayReport::stalled(const std::string& activity, long events) {
    auto& a = activities_[activity];
    a.longestStall = std::max(a.longestStall, events);
}

void PlayReport::stuck(const std::string& activity, const std::string& step, long events) {
    stuck_.push_back({activity, step, events, events_});
}

std::string PlayReport::line() const {
    std::string out = "monkey seed=" + std::to_string(seed_) + " events=" + std::to_string(events_);
    out += " kinds=" + pairs(kinds_, [](long n) { return n; });
    out += " entered=" + pairs(activities_, [](const Activity& a) { return a.entered; });
    out += " played=" + pairs(activities_, [](const Activity& a) { return a.events; });
    out += " steps=" + pairs(activities_, [](const Activity& a) { return a.steps; });
    out += " completions=" + pairs(activities_, [](const Activity& a) { return a.completions; });
    out += " longest-stall=" + pairs(activities_, [](const Activity& a) { return a.longestStall; });
    std::string stuck;
    for (const auto& s : stuck_) {
        if (!stuck.empty()) stuck += ",";
        stuck += s.activity + ":" + noSpaces(s.step) + ":" + std::to_string(s.events) + "@" + std::to_string(s.atEvent);
    }
    out += " stuck=" + (stuck.empty() ? std::string("none") : stuck);
    return out;
}

std::string PlayReport::json() const {
    using eng::json::quote;
    std::string out = "{\"seed\":" + std::to_string(seed_) + ",\"events\":" + std::to_string(events_);
    out += ",\"kinds\":{";
    bool first = true;
    for (const auto& [kind, n] : kinds_) {
        out += (first ? "" : ",") + quote(kind) + ":" + std::to_string(n);
        first = false;
    }
    out += "},\"activities\":{";
    first = true;
    for (const auto& [name, a] : activities_) {
        out += (first ? "" : ",") + quote(name) + ":{\"entered\":" + std::to_string(a.entered) +
               ",\"events\":" + std::to_string(a.events) + ",\"steps\":" + std::to_string(a.steps) +
               ",\"completions\":" + std::to_string(a.completions) +
               ",\"longestStall\":" + std::to_string(a.longestStall) + ",\"stepEvents\":[";
        for (size_t i = 0; i < a.stepEvents.size(); ++i)
            out += (i ? "," : "") + std::string("{\"step\":") + quote(a.stepEvents[i].step) +
                   ",\"events\":" + std::to_string(a.stepEvents[i].events) + "}";
        out += "]}";
        first = false;
    }
    out += "},\"stuck\":[";
    first = true;
    for (const auto& s : stuck_) {
        out += (first ? "" : ",") + std::string("{\"activity\":") + quote(s.activity) + ",\"step\":" + quote(s.step) +
               ",\"events\":" + std::to_string(s.events) + ",\"atEvent\":" + std::to_string(s.atEvent) +
               ",\"seed\":" + std::to_string(seed_) + "}";
        first = false;
    }
    return out + "]}";
}

}  // namespace child_play
