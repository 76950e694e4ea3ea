#include "frame/ItemLocks.h"

#include "app/SavedSettings.h"
#include "bridge/AdmobHelper.h"

#include <engine/node.h>

void ItemLocks::addKind(int kind, Kind k) { kinds_[kind] = std::move(k); }

bool ItemLocks::isUnlocked(int kind, int n) const {
    if (isFreeNumber(n)) return true;
    auto it = kinds_.find(kind);
    if (it == kinds_.end() || !it->second.key) return false;
    return settings::loadBool(it->second.key(n));
}

bool ItemLocks::use(int kind, int n) {
    auto it = kinds_.find(kind);
    if (it != kinds_.end() && it->second.count) *it->second.count = n;
    if (isUnlocked(kind, n)) return true;
    if (it != kinds_.end() && it->second.requestFlag) *it->second.requestFlag = 1;
    AdmobHelper::hint_rewarded();
    return false;
}

void ItemLocks::addBadge(int kind, int n, eng::Node* badge) {
    if (badge) badges_.push_back({{kind, n}, Badge{badge}});
}

eng::Node* ItemLocks::badge(int kind, int n) const {
    for (const auto& [at, b] : badges_)
        if (at == std::pair{kind, n}) return b.node;
    return nullptr;
}

void ItemLocks::hideUnlockedBadges() {
    for (auto& [at, b] : badges_) {
        if (!b.cleared) b.cleared = isUnlocked(at.first, at.second);
        if (!b.cleared) continue;
        b.node->setVisible(false);
        b.node->setPosition(away_);
    }
}
