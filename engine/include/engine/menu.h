#pragma once
// Menus of picture items. A menu claims a touch only when it begins on an enabled item that is
// shown with all its ancestors, and then swallows it; the item's callback runs when that touch
// ends on the same item. While held, the item shows its pressed picture.
#include <engine/events.h>
#include <engine/scene.h>
#include <engine/sprite.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace eng {

class MenuItemImage : public Sprite {
public:
    using Callback = std::function<void(Ref* sender)>;
    static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& pressed, Callback cb) {
        return createWith<MenuItemImage>(normal, pressed, std::string(), std::move(cb));
    }
    static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& pressed,
                                        const std::string& disabled, Callback cb) {
        return createWith<MenuItemImage>(normal, pressed, disabled, std::move(cb));
    }
    using Sprite::init;  // what a sprite may be made from, beside the item's pictures and callback
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled, Callback cb);
    const char* typeName() const override { return "MenuItemImage"; }
    std::optional<bool> enabledState() const override { return enabled_; }

    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    void setNormalImage(const std::string& file);
    void setSelectedImage(const std::string& file);
    void setDisabledImage(const std::string& file);
    void setCallback(Callback cb) { callback_ = std::move(cb); }

    void selected();
    void unselected();
    void activate();
    bool isSelected() const { return selected_; }
    // Whether a screen point lies on the item's picture (through every transform) and is not
    // clipped away by a scroll view around it.
    bool hits(Vec2 world) const;

private:
    void showPicture();
    std::string normal_, pressed_, disabled_;
    Callback callback_;
    bool enabled_ = true, selected_ = false;
};

class Menu : public Layer {
public:
    static RefPtr<Menu> create(std::initializer_list<MenuItemImage*> items) {
        return createWith<Menu>(std::vector<MenuItemImage*>(items));
    }
    bool init(std::vector<MenuItemImage*> items);
    bool init() override { return init({}); }
    const char* typeName() const override { return "Menu"; }
    void onEnter() override;
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

private:
    MenuItemImage* itemAt(Vec2 world) const;
    bool enabled_ = true;
    RefPtr<EventListenerTouchOneByOne> touch_;
    RefPtr<MenuItemImage> tracked_;  // held: the item may leave the menu while the finger is down
};

}  // namespace eng
