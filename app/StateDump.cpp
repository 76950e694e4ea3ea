#include "app/StateDump.h"

#include "app/Globals.h"
#include "app/SavedSettings.h"

#include <engine/json.h>
#include <engine/store.h>

#include <cmath>
#include <cstdio>
#include <variant>

namespace {
std::string value(int v) { return std::to_string(v); }
std::string value(bool v) { return v ? "true" : "false"; }
std::string value(float v) {
    if (!std::isfinite(v)) return "null";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(v));
    return buf;
}
std::string value(const Baby_setting_panel* p) { return p ? "\"Baby_setting_panel\"" : "null"; }
std::string value(const Setting_Playarea* p) { return p ? "\"Setting_Playarea\"" : "null"; }
}  // namespace

std::string settingsJson() {
    std::string out = "{";
    for (const auto& [key, v] : settings::store().entries()) {
        if (out.size() > 1) out += ",";
        out += eng::json::quote(key) + ":" + std::visit([](auto x) { return value(x); }, v);
    }
    return out + "}";
}

std::string globalsJson() {
    std::string out = "{";
#define VELVARINE_DUMP_GLOBAL(type, name, initial) \
    if (out.size() > 1) out += ",";                \
    out += "\"" #name "\":" + value(name);
    VELVARINE_GLOBALS(VELVARINE_DUMP_GLOBAL)
#undef VELVARINE_DUMP_GLOBAL
    return out + "}";
}
