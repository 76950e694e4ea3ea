#include <engine/director.h>
#include <engine/renderer.h>
#include <engine/ui.h>

#include <algorithm>
#include <cmath>

namespace eng::ui {

namespace {
constexpr float kBounceSeconds = 0.3f;  // well inside half a second
constexpr float kMaxOvershoot = 150;
}  // namespace

bool ScrollView::init() {
    setAnchorPoint({0, 0});
    inner_ = Node::create();
    inner_->setAnchorPoint({0, 0});
    addChild(inner_);
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Every touch that begins inside the view is the view's, on a gap or a disabled button too.
    listener->onTouchBegan = [this](Touch* t, Event*) {
        if (!touchEnabled_ || !isShown() || !getWorldBoundingBox().containsPoint(t->getLocation())) return false;
        dragging_ = false;
        backTime_ = -1;
        lastTouch_ = t->getLocation();
        return true;
    };
    listener->onTouchMoved = [this](Touch* t, Event*) {
        if (!dragging_ && !isDrag(t->getStartLocation(), t->getLocation())) return;
        if (!dragging_) takeOverDrag(t);
        else dragTo(t);
    };
    listener->onTouchEnded = [this](Touch*, Event*) { releaseDrag(); };
    listener->onTouchCancelled = [this](Touch*, Event*) { releaseDrag(); };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    schedule([this](float dt) {
        if (backTime_ < 0) return;
        backTime_ += dt;
        float t = std::min(1.0f, backTime_ / kBounceSeconds);
        float eased = 1 - (1 - t) * (1 - t) * (1 - t);
        inner_->setPosition(backFrom_ + (backTo_ - backFrom_) * eased);
        if (t >= 1) backTime_ = -1;
    }, "scroll_bounce");
    return true;
}

void ScrollView::setContentSize(Size s) {
    Node::setContentSize(s);
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(Size s) {
    Size view = getContentSize();
    inner_->setContentSize({std::max(s.width, view.width), std::max(s.height, view.height)});
    inner_->setPosition(limits(inner_->getPosition(), false));
    contentChanged();
}

Size ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }
Vec2 ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }
void ScrollView::setInnerContainerPosition(Vec2 p) { inner_->setPosition(limits(p, false)); }

void ScrollView::jumpToTop() { inner_->setPositionY(getContentSize().height - getInnerContainerSize().height); }
void ScrollView::jumpToBottom() { inner_->setPositionY(0); }
void ScrollView::jumpToLeft() { inner_->setPositionX(0); }
void ScrollView::jumpToRight() { inner_->setPositionX(getContentSize().width - getInnerContainerSize().width); }

void ScrollView::jumpToPercentVertical(float percent) {
    float range = getInnerContainerSize().height - getContentSize().height;
    inner_->setPositionY(-range + range * std::clamp(percent, 0.0f, 100.0f) / 100.0f);
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    float range = getInnerContainerSize().width - getContentSize().width;
    inner_->setPositionX(-range * std::clamp(percent, 0.0f, 100.0f) / 100.0f);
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
    dragging_ = true;
    backTime_ = -1;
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
    if (p == to) return;
    backFrom_ = p;
    backTo_ = to;
    backTime_ = 0;
}

void ScrollView::visit(Renderer& r, const Affine& parentWorld, uint8_t parentOpacity) {
    if (!isVisible()) return;
    Affine world = parentWorld * nodeToParentTransform();
    Size s = getContentSize();
    r.pushClip(world.applyRect({0, 0, s.width, s.height}));
    Node::visit(r, parentWorld, parentOpacity);
    r.popClip();
}

bool ListView::init() {
    if (!ScrollView::init()) return false;
    direction_ = Direction::VERTICAL;
    return true;
}

void ListView::pushBackCustomItem(Node* item) {
    if (!item) return;
    inner_->addChild(item);
    items_.push_back(item);
    refreshView();
}

void ListView::setItemsMargin(float m) {
    margin_ = m;
    refreshView();
}

void ListView::refreshView() {
    if (!inner_) return;
    bool horizontal = direction_ == Direction::HORIZONTAL;
    Size view = getContentSize();
    float total = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        Size c = items_[i]->getContentSize();
        total += horizontal ? c.width * std::fabs(items_[i]->getScaleX()) : c.height * std::fabs(items_[i]->getScaleY());
        if (i + 1 < items_.size()) total += margin_;
    }
    Size inner = horizontal ? Size{std::max(view.width, total), view.height} : Size{view.width, std::max(view.height, total)};
    inner_->setContentSize(inner);
    // The first item touches the leading edge; the margin lies only between items.
    float cursor = 0;
    for (Node* item : items_) {
        Size c = item->getContentSize();
        float w = c.width * std::fabs(item->getScaleX()), h = c.height * std::fabs(item->getScaleY());
        Vec2 a = item->getAnchorPoint();
        if (horizontal) {
            item->setPosition(cursor + a.x * w, inner.height / 2 + (a.y - 0.5f) * h);
            cursor += w + margin_;
        } else {
            item->setPosition(inner.width / 2 + (a.x - 0.5f) * w, inner.height - cursor - (1 - a.y) * h);
            cursor += h + margin_;
        }
    }
    if (!horizontal && inner_->getPosition() == Vec2{}) jumpToTop();
    inner_->setPosition(limits(inner_->getPosition(), false));
}

}  // namespace eng::ui
