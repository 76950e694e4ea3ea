/*
 * Routes touches and keys to listeners attached to scene nodes, topmost node first. A touch that
 * begins is offered down the order, and the listeners that accept it are stored in claims_ under
 * the finger's id; later phases go straight to them without another search. Handlers may add or
 * remove listeners while they run, so dispatching_ counts the dispatches in progress and the
 * remove methods only mark a listener until that count is back to zero.
 */
#include <engine/events.h>
#include <engine/node.h>

#include <algorithm>
#include <unordered_map>

namespace eng {

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    // Dispatch skips listeners that are marked or have no node, so both fields are set again for
    // one that was removed earlier.
    listener->node_ = node;
    listener->removed_ = false;
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    for (auto& l : listeners_)
        if (l.get() == listener) {
            l->removed_ = true;
            l->node_ = nullptr;
        }
    purgeRemoved();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    for (auto& l : listeners_)
        if (l->node_ == node) {
            l->removed_ = true;
            l->node_ = nullptr;
        }
    purgeRemoved();
}

void EventDispatcher::purgeRemoved() {
    // A nested dispatch ends with the count still above zero, which leaves the erasing to the
    // outermost one.
    if (dispatching_ > 0) return;
    std::erase_if(listeners_, [](const RefPtr<EventListener>& l) { return l->removed_; });
}

size_t EventDispatcher::listenerCount() const {
    // Listeners marked but not yet erased are left out, so the count is right even inside a
    // handler.
    return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(), [](const RefPtr<EventListener>& l) { return !l->removed_; }));
}

void EventDispatcher::clear() {
    for (auto& l : listeners_) {
        // Marked before being dropped, because a claim copied by a running dispatch can keep a
        // listener alive and checks these fields before calling it.
        l->removed_ = true;
        l->node_ = nullptr;
    }
    listeners_.clear();
    claims_.clear();
}

// Groups the wanted listeners by node, then walks the tree once to put them in order. Listeners on
// nodes outside root's tree are left out.
std::vector<EventListener*> EventDispatcher::inDrawingOrder(Node* root, bool touch) const {
    std::unordered_multimap<const Node*, EventListener*> byNode;
    for (auto& l : listeners_) {
        if (l->removed_ || !l->node_) continue;
        bool isTouch = dynamic_cast<EventListenerTouchOneByOne*>(l.get()) != nullptr;
        // Whatever is not a touch listener counts as a keyboard one, and dispatchKey casts on that
        // basis. A new listener type would need its own test here.
        if (isTouch == touch) byNode.emplace(l->node_, l.get());
    }
    std::vector<EventListener*> order;
    if (byNode.empty() || !root) return order;
    // Same order as drawing: negative z children, the node, then the rest.
    auto visit = [&](auto&& self, Node* n) -> void {
        auto kids = n->sortedChildren();
        size_t i = 0;
        for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) self(self, kids[i]);
        auto [b, e] = byNode.equal_range(n);
        for (auto it = b; it != e; ++it) order.push_back(it->second);
        for (; i < kids.size(); ++i) self(self, kids[i]);
    };
    visit(visit, root);
    // Example: a node N with children A at z -1 and B at z 0 is drawn A, N, B, so input reaches B,
    // then N, then A.
    std::reverse(order.begin(), order.end());  // top-down
    return order;
}

void EventDispatcher::dispatchTouch(Node* root, TouchPhase phase, int id, Vec2 location) {
    if (!enabled_) return;
    ++dispatching_;
    Event event(Event::Kind::Touch);
    if (phase == TouchPhase::Began) {
        Claim claim;
        claim.touch.id_ = id;
        claim.touch.location_ = claim.touch.previous_ = claim.touch.start_ = location;
        for (EventListener* base : inDrawingOrder(root, true)) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(base);
            // Checked again at each step, since an earlier handler may have disabled or removed
            // this listener or taken its node off the running scene.
            if (l->removed_ || !l->enabled_ || !l->node_ || !l->node_->isRunning() || !l->onTouchBegan) continue;
            RefPtr<EventListenerTouchOneByOne> keep(l);
            // A listener that accepts without swallowing lets those below claim the touch as well.
            // If A accepts, B accepts and swallows, and C lies below, the claimers are A and B and
            // C is not asked.
            if (l->onTouchBegan(&claim.touch, &event)) {
                claim.claimers.push_back(keep);
                if (l->isSwallowTouches()) break;
            }
            if (event.isStopped()) break;
        }
        if (!claim.claimers.empty()) claims_[id] = std::move(claim);
        else claims_.erase(id);
    } else {
        auto it = claims_.find(id);
        if (it != claims_.end()) {
            // A move from x 10 to x 25 gives previous 10 and location 25, while the start stays
            // where the finger went down.
            it->second.touch.previous_ = it->second.touch.location_;
            it->second.touch.location_ = location;
            // Work on a copy: handlers may change scenes or cancel touches.
            Claim claim = it->second;
            // Erased before the handlers run, so one that cancels all touches does not send this
            // finger a second ending.
            if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) claims_.erase(it);
            for (auto& l : claim.claimers) {
                // enabled_ is not tested here: a listener disabled in the middle of a touch still
                // hears its moves and its end.
                if (l->removed_ || !l->node_) continue;
                auto& fn = phase == TouchPhase::Moved   ? l->onTouchMoved
                           : phase == TouchPhase::Ended ? l->onTouchEnded
                                                        : l->onTouchCancelled;
                if (fn) fn(&claim.touch, &event);
                if (event.isStopped()) break;
            }
        }
    }
    --dispatching_;
    purgeRemoved();
}

void EventDispatcher::cancelAllTouches() {
    // Taken out first, so a handler that cancels or hands over a touch finds no claims left. This
    // runs even while dispatching is disabled.
    auto claims = std::move(claims_);
    claims_.clear();
    ++dispatching_;
    Event event(Event::Kind::Touch);
    // Lets a handler tell this cancel from one caused by a handover, which leaves the flag unset.
    event.sceneGoing_ = true;
    for (auto& [id, claim] : claims)
        for (auto& l : claim.claimers)
            if (!l->removed_ && l->node_ && l->onTouchCancelled) l->onTouchCancelled(&claim.touch, &event);
    --dispatching_;
    purgeRemoved();
}

// Moves a finger that is already down to another listener: the other claimers hear a cancel, then
// the new one is offered a fresh touch. If it is null or declines, the finger has no claimer until
// it goes down again.
void EventDispatcher::handOverTouch(const Touch* touch, EventListenerTouchOneByOne* to) {
    if (!touch) return;
    auto it = claims_.find(touch->getId());
    if (it == claims_.end()) return;
    Claim old = std::move(it->second);
    claims_.erase(it);
    // Keeps the new listener alive through the cancel handlers, which may remove it.
    RefPtr<EventListenerTouchOneByOne> keep(to);
    ++dispatching_;
    Event event(Event::Kind::Touch);
    for (auto& l : old.claimers)
        if (l.get() != to && !l->removed_ && l->node_ && l->onTouchCancelled) l->onTouchCancelled(&old.touch, &event);
    Claim fresh;
    fresh.touch = old.touch;
    // The new owner sees a touch that starts here: pressed at x 10 and handed over at x 40, it
    // begins at 40 with no distance travelled.
    fresh.touch.previous_ = fresh.touch.start_ = fresh.touch.location_;
    if (to && !to->removed_ && to->enabled_ && to->node_ && to->node_->isRunning() && to->onTouchBegan &&
        to->onTouchBegan(&fresh.touch, &event)) {
        fresh.claimers.push_back(keep);
        claims_[fresh.touch.id_] = std::move(fresh);
    }
    --dispatching_;
    purgeRemoved();
}

// Keys have no claims: each press and release looks up the listeners afresh and goes to all that
// qualify until one stops the event. A release can therefore reach a listener that did not hear
// the press.
void EventDispatcher::dispatchKey(Node* root, bool pressed, KeyCode code) {
    if (!enabled_) return;
    ++dispatching_;
    Event event(Event::Kind::Keyboard);
    for (EventListener* base : inDrawingOrder(root, false)) {
        auto* l = static_cast<EventListenerKeyboard*>(base);
        if (l->removed_ || !l->enabled_ || !l->node_ || !l->node_->isRunning()) continue;
        RefPtr<EventListenerKeyboard> keep(l);
        auto& fn = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (fn) fn(code, &event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    purgeRemoved();
}

}  // namespace eng
