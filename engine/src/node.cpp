#include <engine/actions.h>
#include <engine/director.h>
#include <engine/node.h>
#include <engine/renderer.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}
}  // namespace

Node::Node() : arrival_(nextArrival()) {}

Node::~Node() {
    // A node dropped without ever joining the tree may still own actions, schedules or listeners.
    cleanupSelf();
    for (auto& c : children_) c->setParent(nullptr);
}

void Node::cleanupSelf() {
    auto& d = Director::getInstance();
    d.getActionManager().removeAllFromTarget(this);
    d.getScheduler().unscheduleAll(this);
    d.getEventDispatcher().removeEventListenersForTarget(this);
}

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(Node* child, int localZ) { addChild(child, localZ, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int localZ, int tag) {
    if (!child || child->parent_ || child == this) return;
    child->localZ_ = localZ;
    child->tag_ = tag;
    child->arrival_ = nextArrival();
    child->parent_ = this;
    children_.emplace_back(child);
    if (running_) child->onEnter();
}

void Node::detachChild(size_t index) {
    RefPtr<Node> child = children_[index];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    if (child->running_) child->onExit();
    child->cleanup();
    child->parent_ = nullptr;
    Director::getInstance().deferRelease(std::move(child));
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Node::removeChild(Node* child) {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return detachChild(i);
}

void Node::removeChildByTag(int tag) {
    if (Node* c = getChildByTag(tag)) removeChild(c);
}

void Node::removeAllChildren() {
    while (!children_.empty()) detachChild(children_.size() - 1);
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    localZ_ = z;
    arrival_ = nextArrival();
}

void Node::reorderChild(Node* child, int localZ) {
    if (child && child->parent_ == this) child->setLocalZOrder(localZ);
}

namespace {
// Siblings draw by z, then by arrival.
bool drawnBeforeSibling(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return a->arrivalOrder() < b->arrivalOrder();
}
}  // namespace

std::vector<Node*> Node::sortedChildren() const {
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    std::stable_sort(out.begin(), out.end(), drawnBeforeSibling);
    return out;
}

bool Node::drawnAbove(const Node* a, const Node* b) {
    if (a == b) return false;
    std::vector<const Node*> ca, cb;
    for (const Node* n = a; n; n = n->parent_) ca.push_back(n);
    for (const Node* n = b; n; n = n->parent_) cb.push_back(n);
    std::reverse(ca.begin(), ca.end());
    std::reverse(cb.begin(), cb.end());
    size_t i = 0;
    while (i < ca.size() && i < cb.size() && ca[i] == cb[i]) ++i;
    // One inside the other: a child with negative z is drawn before its parent, the rest after.
    if (i == ca.size()) return cb[i]->localZ_ < 0;
    if (i == cb.size()) return ca[i]->localZ_ >= 0;
    return drawnBeforeSibling(cb[i], ca[i]);
}

bool Node::isShown() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

Affine Node::nodeToParentTransform() const {
    Vec2 ap{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // Sprites are placed by their anchor; layers by their lower-left corner, turning about the anchor.
    Vec2 pivotInParent = ignoreAnchorForPosition_ ? position_ + ap : position_;
    float rad = -rotation_ * std::numbers::pi_v<float> / 180.0f;  // clockwise degrees
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine rs{cs * scaleX_, sn * scaleX_, -sn * scaleY_, cs * scaleY_, 0, 0};
    Affine t = Affine::translation(pivotInParent.x, pivotInParent.y) * rs * Affine::translation(-ap.x, -ap.y);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::getWorldPosition() const {
    return convertToWorldSpace({anchor_.x * contentSize_.width, anchor_.y * contentSize_.height});
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyRect({0, 0, contentSize_.width, contentSize_.height});
}

Rect Node::getWorldBoundingBox() const {
    return nodeToWorldTransform().applyRect({0, 0, contentSize_.width, contentSize_.height});
}

// --- actions ---
Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Director::getInstance().getActionManager().add(action, this);
    return action;
}
void Node::stopAllActions() { Director::getInstance().getActionManager().removeAllFromTarget(this); }
void Node::stopAction(Action* action) { Director::getInstance().getActionManager().remove(action); }
void Node::stopActionByTag(int tag) { Director::getInstance().getActionManager().removeByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return Director::getInstance().getActionManager().getByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return Director::getInstance().getActionManager().countForTarget(this); }

// --- scheduler ---
void Node::schedule(Callback cb, const std::string& name) {
    Director::getInstance().getScheduler().schedule(this, std::move(cb), 0, Scheduler::kForever, 0, name);
}
void Node::schedule(Callback cb, float interval, const std::string& name) {
    Director::getInstance().getScheduler().schedule(this, std::move(cb), interval, Scheduler::kForever, 0, name);
}
void Node::schedule(Callback cb, float interval, unsigned repeat, float delay, const std::string& name) {
    Director::getInstance().getScheduler().schedule(this, std::move(cb), interval, repeat, delay, name);
}
void Node::scheduleOnce(Callback cb, float delay, const std::string& name) {
    Director::getInstance().getScheduler().schedule(this, std::move(cb), 0, 0, delay, name);
}
void Node::unschedule(const std::string& name) { Director::getInstance().getScheduler().unschedule(this, name); }
void Node::unscheduleAllCallbacks() { Director::getInstance().getScheduler().unscheduleAll(this); }
bool Node::isScheduled(const std::string& name) const {
    return Director::getInstance().getScheduler().isScheduled(this, name);
}

// --- life ---
void Node::onEnter() {
    running_ = true;
    // Copy: a child's onEnter may add or remove siblings.
    std::vector<RefPtr<Node>> kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
    running_ = false;
    std::vector<RefPtr<Node>> kids = children_;
    for (auto& c : kids)
        if (c->running_) c->onExit();
}

void Node::cleanup() {
    cleanupSelf();
    for (auto& c : children_) c->cleanup();
}

// --- drawing ---
void Node::visit(Renderer& r, const Affine& parentWorld, uint8_t parentOpacity) {
    if (!visible_ || (leftOutOfPictures_ && r.isDrawingForKeeping())) return;
    Affine world = parentWorld * nodeToParentTransform();
    uint8_t shown = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    auto kids = sortedChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZ_ < 0; ++i) kids[i]->visit(r, world, 255);
    draw(r, world, shown);
    for (; i < kids.size(); ++i) kids[i]->visit(r, world, 255);
}

}  // namespace eng
