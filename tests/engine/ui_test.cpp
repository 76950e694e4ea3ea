// Push buttons and scrolling views with the geometry the game really has: the activities' tool
// strip wider than the screen and the level screen taller than it.
#include "ui_fixture.h"

#include <engine/menu.h>
#include <engine/ui.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace eng;
using Type = ui::Button::TouchEventType;
using Events = std::vector<std::pair<int, Type>>;

namespace {
// The listener keeps a reference to `events`, so the list must outlive the button's use. Each
// event is stored with the sender's tag, which lets several buttons share one list. An empty
// `disabled` name means there is no disabled picture.
RefPtr<ui::Button> button(Events& events, int tag, const std::string& disabled = "") {
    auto b = ui::Button::create("tool.png", "tool_on.png", disabled);
    b->setTag(tag);
    b->addTouchEventListener([&events](Ref* s, Type t) { events.emplace_back(static_cast<Node*>(s)->getTag(), t); });
    return b;
}

// The activities' tool strip: six 120-wide buttons, margin 100, in a 768 x 300 list at (0, 12).
struct ToolStrip : Ui {
    // Plain pointers: the scene keeps the list alive and the list keeps the buttons, so they are
    // valid only while those stay in place.
    ui::ListView* list = nullptr;
    std::vector<ui::Button*> buttons;
    Events events;

    void SetUp() override {
        Ui::SetUp();
        auto view = ui::ListView::create();
        view->setDirection(ui::ListView::Direction::HORIZONTAL);
        view->setContentSize({768, 300});
        view->setPosition(0, 12);
        view->setItemsMargin(100);
        scene->addChild(view, 10);
        list = view.get();
        for (int n = 1; n <= 6; ++n) {
            auto b = button(events, n);
            view->pushBackCustomItem(b);
            buttons.push_back(b.get());
        }
        // One frame lets the layout settle before a test reads positions or touches anything.
        frames();
    }
};

// The level screen: a view over the whole screen on content 2000 high, opened at its top.
struct LevelScroll : Ui {
    ui::ScrollView* view = nullptr;
    void SetUp() override {
        Ui::SetUp();
        auto v = ui::ScrollView::create();
        v->setDirection(ui::ScrollView::Direction::VERTICAL);
        v->setContentSize({768, 1024});
        v->setInnerContainerSize({768, 2000});
        scene->addChild(v);
        // The top of the content meets the top of the screen when the inner container sits at 1024
        // - 2000 = -976.
        v->jumpToTop();
        view = v.get();
        frames();
    }
    // Runs from -976 at the top of the content to 0 at its bottom, so dragging upwards raises it.
    float y() const { return view->getInnerContainerPosition().y; }
};
}  // namespace

TEST_F(ToolStrip, ItemsStartAtTheLeadingEdgeWithTheMarginBetweenAndCentred) {
    // Centres: the first is half a button in, at 60, and each next one is 120 + 100 = 220 further.
    const float expectedX[] = {60, 280, 500, 720, 940, 1160};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(buttons[i]->getPositionX(), expectedX[i]) << i;
        // The middle of the strip: 12 + 300 / 2 = 162.
        EXPECT_FLOAT_EQ(buttons[i]->getWorldPosition().y, 162) << i;
    }
    // Six buttons and five margins: 6 * 120 + 5 * 100 = 1220. There is no margin after the last
    // one.
    EXPECT_EQ(list->getInnerContainerSize(), Size(1220, 300));
}

TEST_F(ToolStrip, ATapReachesItsButtonAndNothingBelow) {
    tap(60, 162);
    EXPECT_EQ(events, (Events{{1, Type::BEGAN}, {1, Type::ENDED}}));
    EXPECT_EQ(belowTouches, 0);
}

TEST_F(ToolStrip, DisabledButtonsAndGapsAreSwallowedByTheList) {
    buttons[1]->setEnabled(false);
    struct Case {
        const char* what;
        Vec2 at;
        int belowExpected;
    };
    // Button 1 ends at x 120 and button 2 starts at 220, so 170 is between them. The strip covers
    // y 12 to 312, so y 400 lies outside and its touch falls through to the layer below.
    const Case cases[] = {{"disabled button", {280, 162}, 0}, {"gap between buttons", {170, 162}, 0},
                          {"above the strip", {170, 400}, 1}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        belowTouches = 0;
        events.clear();
        tap(c.at.x, c.at.y);
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(belowTouches, c.belowExpected);
    }
}

TEST_F(ToolStrip, ADragFromAButtonScrollsAndCancelsIt) {
    touch(TouchPhase::Began, 720, 162);
    frames();
    for (int i = 1; i <= 10; ++i) {
        touch(TouchPhase::Moved, 720 - 30.0f * i, 162);
        frames();
    }
    touch(TouchPhase::Ended, 420, 162);
    frames();
    // The button is told of the touch at once, before anyone knows whether it will be a scroll.
    // When the list takes it over, the button gets a cancel in place of an end, so the drag does
    // not count as a press.
    EXPECT_EQ(events, (Events{{4, Type::BEGAN}, {4, Type::CANCELED}}));
    // Ten moves of 30 to the left, followed one to one.
    EXPECT_NEAR(list->getInnerContainerPosition().x, -300, 0.5);
    // Button 5 came in from beyond the screen's right edge and takes a tap; button 6 is still
    // scrolled out of the view.
    EXPECT_FLOAT_EQ(buttons[4]->getWorldPosition().x, 640);
    events.clear();
    tap(640, 162);
    EXPECT_EQ(events, (Events{{5, Type::BEGAN}, {5, Type::ENDED}}));
}

// A tool can be dragged out of its button: a drag that sets off across the strip leaves it and
// the button tells so, once; a drag along the strip still scrolls; a wobble is still a tap.
TEST_F(ToolStrip, ADragAcrossTheStripLeavesItFromTheButtonAndAlongItScrolls) {
    std::vector<int> draggedOut;
    Vec2 leftAt;
    for (auto* b : buttons)
        b->setDragOutListener([&](ui::Button* s, Touch* t) {
            draggedOut.push_back(s->getTag());
            leftAt = t->getLocation();
        });
    struct Case {
        const char* what;
        Vec2 from, to;
        std::vector<int> out;
        // Checked against the inner container's x, so content moved to the left is negative.
        float scrolled;  // how far the content moved
        Events events;
    };
    // The main direction decides: (50, 338) is mostly across the strip and leaves it, (-100, 38)
    // is mostly along and scrolls. `events` leaves out the final cancel of a drag that left, which
    // is added further down.
    const Case cases[] = {
        {"up and out, drifting sideways", {280, 162}, {330, 500}, {2}, 0, {{2, Type::BEGAN}}},
        {"down and out of the bottom", {500, 162}, {480, -20}, {3}, 0, {{3, Type::BEGAN}}},
        {"along the strip", {720, 162}, {620, 200}, {}, -100, {{4, Type::BEGAN}, {4, Type::CANCELED}}},
        {"a wobble up and back", {60, 162}, {60, 162}, {}, 0, {{1, Type::BEGAN}, {1, Type::ENDED}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The third case scrolls by -100; without going back, the buttons would not be where the
        // next case touches.
        list->jumpToLeft();
        events.clear();
        draggedOut.clear();
        touch(TouchPhase::Began, c.from.x, c.from.y);
        frames();
        // Only the wobble starts and ends at one point. Its extra move to y 202 stays on the
        // button, which reaches up to 222, so it still ends as a tap.
        if (c.from == c.to) {
            touch(TouchPhase::Moved, c.from.x + 2, c.from.y + 40);
            frames();
        }
        for (int i = 1; i <= 10; ++i) {
            Vec2 at = c.from + (c.to - c.from) * (float(i) / 10);
            touch(TouchPhase::Moved, at.x, at.y);
            frames();
        }
        touch(TouchPhase::Ended, c.to.x, c.to.y);
        frames();
        EXPECT_EQ(draggedOut, c.out);
        if (!c.out.empty()) {
            // The button's own top edge is at 222. The report has to wait until the finger is past
            // the strip's edges at 12 or 312.
            EXPECT_TRUE(leftAt.y > 312 || leftAt.y < 12) << "told when it left, not before";
        }
        // The number of moves depends on how the drag is cut into steps, so only the beginning and
        // the outcome are compared.
        std::erase_if(events, [](const std::pair<int, Type>& e) { return e.second == Type::MOVED; });
        EXPECT_NEAR(list->getInnerContainerPosition().x, c.scrolled, 0.5);
        // Nobody took the touch over: the press ends as a press that left its button.
        if (!c.out.empty()) {
            Events expected = c.events;
            expected.emplace_back(c.out[0], Type::CANCELED);
            EXPECT_EQ(events, expected);
        } else {
            EXPECT_EQ(events, c.events);
        }
    }
    // A disabled button takes no touch at all, so nothing leaves with it.
    buttons[1]->setEnabled(false);
    draggedOut.clear();
    // The same path as the first case, now starting on a disabled button.
    drag({280, 162}, {280, 500});
    EXPECT_TRUE(draggedOut.empty());
}

TEST_F(ToolStrip, AnOverScrolledListBouncesBackWithinHalfASecond) {
    list->setBounceEnabled(true);
    // Starts in the gap between two buttons, so the list handles the touch without a button
    // involved.
    touch(TouchPhase::Began, 170, 162);
    frames();
    for (int i = 1; i <= 10; ++i) {
        touch(TouchPhase::Moved, 170 + 20.0f * i, 162);
        frames();
    }
    EXPECT_GT(list->getInnerContainerPosition().x, 0);
    touch(TouchPhase::Ended, 370, 162);
    // 30 frames are the half second the list has for coming back exactly to its edge.
    frames(30);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 0);

    // Past the far end too, dragged from a button.
    drag({720, 162}, {20, 162}, 20);
    // The far end is at 768 - 1220 = -452, and a pull of 700 from 0 goes beyond it.
    EXPECT_LT(list->getInnerContainerPosition().x, 768 - 1220);
    frames(30);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 768 - 1220);

    list->setBounceEnabled(false);
    touch(TouchPhase::Began, 170, 162);
    frames();
    // A single move of 530 that would carry the content well past its start; without bounce it
    // does not leave 0 at all.
    touch(TouchPhase::Moved, 700, 162);
    frames();
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 0);  // clamped without bounce
    touch(TouchPhase::Ended, 700, 162);
    frames();
}

TEST_F(ToolStrip, AButtonShowsItsPicturesAndSlidingAlongTheStripDoesNotPressIt) {
    auto* b = buttons[0];
    touch(TouchPhase::Began, 60, 162);
    frames();
    // The button covers y 102 to 222. The pressed picture follows whether the finger is on it now,
    // not just whether a touch is held.
    EXPECT_EQ(*b->pictureFile(), "tool_on.png");
    touch(TouchPhase::Moved, 60, 400);  // off it, across the strip: no scroll, just not pressed
    frames();
    EXPECT_EQ(*b->pictureFile(), "tool.png");
    touch(TouchPhase::Moved, 65, 170);  // back on
    frames();
    EXPECT_EQ(*b->pictureFile(), "tool_on.png");
    touch(TouchPhase::Ended, 65, 170);
    frames();
    // The list did not take this touch over, so both moves are reported and coming back before the
    // release still makes it a press.
    EXPECT_EQ(events, (Events{{1, Type::BEGAN}, {1, Type::MOVED}, {1, Type::MOVED}, {1, Type::ENDED}}));
    EXPECT_EQ(*b->pictureFile(), "tool.png");
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 0);

    // Disabled: the disabled picture if it has one, else the normal one.
    b->setEnabled(false);
    EXPECT_EQ(*b->pictureFile(), "tool.png");
    // Loading while disabled changes the shown picture at once, with no need to switch the button
    // off and on.
    b->loadTextures("tool.png", "tool_on.png", "tool_off.png");
    EXPECT_EQ(*b->pictureFile(), "tool_off.png");
    EXPECT_EQ(b->enabledState(), std::optional<bool>(false));
    b->setEnabled(true);
    EXPECT_EQ(*b->pictureFile(), "tool.png");
}

TEST_F(ToolStrip, ItemsFollowChangesOfDirectionMarginAndMembership) {
    // Real items of mixed sizes and anchors, checked by their boxes in the list.
    auto check = [&](const char* what) {
        // Boxes are used instead of positions because they already include scale, rotation and
        // anchor, so one set of rules fits all items in both directions.
        SCOPED_TRACE(what);
        bool horizontal = list->getDirection() == ui::ScrollView::Direction::HORIZONTAL;
        Size inner = list->getInnerContainerSize(), view = list->getContentSize();
        float total = 0;
        const auto& items = list->getItems();
        for (size_t i = 0; i < items.size(); ++i) {
            Rect b = items[i]->getBoundingBox();
            total += horizontal ? b.size.width : b.size.height;
            // Across, the first item starts at x 0. Down, it starts at the top of the inner
            // container, which is its full height because y points up, and the items follow
            // downwards.
            if (i == 0) EXPECT_NEAR(horizontal ? b.minX() : b.maxY(), horizontal ? 0 : inner.height, 1e-3) << "leading edge";
            else {
                Rect a = items[i - 1]->getBoundingBox();
                EXPECT_NEAR(horizontal ? b.minX() - a.maxX() : a.minY() - b.maxY(), list->getItemsMargin(), 1e-3) << i;
            }
            EXPECT_NEAR(horizontal ? b.midY() : b.midX(), horizontal ? inner.height / 2 : inner.width / 2, 1e-3) << i;
        }
        total += list->getItemsMargin() * float(items.size() - 1);
        // The content is as long as items and margins together, but not shorter than the view
        // itself.
        EXPECT_NEAR(horizontal ? inner.width : inner.height, std::max(total, horizontal ? view.width : view.height), 1e-3);
    };
    // Each change upsets a layout that simply assumes centred 120-wide items: this one is now 180
    // wide, the next is anchored at its corner, one is turned and one is mirrored. Together they
    // are 5 * 120 + 180 + 5 * 100 = 1280 long.
    buttons[1]->setScale(1.5f);
    buttons[2]->setAnchorPoint({0, 0});
    buttons[3]->setRotation(90);
    buttons[4]->setScaleX(-1);
    // Changes made on the items themselves are followed by an explicit refresh; a new direction or
    // margin is checked below without one.
    list->refreshView();
    check("horizontal");
    list->setDirection(ui::ScrollView::Direction::VERTICAL);
    check("vertical");
    // The stacked items are 1280 high, so showing the top puts the container at 300 - 1280 = -980.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 300 - list->getInnerContainerSize().height) << "shows its top";
    list->setItemsMargin(20);
    check("smaller margin");
    // Two ways out of the list: the item leaves its parent by itself, or the list removes it by
    // index. Both must also take it out of getItems().
    buttons[1]->removeFromParent();
    list->removeItem(0);
    list->refreshView();
    EXPECT_EQ(list->getItems().size(), 4u);
    check("two taken out");
}

TEST_F(LevelScroll, DragsMoveTheContentWithinItsEnds) {
    EXPECT_FLOAT_EQ(y(), -976);
    drag({384, 500}, {384, 800});
    // The finger goes up 300 and the content with it: -976 + 300 = -676.
    EXPECT_NEAR(y(), -676, 0.5);
    // From -676, 600 further down would be -1276; the content stops at -976.
    drag({384, 500}, {384, -100});  // past the top: held there
    EXPECT_FLOAT_EQ(y(), -976);
    // Three drags of 400 make 1200, more than the 976 there is to scroll, so the last one runs
    // into the bottom end at 0.
    for (int i = 0; i < 3; ++i) drag({384, 100}, {384, 500});
    EXPECT_FLOAT_EQ(y(), 0);
}

TEST_F(LevelScroll, ALevelButtonTakesATapOrASidewaysWiggleButADragScrolls) {
    Events events;
    auto b = button(events, 7);
    b->setPosition(384, 1500);  // on screen at y 524
    // A child of the inner container, not of the view, so that it moves with the content.
    view->getInnerContainer()->addChild(b);
    struct Case {
        const char* what;
        Vec2 to;
        // Passed to drag() as its number of steps.
        int moves;  // 0: a plain tap
        Events expected;
        float scrolled;
    };
    // The wiggle goes 40 sideways: the view scrolls only vertically, and x 424 is still on the
    // button, which reaches 444. The upward drag goes to the view, so the button is cancelled and
    // the content moves by 300.
    const Case cases[] = {
        {"tap", {384, 524}, 0, {{7, Type::BEGAN}, {7, Type::ENDED}}, 0},
        {"sideways wiggle", {424, 524}, 2, {{7, Type::BEGAN}, {7, Type::MOVED}, {7, Type::MOVED}, {7, Type::ENDED}}, 0},
        {"drag up", {384, 824}, 2, {{7, Type::BEGAN}, {7, Type::CANCELED}}, 300},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        view->jumpToTop();
        events.clear();
        drag({384, 524}, c.to, c.moves);
        EXPECT_EQ(events, c.expected);
        EXPECT_NEAR(y(), -976 + c.scrolled, 0.5);
    }
}

TEST_F(LevelScroll, ScrollingToAPlaceTakesItsTimeAndAFingerCatchesIt) {
    // Half of the way from -976 to 0 is -488. The move takes one second, so after 30 frames it has
    // to be somewhere in between.
    view->scrollToPercentVertical(50, 1.0f, true);
    frames(30);
    EXPECT_GT(y(), -976);
    EXPECT_LT(y(), -488);
    // 61 frames in all, one more than the second it takes, so the scroll has reached its goal and
    // stopped.
    frames(31);
    EXPECT_FLOAT_EQ(y(), -488);
    EXPECT_FALSE(view->isAutoScrolling());

    view->scrollToBottom(1.0f, false);
    frames(10);
    touch(TouchPhase::Began, 384, 500);
    frames();
    float caught = y();
    EXPECT_GT(caught, -488);
    // Longer than the rest of the scroll would have needed, so an unchanged position means it was
    // stopped and not just slowed.
    frames(60);
    EXPECT_FLOAT_EQ(y(), caught);
    touch(TouchPhase::Ended, 384, 500);
    // Lifting the finger must not let the interrupted scroll go on either.
    frames(60);
    EXPECT_FLOAT_EQ(y(), caught) << "a tap leaves it where it was caught";

    view->jumpToPercentVertical(0);
    EXPECT_FLOAT_EQ(y(), -976);

    // A finger on a button in the content catches it too, and the tap still reaches the button.
    Events events;
    auto b = button(events, 7);
    b->setPosition(384, 1500);
    view->getInnerContainer()->addChild(b);
    view->scrollToBottom(1.0f, false);
    frames(10);
    // Read after the ten frames because the button moves with the content; its place before the
    // scroll would miss it.
    const Vec2 at = b->getWorldPosition();
    touch(TouchPhase::Began, at.x, at.y);
    frames();
    caught = y();
    frames(30);
    EXPECT_FLOAT_EQ(y(), caught);
    touch(TouchPhase::Ended, at.x, at.y);
    frames();
    // Stopping the scroll must not cost the button its touch: there is no cancel, and the release
    // is an ordinary press.
    EXPECT_EQ(events, (Events{{7, Type::BEGAN}, {7, Type::ENDED}}));
}

TEST_F(Ui, WhatAViewClipsAwayTakesNoTouch) {
    // A 300-high view at y 400 over content 800 high: a button and a menu item sit 450 up it.
    auto view = ui::ScrollView::create();
    view->setContentSize({768, 300});
    view->setInnerContainerSize({768, 800});
    view->setPosition(0, 400);
    scene->addChild(view);
    Events events;
    auto b = button(events, 1);
    b->setPosition(200, 450);
    view->getInnerContainer()->addChild(b);
    int fired = 0;
    auto item = MenuItemImage::create("item.png", "item_on.png", [&](Ref*) { ++fired; });
    item->setPosition(500, 450);
    view->getInnerContainer()->addChild(Menu::create({item.get()}));

    // At the bottom the container is at 0, so both sit at 400 + 450 = 850, while the view covers
    // only 400 to 700.
    view->jumpToBottom();  // both are drawn at y 850, above the view: clipped away
    frames();
    tap(200, 850);
    tap(500, 850);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(fired, 0);
    // Both taps fell through the clipped widgets to the layer underneath.
    EXPECT_EQ(belowTouches, 2);

    // 400 - 300 + 450 = 550. The same widgets now take their taps, and the count below stays at 2.
    view->setInnerContainerPosition({0, -300});  // now at y 550, inside the view
    tap(200, 550);
    tap(500, 550);
    EXPECT_EQ(events, (Events{{1, Type::BEGAN}, {1, Type::ENDED}}));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(belowTouches, 2);
}

TEST_F(Ui, WidgetsTakenOutAndPutBackStillWork) {
    Events events;
    int fired = 0;
    struct Case {
        const char* what;
        // `make` builds the widget and `works` uses it after it has been out of the scene,
        // reporting whether it still behaves.
        std::function<RefPtr<Node>()> make;
        std::function<bool()> works;
    };
    // Kept outside the table because one lambda of the last case sets it and another reads it.
    ui::ScrollView* view = nullptr;
    const Case cases[] = {
        {"menu",
         [&] {
             auto item = MenuItemImage::create("item.png", "item_on.png", [&](Ref*) { ++fired; });
             item->setPosition(200, 200);
             return RefPtr<Node>(Menu::create({item.get()}));
         },
         [&] { tap(200, 200); return fired == 1; }},
        {"button",
         [&] {
             auto b = button(events, 1);
             b->setPosition(200, 200);
             return RefPtr<Node>(b);
         },
         [&] { tap(200, 200); return events == Events{{1, Type::BEGAN}, {1, Type::ENDED}}; }},
        {"scroll view bouncing back",
         [&] {
             auto v = ui::ScrollView::create();
             v->setContentSize({768, 1024});
             v->setBounceEnabled(true);
             view = v.get();
             return RefPtr<Node>(v);
         },
         [&] {
             // Pulled 200 past its edge, the view has to move first and then come back to exactly
             // 0 within 30 frames. This part needs the view's updates to run again, not just its
             // touches.
             drag({384, 500}, {384, 700});
             bool moved = view->getInnerContainerPosition().y > 0;
             frames(30);
             return moved && view->getInnerContainerPosition().y == 0;
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Holds the widget while it has no parent; without this reference removeFromParent() could
        // destroy it.
        RefPtr<Node> n = c.make();
        scene->addChild(n);
        frames();
        n->removeFromParent();
        // A frame with the widget off the stage, so that it is really gone before it returns.
        frames();
        scene->addChild(n);
        // The lambdas compare exact results: a listener registered twice on return would fire
        // twice and fail just like a lost one.
        EXPECT_TRUE(c.works());
        // Back in the scene, the widget must swallow its touches again and not only react to them.
        EXPECT_EQ(belowTouches, 0);
        // The menu and the button share the spot (200, 200), so each has to leave before the next
        // case taps there.
        n->removeFromParent();
    }
}
