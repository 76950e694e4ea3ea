/*
 * Decides whether an item may be used, from saved flags kept in memory. Each query first compares
 * the host's report count with the one last seen and rereads the settings only when it differs.
 * use() and the badge poll both go through isUnlocked, so a badge and its item agree.
 */
#include "frame/ItemLocks.h"

#include "app/SavedSettings.h"
#include "bridge/AdmobHelper.h"
#include "bridge/HostCallbacks.h"

#include <engine/node.h>

namespace {
constexpr int kItemsPerKind = 10;
}

void ItemLocks::addKind(int kind, Kind k) {
    refreshIfUnlockReported();
    kinds_[kind] = std::move(k);
    // Answers cached under an earlier key of this number are dropped, so the loop below reads the
    // new key.
    for (auto it = saved_.begin(); it != saved_.end();) it = it->first.first == kind ? saved_.erase(it) : std::next(it);
    for (int n = 2; n <= kItemsPerKind; n += 2) keyReads(kind, n);
}

bool ItemLocks::keyReads(int kind, int n) const {
    auto at = saved_.find({kind, n});
    if (at != saved_.end()) return at->second;
    auto it = kinds_.find(kind);
    const bool unlocked = it != kinds_.end() && it->second.key && settings::loadBool(it->second.key(n));
    // A kind without a key function counts as locked, and that answer is cached too.
    saved_[{kind, n}] = unlocked;
    return unlocked;
}

void ItemLocks::refreshIfUnlockReported() const {
    if (host::unlockReports() == readAtReport_) return;
    readAtReport_ = host::unlockReports();
    for (auto& [at, unlocked] : saved_) {
        auto it = kinds_.find(at.first);
        unlocked = it != kinds_.end() && it->second.key && settings::loadBool(it->second.key(at.second));
    }
}

bool ItemLocks::isUnlocked(int kind, int n) const {
    if (isFreeNumber(n)) return true;
    if (!kinds_.count(kind)) return false;
    refreshIfUnlockReported();
    return keyReads(kind, n);
}

bool ItemLocks::use(int kind, int n) {
    auto it = kinds_.find(kind);
    // Stored for free and locked items alike, before the lock is checked.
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
        // Once set, cleared short-circuits the lookup on later frames.
        if (!b.cleared) b.cleared = isUnlocked(at.first, at.second);
        if (!b.cleared) continue;
        b.node->setVisible(false);
        b.node->setPosition(away_);
    }
}
