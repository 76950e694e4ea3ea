// Menus of picture items: the settings fan (five one-item menus stacked on one point, only
// the top one shown while it is closed), pressed pictures, and which release fires an item.
#include "ui_fixture.h"

#include <engine/menu.h>

#include <functional>
#include <vector>

using namespace eng;

// Each case builds five menus on one point, changes something about them, taps once, and checks
// both whose callback ran and whether the touch got through to what lies below.
TEST_F(Ui, AFanOfMenusOnOnePointGivesTheTapToTheTopShownEnabledItem) {
    using Menus = std::vector<Menu*>;
    using Items = std::vector<MenuItemImage*>;
    // arrange gets the panel, the menus and their items in the order they were made, so index 4 is
    // the topmost.
    struct Case {
        const char* what;
        std::function<void(Layer& fan, Menus&, Items&)> arrange;
        int expected;  // index of the item whose callback runs, -1 for none
    };
    // Being hidden or disabled, on the item or on its menu, passes the tap to the next one down;
    // an opacity of 0 does not. Hiding the panel shuts out everything inside it.
    const Case cases[] = {
        {"all shown: the last made is on top", [](auto&, auto&, auto&) {}, 4},
        {"closed fan: only the bottom one shown",
         [](auto&, auto& m, auto&) { for (size_t k = 1; k < m.size(); ++k) m[k]->setVisible(false); }, 0},
        {"a hidden menu hides its item", [](auto&, auto& m, auto&) { m[4]->setVisible(false); }, 3},
        {"a hidden item", [](auto&, auto&, auto& i) { i[4]->setVisible(false); }, 3},
        {"a see-through item still takes it", [](auto&, auto&, auto& i) { i[4]->setOpacity(0); }, 4},
        {"a see-through menu too", [](auto&, auto& m, auto&) { m[4]->setOpacity(0); }, 4},
        {"a disabled item lets it fall through", [](auto&, auto&, auto& i) { i[4]->setEnabled(false); }, 3},
        {"a disabled menu lets it fall through", [](auto&, auto& m, auto&) { m[4]->setEnabled(false); }, 3},
        {"the panel holding them hidden: nobody", [](auto& fan, auto&, auto&) { fan.setVisible(false); }, -1},
        {"everything hidden: nobody", [](auto&, auto& m, auto&) { for (auto* x : m) x->setVisible(false); }, -1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Run again for each case to start from a new scene and a touch count of zero. The last
        // two cases both expect exactly one touch below, so a count carried over would fail the
        // second.
        SetUp();
        auto fan = Layer::create();
        scene->addChild(fan, 100);
        // Plain pointers: the tree under fan keeps the menus and items alive after the smart
        // pointers of the loop are gone.
        Menus menus;
        Items items;
        int fired = -1;
        for (int k = 0; k < 5; ++k) {
            // k is copied so that each callback keeps its own index, while fired is shared and
            // tells which one ran.
            auto item = MenuItemImage::create("item.png", "item_on.png", [&fired, k](Ref*) { fired = k; });
            auto menu = Menu::create({item.get()});
            menu->setPosition(60, 960);
            fan->addChild(menu);
            menus.push_back(menu.get());
            items.push_back(item.get());
        }
        c.arrange(*fan, menus, items);
        tap(60, 960);
        EXPECT_EQ(fired, c.expected);
        // Where no item takes the tap, the layer below must get it exactly once; otherwise it must
        // see nothing.
        EXPECT_EQ(belowTouches, c.expected < 0 ? 1 : 0) << "a menu swallows what it takes, and only that";
    }
}

TEST_F(Ui, AMenuItemHitsThroughItsTransformAndIsPlacedInsideItsFullScreenMenu) {
    int fired = 0;
    auto item = MenuItemImage::create("item.png", "item_on.png", [&](Ref*) { ++fired; });
    item->setPosition(100, 100);
    item->setScale(2, 0.5f);  // 200 x 50
    item->setRotation(90);    // turned: 50 wide, 200 high
    auto menu = Menu::create({item.get()});
    menu->setPosition(200, 300);
    scene->addChild(menu);
    EXPECT_EQ(menu->getContentSize(), director().getWinSize());
    // The item's place is counted from its menu's: 200 + 100 and 300 + 100.
    EXPECT_EQ(item->getWorldPosition(), Vec2(300, 400));
    struct Case {
        Vec2 at;
        int fired;
    };
    // About (300, 400) the turned item covers x 275 to 325 and y 300 to 500. So (320, 310) hits,
    // while (330, 400) is 5 too far right and (300, 510) is 10 too high. (380, 400) would hit if
    // the rotation were ignored.
    const Case cases[] = {{{300, 495}, 1}, {{320, 310}, 1}, {{330, 400}, 0}, {{300, 510}, 0}, {{380, 400}, 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        fired = 0;
        tap(c.at.x, c.at.y);
        EXPECT_EQ(fired, c.fired);
    }
}

TEST_F(Ui, AMenuItemShowsItsPressedPictureAndFiresOnlyWhenReleasedOnIt) {
    int fired = 0;
    auto item = MenuItemImage::create("item.png", "item_on.png", [&](Ref*) { ++fired; });
    item->setPosition(200, 200);
    auto menu = Menu::create({item.get()});
    scene->addChild(menu);
    touch(TouchPhase::Began, 200, 200);
    frames();
    EXPECT_EQ(*item->pictureFile(), "item_on.png");
    // Sliding off brings the normal picture back while the finger is still down.
    touch(TouchPhase::Moved, 400, 400);
    frames();
    EXPECT_EQ(*item->pictureFile(), "item.png");
    touch(TouchPhase::Ended, 400, 400);
    frames();
    EXPECT_EQ(fired, 0);
    // The menu keeps a touch it has taken, even when the finger leaves the item and lifts
    // elsewhere.
    EXPECT_EQ(belowTouches, 0);

    // Off and back on before the release still counts.
    touch(TouchPhase::Began, 200, 200);
    touch(TouchPhase::Moved, 400, 400);
    // This is 40 off the centre both ways, still within the item's half size of 50.
    touch(TouchPhase::Moved, 240, 160);
    frames();
    EXPECT_EQ(*item->pictureFile(), "item_on.png");
    touch(TouchPhase::Ended, 240, 160);
    frames();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(*item->pictureFile(), "item.png");
}

TEST_F(Ui, AnItemTakenAwayWhileHeldFiresNothing) {
    int fired = 0;
    auto menu = Menu::create({});
    scene->addChild(menu);
    {
        // This smart pointer ends with the block, so afterwards the test itself no longer holds
        // the item.
        auto item = MenuItemImage::create("item.png", "item_on.png", [&](Ref*) { ++fired; });
        item->setPosition(200, 200);
        menu->addChild(item);
    }
    touch(TouchPhase::Began, 200, 200);
    frames();
    // The menu stays in the scene with a touch begun on an item it no longer has. The move and the
    // release that follow must cope with that.
    menu->removeAllChildren();
    frames(2);  // the item is gone from the tree and its frame is over
    touch(TouchPhase::Moved, 210, 200);
    touch(TouchPhase::Ended, 210, 200);
    frames();
    EXPECT_EQ(fired, 0);
}
