#pragma once
// Push buttons, and scroll and list views that take every touch beginning inside them.
// A button inside a scrolling view hands the touch to the view as soon as the finger drags:
// the button then reports "cancelled" and the view scrolls; a tap still reaches the button.
#include <engine/sprite.h>

#include <functional>
#include <string>
#include <vector>

namespace eng::ui {

class ScrollView;

class Button : public Sprite {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using Listener = std::function<void(Ref* sender, TouchEventType)>;

    static RefPtr<Button> create(const std::string& normal, const std::string& pressed = "",
                                 const std::string& disabled = "") {
        return createWith<Button>(normal, pressed, disabled);
    }
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);
    const char* typeName() const override { return "Button"; }
    std::optional<bool> enabledState() const override { return enabled_; }

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled = "");
    void addTouchEventListener(Listener l) { listener_ = std::move(l); }
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool on);
    bool isHighlighted() const { return pressed_; }
    bool hits(Vec2 world) const;

    void onEnter() override;

private:
    void showPicture();
    void report(TouchEventType type);
    ScrollView* scrollingAncestor() const;

    std::string normal_, pressedFile_, disabled_;
    Listener listener_;
    bool enabled_ = true, touchEnabled_ = true, pressed_ = false;
    bool handedOver_ = false;  // the drag became a scroll
    RefPtr<EventListenerTouchOneByOne> touch_;
};

class ScrollView : public Node {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    // A drag longer than this (design units) scrolls instead of pressing.
    static constexpr float kDragThreshold = 10;

    static RefPtr<ScrollView> create() { return createWith<ScrollView>(); }
    bool init() override;
    const char* typeName() const override { return "ScrollView"; }

    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    void setScrollBarEnabled(bool) {}  // no bar is drawn
    // The view rectangle.
    void setContentSize(Size s) override;
    // The content; never smaller than the view.
    void setInnerContainerSize(Size s);
    Size getInnerContainerSize() const;
    Node* getInnerContainer() const { return inner_.get(); }
    Vec2 getInnerContainerPosition() const;
    void setInnerContainerPosition(Vec2 p);
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0: top, 100: bottom.
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    bool isScrolling() const { return dragging_; }

    void visit(Renderer& r, const Affine& parentWorld, uint8_t parentOpacity) override;

    // A child button hands over a touch it had claimed: the view follows it from now on.
    void takeOverDrag(Touch* touch);
    void dragTo(Touch* touch);
    void releaseDrag();
    // Whether a touch that began at `start` and is now at `now` is a drag for this view.
    bool isDrag(Vec2 start, Vec2 now) const;

protected:
    // Keeps the content within its limits (by half the overshoot while bouncing).
    Vec2 limits(Vec2 p, bool rubber) const;
    virtual void contentChanged() {}
    RefPtr<Node> inner_;
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false, touchEnabled_ = true, dragging_ = false;
    Vec2 lastTouch_;
    // Bounce back: from, to and time.
    Vec2 backFrom_, backTo_;
    float backTime_ = -1;
};

class ListView : public ScrollView {
public:
    static RefPtr<ListView> create() { return createWith<ListView>(); }
    bool init() override;
    const char* typeName() const override { return "ListView"; }

    void pushBackCustomItem(Node* item);
    const std::vector<Node*>& getItems() const { return items_; }
    void setItemsMargin(float m);
    float getItemsMargin() const { return margin_; }
    // Lays the items out again (after their size or scale changed).
    void refreshView();

protected:
    void contentChanged() override { refreshView(); }

private:
    std::vector<Node*> items_;
    float margin_ = 0;
};

}  // namespace eng::ui
