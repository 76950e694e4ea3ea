/*
 * Turns single touches into presses on picture buttons. A touch that begins on an enabled, shown
 * item is claimed and the item tracked; moving off and on again switches its picture, and a
 * release on it activates it. The picture follows from the stored file names and the enabled and
 * selected flags, chosen again after each change. The listener is built in init and registered on
 * entering the tree, so init has to succeed first.
 */
#include <engine/director.h>
#include <engine/menu.h>
#include <engine/ui.h>

namespace eng {

bool MenuItemImage::init(const std::string& normal, const std::string& pressed, const std::string& disabled, Callback cb) {
    if (!Sprite::init(normal)) return false;
    normal_ = normal;
    // The fallback is copied here once, so a later setNormalImage leaves the pressed picture as it
    // was.
    pressed_ = pressed.empty() ? normal : pressed;
    disabled_ = disabled;
    callback_ = std::move(cb);
    return true;
}

void MenuItemImage::showPicture() {
    // Disabled comes before pressed, but a disabled item with no picture of its own falls through
    // to the other two.
    const std::string& file = !enabled_ && !disabled_.empty() ? disabled_ : selected_ ? pressed_ : normal_;
    const std::string* now = pictureFile();
    if (!now || *now != file) setTexture(file);
}

void MenuItemImage::setEnabled(bool on) {
    enabled_ = on;
    if (!on) selected_ = false;
    showPicture();
}

void MenuItemImage::setNormalImage(const std::string& file) {
    normal_ = file;
    showPicture();
}
void MenuItemImage::setSelectedImage(const std::string& file) {
    pressed_ = file;
    showPicture();
}
void MenuItemImage::setDisabledImage(const std::string& file) {
    disabled_ = file;
    showPicture();
}

void MenuItemImage::selected() {
    selected_ = true;
    showPicture();
}
void MenuItemImage::unselected() {
    selected_ = false;
    showPicture();
}

void MenuItemImage::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItemImage> keep(this);  // the callback may remove the item
    // Running a copy keeps the function alive even if callback_ is reassigned during the call.
    Callback cb = callback_;
    cb(this);
}

bool MenuItemImage::hits(Vec2 world) const {
    Vec2 p = convertToNodeSpace(world);
    Size s = getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height && ui::insideEnclosingViews(this, world);
}

bool Menu::init(std::vector<MenuItemImage*> items) {
    if (!Layer::init()) return false;
    for (auto* item : items) addChild(item);
    touch_ = EventListenerTouchOneByOne::create();
    touch_->setSwallowTouches(true);
    touch_->onTouchBegan = [this](Touch* t, Event*) {
        if (!enabled_ || !isShown()) return false;
        tracked_ = itemAt(t->getLocation());
        if (!tracked_) return false;
        tracked_->selected();
        return true;
    };
    touch_->onTouchMoved = [this](Touch* t, Event*) {
        if (!tracked_) return;
        bool on = tracked_->hits(t->getLocation());
        if (on != tracked_->isSelected()) on ? tracked_->selected() : tracked_->unselected();
    };
    touch_->onTouchEnded = [this](Touch* t, Event*) {
        // The local reference holds the item until the callback has returned.
        RefPtr<MenuItemImage> item = std::move(tracked_);
        if (!item) return;
        item->unselected();
        // All conditions are tested again, since the menu or item may have been disabled or the
        // item moved elsewhere during the touch.
        if (enabled_ && item->hits(t->getLocation()) && item->isEnabled() && item->getParent() == this) item->activate();
    };
    touch_->onTouchCancelled = [this](Touch*, Event*) {
        if (tracked_) tracked_->unselected();
        tracked_ = nullptr;
    };
    return true;
}

void Menu::onEnter() {
    Layer::onEnter();
    // Registered on entering: a menu taken out of the tree and put back keeps working.
    auto& d = Director::getInstance().getEventDispatcher();
    // Dropping the listener first keeps it from being registered twice on re-entry.
    d.removeEventListener(touch_.get());
    d.addEventListenerWithSceneGraphPriority(touch_.get(), this);
}

MenuItemImage* Menu::itemAt(Vec2 world) const {
    auto kids = sortedChildren();
    // Backwards through draw order, so the item drawn last wins where two overlap.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        // Opacity does not matter; visibility does.
        if (item && item->isEnabled() && item->isShown() && item->hits(world)) return item;
    }
    return nullptr;
}

}  // namespace eng
