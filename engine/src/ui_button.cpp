#include <engine/director.h>
#include <engine/ui.h>

#include <algorithm>
#include <cmath>

namespace eng::ui {

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    if (!Sprite::init(normal)) return false;
    normal_ = normal;
    pressedFile_ = pressed.empty() ? normal : pressed;
    disabled_ = disabled;
    touch_ = EventListenerTouchOneByOne::create();
    touch_->setSwallowTouches(true);
    touch_->onTouchBegan = [this](Touch* t, Event*) {
        if (!enabled_ || !touchEnabled_ || !isShown() || !hits(t->getLocation())) return false;
        pressed_ = true;
        handedOver_ = carrying_ = draggedOut_ = false;
        if (ScrollView* view = scrollingAncestor()) view->catchContent();  // held still under the finger
        showPicture();
        report(TouchEventType::BEGAN);
        return true;
    };
    touch_->onTouchMoved = [this](Touch* t, Event*) {
        ScrollView* view = scrollingAncestor();
        if (handedOver_) {
            if (view) view->dragTo(t);
            return;
        }
        if (view && carries(view, t)) return;
        if (view && !carrying_ && view->isDrag(t->getStartLocation(), t->getLocation())) {
            // The finger drags: the view scrolls and this press is off.
            handedOver_ = true;
            pressed_ = false;
            showPicture();
            report(TouchEventType::CANCELED);
            view->takeOverDrag(t);
            return;
        }
        bool inside = hits(t->getLocation());
        if (inside != pressed_) {
            pressed_ = inside;
            showPicture();
        }
        report(TouchEventType::MOVED);
    };
    touch_->onTouchEnded = [this](Touch* t, Event*) {
        if (handedOver_) {
            handedOver_ = false;
            if (ScrollView* view = scrollingAncestor()) view->releaseDrag();
            return;
        }
        pressed_ = false;
        showPicture();
        report(enabled_ && hits(t->getLocation()) ? TouchEventType::ENDED : TouchEventType::CANCELED);
    };
    touch_->onTouchCancelled = [this](Touch*, Event*) {
        bool wasHandedOver = handedOver_;
        handedOver_ = false;
        pressed_ = false;
        showPicture();
        if (wasHandedOver) {
            if (ScrollView* view = scrollingAncestor()) view->releaseDrag();
            return;
        }
        report(TouchEventType::CANCELED);
    };
    return true;
}

void Button::onEnter() {
    Sprite::onEnter();
    // Registered on entering, so a button built before its scene still listens.
    auto& d = Director::getInstance().getEventDispatcher();
    d.removeEventListener(touch_.get());
    d.addEventListenerWithSceneGraphPriority(touch_.get(), this);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    normal_ = normal;
    pressedFile_ = pressed.empty() ? normal : pressed;
    disabled_ = disabled;
    showPicture();
}

void Button::setEnabled(bool on) {
    enabled_ = on;
    if (!on) pressed_ = false;
    showPicture();
}

void Button::setBright(bool on) {
    bright_ = on;
    showPicture();
}

void Button::setSwallowTouches(bool on) { touch_->setSwallowTouches(on); }

void Button::showPicture() {
    bool dim = !enabled_ || !bright_;
    const std::string& file = dim && !disabled_.empty() ? disabled_ : pressed_ ? pressedFile_ : normal_;
    const std::string* now = pictureFile();
    if (!now || *now != file) setTexture(file);
}

bool Button::hits(Vec2 world) const {
    Vec2 p = convertToNodeSpace(world);
    Size s = getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height && insideEnclosingViews(this, world);
}

void Button::report(TouchEventType type) {
    if (!listener_) return;
    RefPtr<Button> keep(this);  // the handler may change the scene
    Listener l = listener_;
    l(this, type);
}

bool Button::carries(ScrollView* view, Touch* t) {
    using Direction = ScrollView::Direction;
    const Direction dir = view->getDirection();
    if (!dragOut_ || draggedOut_ || (dir != Direction::HORIZONTAL && dir != Direction::VERTICAL)) return false;
    const Vec2 d = t->getLocation() - t->getStartLocation();
    const float along = std::fabs(dir == Direction::HORIZONTAL ? d.x : d.y);
    const float across = std::fabs(dir == Direction::HORIZONTAL ? d.y : d.x);
    if (!carrying_) {
        // Decided once, at the drag threshold, by the way the finger set off.
        if (std::max(along, across) <= ScrollView::kDragThreshold || across <= along) return false;
        carrying_ = true;
    }
    const Rect box = view->getWorldBoundingBox();
    const Vec2 at = t->getLocation();
    const bool out = dir == Direction::HORIZONTAL ? at.y < box.minY() || at.y > box.maxY()
                                                   : at.x < box.minX() || at.x > box.maxX();
    if (!out || !enabled_) return false;
    draggedOut_ = true;
    RefPtr<Button> keep(this);  // the listener may hand the touch on or change the scene
    DragOutListener l = dragOut_;
    l(this, t);
    return true;
}

ScrollView* Button::scrollingAncestor() const {
    for (Node* p = getParent(); p; p = p->getParent())
        if (auto* view = dynamic_cast<ScrollView*>(p))
            return view->getDirection() == ScrollView::Direction::NONE || !view->isTouchEnabled() ? nullptr : view;
    return nullptr;
}

}  // namespace eng::ui
