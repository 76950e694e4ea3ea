#include "headless/dump.h"

#include <engine/director.h>
#include <engine/json.h>
#include <platform/runner.h>

namespace platform {

namespace {
using json::number;
using eng::json::quote;

void dumpNode(eng::Node* n, const std::string& path, std::string& out, bool& first) {
    auto kids = n->sortedChildren();
    size_t i = 0;
    auto child = [&](size_t k) {
        std::string p = path.empty() ? std::to_string(k) : path + "/" + std::to_string(k);
        dumpNode(kids[k], p, out, first);
    };
    // Drawing order: children below the node, the node, the rest.
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) child(i);
    if (!path.empty()) {
        if (!first) out += ',';
        first = false;
        eng::Vec2 w = n->getWorldPosition();
        eng::Rect b = n->getWorldBoundingBox();
        const std::string* pic = n->pictureFile();
        auto enabled = n->enabledState();
        out += "{\"path\":" + quote(path);
        out += ",\"type\":" + quote(n->typeName());
        out += ",\"picture\":" + (pic ? quote(*pic) : std::string("null"));
        out += ",\"x\":" + number(w.x) + ",\"y\":" + number(w.y);
        out += ",\"lx\":" + number(n->getPositionX()) + ",\"ly\":" + number(n->getPositionY());
        out += ",\"box\":[" + number(b.minX()) + "," + number(b.minY()) + "," + number(b.maxX()) + "," +
               number(b.maxY()) + "]";
        out += ",\"scaleX\":" + number(n->getScaleX()) + ",\"scaleY\":" + number(n->getScaleY());
        out += ",\"rotation\":" + number(n->getRotation());
        out += ",\"opacity\":" + std::to_string(n->getOpacity());
        out += std::string(",\"visible\":") + (n->isVisible() ? "true" : "false");
        out += std::string(",\"shown\":") + (n->isShown() ? "true" : "false");
        out += ",\"enabled\":" + (enabled ? std::string(*enabled ? "true" : "false") : std::string("null"));
        out += ",\"tag\":" + std::to_string(n->getTag());
        out += ",\"z\":" + std::to_string(n->getLocalZOrder()) + "}";
    }
    for (; i < kids.size(); ++i) child(i);
}
}  // namespace

std::string dumpJson() {
    auto& d = eng::director();
    // During a fade the screen being faded to is the one the game is on.
    eng::Scene* scene = d.getCurrentScene();
    std::string out = "{\"scene\":" + (scene ? quote(sceneName(scene)) : std::string("null"));
    out += std::string(",\"transition\":") + (d.isInTransition() ? "true" : "false");
    out += ",\"frame\":" + std::to_string(d.getFrameCount());
    out += ",\"time\":" + number(d.getTotalTime());
    out += std::string(",\"dispatch\":") + (d.getEventDispatcher().isEnabled() ? "true" : "false");
    out += ",\"nodes\":[";
    bool first = true;
    if (scene) dumpNode(scene, "", out, first);
    out += "]";
    for (const auto& s : extensions().sections) {
        std::string v = s.value ? s.value() : std::string();
        out += "," + quote(s.key) + ":" + (v.empty() ? "null" : v);
    }
    return out + "}";
}

}  // namespace platform
