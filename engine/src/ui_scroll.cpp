#include <engine/director.h>
#include <engine/renderer.h>
#include <engine/ui.h>

#include <algorithm>
#include <cmath>

namespace eng::ui {

namespace {
constexpr float kMaxOvershoot = 150;  // how far past its ends a bouncing view can be dragged
constexpr const char* kMoveSchedule = "scroll_move";
}  // namespace

bool insideEnclosingViews(const Node* node, Vec2 world) {
    for (const Node* p = node->getParent(); p; p = p->getParent())
        if (dynamic_cast<const ScrollView*>(p) && !p->getWorldBoundingBox().containsPoint(world)) return false;
    return true;
}

bool ScrollView::init() {
    setAnchorPoint({0, 0});
    inner_ = Node::create();
    inner_->setAnchorPoint({0, 0});
    addChild(inner_);
    touch_ = EventListenerTouchOneByOne::create();
    touch_->setSwallowTouches(true);
    // Every touch that begins inside the view is the view's, on a gap or a disabled button too.
    touch_->onTouchBegan = [this](Touch* t, Event*) {
        Vec2 at = t->getLocation();
        if (!touchEnabled_ || !isShown() || !getWorldBoundingBox().containsPoint(at) || !insideEnclosingViews(this, at))
            return false;
        dragging_ = false;
        catchContent();
        lastTouch_ = at;
        return true;
    };
    touch_->onTouchMoved = [this](Touch* t, Event*) {
        if (dragging_) dragTo(t);
        else if (isDrag(t->getStartLocation(), t->getLocation())) takeOverDrag(t);
    };
    touch_->onTouchEnded = [this](Touch*, Event*) { releaseDrag(); };
    touch_->onTouchCancelled = [this](Touch*, Event*) { releaseDrag(); };
    return true;
}

void ScrollView::onEnter() {
    Node::onEnter();
    // Registered on entering: a view taken out of the tree and put back keeps working.
    auto& d = Director::getInstance().getEventDispatcher();
    d.removeEventListener(touch_.get());
    d.addEventListenerWithSceneGraphPriority(touch_.get(), this);
    if (isAutoScrolling()) schedule([this](float dt) { step(dt); }, kMoveSchedule);
}

void ScrollView::setDirection(Direction d) {
    direction_ = d;
    inner_->setPosition(limits(inner_->getPosition(), false));
    contentChanged();
}

void ScrollView::setContentSize(Size s) {
    float before = getContentSize().height;
    Node::setContentSize(s);
    if (!inner_) return;
    Size inner = inner_->getContentSize();
    resizeInner({std::max(inner.width, s.width), std::max(inner.height, s.height)}, before);
    contentChanged();
}

void ScrollView::setInnerContainerSize(Size s) {
    Size view = getContentSize();
    resizeInner({std::max(s.width, view.width), std::max(s.height, view.height)}, view.height);
    contentChanged();
}

void ScrollView::resizeInner(Size inner, float viewHeightBefore) {
    Vec2 p = inner_->getPosition();
    float gapAbove = viewHeightBefore - (p.y + inner_->getContentSize().height);
    inner_->setContentSize(inner);
    p.y = getContentSize().height - gapAbove - inner.height;
    inner_->setPosition(limits(p, false));
}

Size ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }
Vec2 ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }
void ScrollView::setInnerContainerPosition(Vec2 p) { moveTo(p, 0, false); }

// The content position that shows its top-left corner.
Vec2 ScrollView::topLeftEnd() const {
    return {0, getContentSize().height - getInnerContainerSize().height};
}

void ScrollView::jumpToTop() { moveTo({inner_->getPositionX(), topLeftEnd().y}, 0, false); }
void ScrollView::jumpToBottom() { moveTo({inner_->getPositionX(), 0}, 0, false); }
void ScrollView::jumpToLeft() { moveTo({0, inner_->getPositionY()}, 0, false); }
void ScrollView::jumpToRight() { scrollToRight(0, false); }
void ScrollView::jumpToPercentVertical(float percent) { scrollToPercentVertical(percent, 0, false); }
void ScrollView::jumpToPercentHorizontal(float percent) { scrollToPercentHorizontal(percent, 0, false); }

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    moveTo({inner_->getPositionX(), topLeftEnd().y}, seconds, attenuated);
}
void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    moveTo({inner_->getPositionX(), 0}, seconds, attenuated);
}
void ScrollView::scrollToLeft(float seconds, bool attenuated) {
    moveTo({0, inner_->getPositionY()}, seconds, attenuated);
}
void ScrollView::scrollToRight(float seconds, bool attenuated) {
    moveTo({getContentSize().width - getInnerContainerSize().width, inner_->getPositionY()}, seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    float range = getInnerContainerSize().height - getContentSize().height;
    float y = -range + range * std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    moveTo({inner_->getPositionX(), y}, seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    float range = getInnerContainerSize().width - getContentSize().width;
    float x = -range * std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    moveTo({x, inner_->getPositionY()}, seconds, attenuated);
}

void ScrollView::moveTo(Vec2 to, float seconds, bool attenuated) {
    to = limits(to, false);
    stopMoving();
    if (seconds <= 0) {
        inner_->setPosition(to);
        return;
    }
    animFrom_ = inner_->getPosition();
    animTo_ = to;
    animTime_ = 0;
    animSeconds_ = seconds;
    animEased_ = attenuated;
    // The view's own per-frame step, so the content moves on the director's clock.
    schedule([this](float dt) { step(dt); }, kMoveSchedule);
}

void ScrollView::stopMoving() {
    if (animSeconds_ <= 0) return;
    animSeconds_ = 0;
    unschedule(kMoveSchedule);
}

void ScrollView::step(float dt) {
    animTime_ += dt;
    float t = std::min(1.0f, animTime_ / animSeconds_);
    float k = animEased_ ? 1 - (1 - t) * (1 - t) * (1 - t) : t;
    inner_->setPosition(animFrom_ + (animTo_ - animFrom_) * k);
    if (t >= 1) stopMoving();
}

bool ScrollView::isDrag(Vec2 start, Vec2 now) const {
    Vec2 d = now - start;
    switch (direction_) {
    case Direction::HORIZONTAL: return std::fabs(d.x) > kDragThreshold;
    case Direction::VERTICAL: return std::fabs(d.y) > kDragThreshold;
    case Direction::BOTH: return d.length() > kDragThreshold;
    case Direction::NONE: return false;
    }
    return false;
}

Vec2 ScrollView::limits(Vec2 p, bool rubber) const {
    Size view = getContentSize(), inner = getInnerContainerSize();
    float slack = rubber ? kMaxOvershoot : 0;
    float minX = view.width - inner.width, minY = view.height - inner.height;
    bool h = direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH;
    bool v = direction_ == Direction::VERTICAL || direction_ == Direction::BOTH;
    return {h ? std::clamp(p.x, minX - slack, slack) : std::clamp(p.x, minX, 0.0f),
            v ? std::clamp(p.y, minY - slack, slack) : std::clamp(p.y, minY, 0.0f)};
}

void ScrollView::takeOverDrag(Touch* touch) {
    stopMoving();
    dragging_ = true;
    // Counted from where the finger went down, so the threshold's distance is not lost.
    lastTouch_ = touch->getStartLocation();
    dragTo(touch);
}

void ScrollView::dragTo(Touch* touch) {
    Vec2 now = touch->getLocation();
    Vec2 delta = convertToNodeSpace(now) - convertToNodeSpace(lastTouch_);
    lastTouch_ = now;
    Vec2 p = inner_->getPosition();
    Vec2 inLimits = limits(p, false);
    // Past the ends the content follows the finger at half speed.
    float fx = bounce_ && p.x != inLimits.x ? 0.5f : 1.0f;
    float fy = bounce_ && p.y != inLimits.y ? 0.5f : 1.0f;
    inner_->setPosition(limits({p.x + delta.x * fx, p.y + delta.y * fy}, bounce_));
}

void ScrollView::releaseDrag() {
    dragging_ = false;
    Vec2 p = inner_->getPosition(), to = limits(p, false);
    if (p != to) moveTo(to, kBounceSeconds, true);
}

void ScrollView::visit(Renderer& r, const Affine& parentWorld, uint8_t parentOpacity) {
    if (!isVisible()) return;
    // parentWorld is in the current target's space (the screen, or a render texture).
    Affine world = parentWorld * nodeToParentTransform();
    Size s = getContentSize();
    r.pushClip(world.applyRect({0, 0, s.width, s.height}));
    Node::visit(r, parentWorld, parentOpacity);
    r.popClip();
}

}  // namespace eng::ui
