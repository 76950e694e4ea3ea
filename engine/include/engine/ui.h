#pragma once
// Push buttons, and scroll and list views that take every touch beginning inside them.
// A button inside a scrolling view hands the touch to the view as soon as the finger drags:
// the button then reports "cancelled" and the view scrolls; a tap still reaches the button.
// What a view clips away cannot be touched either.
#include <engine/events.h>
#include <engine/sprite.h>

#include <functional>
#include <string>
#include <vector>

namespace eng::ui {

class ScrollView;

// Whether a screen point lies inside every scroll or list view above `node`: content scrolled
// out of a view is not drawn, so it takes no touch.
bool insideEnclosingViews(const Node* node, Vec2 world);

class Button : public Sprite {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using Listener = std::function<void(Ref* sender, TouchEventType)>;

    static RefPtr<Button> create(const std::string& normal, const std::string& pressed = "",
                                 const std::string& disabled = "") {
        return createWith<Button>(normal, pressed, disabled);
    }
    using Sprite::init;  // what a sprite may be made from, beside the button's own three pictures
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);
    const char* typeName() const override { return "Button"; }
    std::optional<bool> enabledState() const override { return enabled_; }

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled = "");
    void addTouchEventListener(Listener l) { listener_ = std::move(l); }
    // For a button in a scrolling view: a drag that begins on it and sets off mostly across the
    // view (not along it) does not scroll; once the finger leaves the view across its long side,
    // `l` is told, once per touch (it may hand the touch on). Released on the button, it is a tap.
    using DragOutListener = std::function<void(Button* sender, Touch* touch)>;
    void setDragOutListener(DragOutListener l) { dragOut_ = std::move(l); }
    // A disabled button shows its disabled picture (the normal one if it has none) and takes no touch.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    // Only the look: a button that is not bright shows its disabled picture but still works.
    void setBright(bool on);
    bool isBright() const { return bright_; }
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool on);
    bool isHighlighted() const { return pressed_; }
    // Whether a screen point lies on the picture (through every transform) and is not clipped away.
    bool hits(Vec2 world) const;

    void onEnter() override;

private:
    void showPicture();
    void report(TouchEventType type);
    ScrollView* scrollingAncestor() const;
    // Decides at the drag threshold between carrying across and scrolling; true once the carried
    // finger has left the view and the drag-out listener was told.
    bool carries(ScrollView* view, Touch* t);

    std::string normal_, pressedFile_, disabled_;
    Listener listener_;
    bool enabled_ = true, bright_ = true, touchEnabled_ = true, pressed_ = false;
    bool handedOver_ = false;  // the drag became a scroll
    DragOutListener dragOut_;
    bool carrying_ = false;    // the drag goes across the view, towards leaving it
    bool draggedOut_ = false;  // the drag-out listener was told
    RefPtr<EventListenerTouchOneByOne> touch_;
};

class ScrollView : public Node {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    // A drag longer than this (design units) scrolls instead of pressing.
    static constexpr float kDragThreshold = 10;
    // How long an over-scrolled view takes to come back after release.
    static constexpr float kBounceSeconds = 0.3f;

    static RefPtr<ScrollView> create() { return createWith<ScrollView>(); }
    bool init() override;
    const char* typeName() const override { return "ScrollView"; }
    void onEnter() override;

    void setDirection(Direction d);
    Direction getDirection() const { return direction_; }
    // With bounce the content can be dragged past its ends and springs back on release;
    // without, it stops at them.
    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setScrollBarEnabled(bool) {}  // no bar is drawn
    // The view rectangle. The content keeps its distance from the view's top.
    void setContentSize(Size s) override;
    // The content; never smaller than the view. It keeps its distance from the view's top.
    void setInnerContainerSize(Size s);
    Size getInnerContainerSize() const;
    Node* getInnerContainer() const { return inner_.get(); }
    // The content's lower-left corner in the view: 0 at the left and bottom ends, negative
    // when scrolled towards the right or the top.
    Vec2 getInnerContainerPosition() const;
    void setInnerContainerPosition(Vec2 p);

    // At once.
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0: top, 100: bottom.
    void jumpToPercentVertical(float percent);
    // 0: left, 100: right.
    void jumpToPercentHorizontal(float percent);
    // The same, moving over `seconds`; attenuated slows down towards the end.
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    // Whether a finger is dragging the content.
    bool isScrolling() const { return dragging_; }
    // Whether the content is moving by itself (bouncing back or scrolling to a place).
    bool isAutoScrolling() const { return animSeconds_ > 0; }
    // A finger came down on the content (on a gap or on a button in it): it stops where it is.
    void catchContent() { stopMoving(); }

    void visit(Renderer& r, const Affine& parentWorld, uint8_t parentOpacity) override;

    // A child button hands over a touch it had claimed: the view follows it from now on.
    void takeOverDrag(Touch* touch);
    void dragTo(Touch* touch);
    void releaseDrag();
    // Whether a touch that began at `start` and is now at `now` is a drag for this view.
    bool isDrag(Vec2 start, Vec2 now) const;

protected:
    // Keeps the content within its limits (within a rubber band past them while bouncing).
    Vec2 limits(Vec2 p, bool rubber) const;
    // Resizes the content, keeping its distance from the view's top, within the limits.
    void resizeInner(Size inner, float viewHeightBefore);
    virtual void contentChanged() {}
    RefPtr<Node> inner_;
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false, touchEnabled_ = true, dragging_ = false;
    Vec2 lastTouch_;

private:
    void moveTo(Vec2 to, float seconds, bool attenuated);
    void stopMoving();
    void step(float dt);
    Vec2 topLeftEnd() const;
    RefPtr<EventListenerTouchOneByOne> touch_;
    Vec2 animFrom_, animTo_;
    float animTime_ = 0, animSeconds_ = 0;
    bool animEased_ = true;
};

class ListView : public ScrollView {
public:
    static RefPtr<ListView> create() { return createWith<ListView>(); }
    bool init() override;
    const char* typeName() const override { return "ListView"; }

    void pushBackCustomItem(Node* item);
    void insertCustomItem(Node* item, size_t index);
    void removeItem(size_t index);
    void removeAllItems();
    Node* getItem(size_t index) const { return index < items_.size() ? items_[index].get() : nullptr; }
    const std::vector<RefPtr<Node>>& getItems() const { return items_; }
    void setItemsMargin(float m);
    float getItemsMargin() const { return margin_; }
    // Lays the items out again: the first touches the leading edge (left, or top), the margin
    // lies only between items, each is centred on the other axis. Runs by itself whenever the
    // items, the margin, the direction or the view size change; call it after resizing an item.
    void refreshView();

protected:
    void contentChanged() override { refreshView(); }

private:
    std::vector<RefPtr<Node>> items_;
    float margin_ = 0;
};

}  // namespace eng::ui
