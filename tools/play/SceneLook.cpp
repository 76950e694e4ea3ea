#include "play/SceneLook.h"

#include "frame/FanPanel.h"

#include <engine/menu.h>
#include <engine/particles.h>
#include <engine/sprite.h>
#include <engine/ui.h>

#include <cmath>

namespace child_play {

namespace {
constexpr float kScreenW = 768, kScreenH = 1024;

bool onScreen(eng::Vec2 p) { return p.x >= 0 && p.x <= kScreenW && p.y >= 0 && p.y <= kScreenH; }

eng::Rect clipToScreen(eng::Rect r) {
    float l = std::max(r.minX(), 0.f), b = std::max(r.minY(), 0.f);
    float rr = std::min(r.maxX(), kScreenW), t = std::min(r.maxY(), kScreenH);
    return {l, b, std::max(rr - l, 0.f), std::max(t - b, 0.f)};
}

void mix(uint64_t& h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

uint64_t text(const std::string& s) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}
}  // namespace

SceneLook Looker::look(eng::Scene* scene) {
    SceneLook out;
    if (!scene) return out;
    const auto& kids = scene->getChildren();
    out.screen = kids.empty() ? scene->typeName() : kids.front()->typeName();
    std::unordered_map<const eng::Node*, Pose> now;
    uint64_t h = text(out.screen);

    // inList: below a list or scroll view; inPanel: below the settings panel.
    auto walk = [&](auto&& self, eng::Node* n, bool inList, bool inPanel, bool inButton) -> void {
        if (!n->isVisible()) return;
        if (dynamic_cast<eng::ParticleSystem*>(n)) return;  // effects come and go by themselves
        const std::string* pic = n->pictureFile();
        auto enabled = n->enabledState();
        mix(h, text(n->typeName()));
        mix(h, pic ? text(*pic) : 0);
        mix(h, static_cast<uint64_t>(static_cast<int64_t>(n->getTag())));
        mix(h, enabled ? (*enabled ? 2 : 1) : 0);

        const eng::Rect box = n->getWorldBoundingBox();
        const eng::Vec2 centre{box.midX(), box.midY()};
        const float area = box.size.width * box.size.height;
        Target t{centre, area, pic ? *pic : std::string()};
        const bool scrolls = dynamic_cast<eng::ui::ScrollView*>(n) != nullptr;
        if (scrolls) {
            eng::Rect r = clipToScreen(box);
            if (r.size.width > 0 && r.size.height > 0) out.lists.push_back(r);
        }
        const bool panel = inPanel || dynamic_cast<FanPanel*>(n) != nullptr;
        if (enabled && *enabled) {
            if (onScreen(centre)) {
                if (panel) out.menu.push_back(t);
                else if (inList) out.tools.push_back(t);
                else out.items.push_back(t);
            }
        } else if (!enabled && !inButton && dynamic_cast<eng::Sprite*>(n) && onScreen(centre) && area > 0 &&
                   area < kScreenW * kScreenH / 2) {
            if (n->getTag() >= 1 && !panel) out.spots.push_back(t);
            else if (!panel) out.pictures.push_back(t);
            Pose p{n->getPositionX(), n->getPositionY(), n->getScaleX(), n->getScaleY()};
            now[n] = p;
            auto was = last_.find(n);
            if (was != last_.end() && !panel &&
                (std::fabs(was->second.x - p.x) > 0.5f || std::fabs(was->second.y - p.y) > 0.5f ||
                 std::fabs(was->second.sx - p.sx) > 0.005f || std::fabs(was->second.sy - p.sy) > 0.005f))
                out.lively.push_back(t);
        }
        const bool list = inList || scrolls;
        const bool button = inButton || enabled.has_value();
        for (const auto& child : n->getChildren()) self(self, child.get(), list, panel, button);
    };
    for (const auto& child : kids) walk(walk, child.get(), false, false, false);
    out.stateHash = h;
    last_ = std::move(now);
    return out;
}

}  // namespace child_play
