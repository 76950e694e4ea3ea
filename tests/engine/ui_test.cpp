// Menus, push buttons and scrolling views with the geometry the game really has: a tool strip
// wider than the screen, a level screen taller than it, and a fan of menus on one point.
#include "scene_fixture.h"

#include <engine/assets.h>
#include <engine/menu.h>
#include <engine/ui.h>

#include <stb_image_write.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace eng;
using Type = ui::Button::TouchEventType;

namespace {
void writePicture(const std::filesystem::path& dir, const char* name, int w, int h) {
    std::vector<unsigned char> px(static_cast<size_t>(w * h * 4), 200);
    stbi_write_png((dir / name).string().c_str(), w, h, 4, px.data(), w * 4);
}

struct Ui : SceneFixture {
    std::filesystem::path dir;
    void SetUp() override {
        SceneFixture::SetUp();
        dir = std::filesystem::temp_directory_path() / ("velvarine-ui-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        writePicture(dir, "tool.png", 120, 120);
        writePicture(dir, "tool_on.png", 120, 120);
        writePicture(dir, "item.png", 100, 100);
        writePicture(dir, "item_on.png", 100, 100);
        assets::setRoot(dir.string());
    }
    void TearDown() override {
        SceneFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
};

// The activities' tool strip: six 120-wide buttons, margin 100, in a 768 x 300 list at (0, 12).
struct ToolStrip : Ui {
    RefPtr<Layer> below;
    ui::ListView* list = nullptr;
    std::vector<ui::Button*> buttons;
    std::vector<std::pair<int, Type>> events;
    int belowTouches = 0;

    void SetUp() override {
        Ui::SetUp();
        below = Layer::create();
        scene->addChild(below);
        auto l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](Touch*, Event*) { ++belowTouches; return true; };
        director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, below);

        auto view = ui::ListView::create();
        view->setDirection(ui::ListView::Direction::HORIZONTAL);
        view->setContentSize({768, 300});
        view->setPosition(0, 12);
        view->setItemsMargin(100);
        scene->addChild(view, 10);
        list = view.get();
        for (int n = 1; n <= 6; ++n) {
            auto b = ui::Button::create("tool.png", "tool_on.png");
            b->setTag(n);
            b->addTouchEventListener([this](Ref* s, Type t) { events.emplace_back(static_cast<Node*>(s)->getTag(), t); });
            view->pushBackCustomItem(b);
            buttons.push_back(b.get());
        }
        frames();
    }
};
}  // namespace

TEST_F(ToolStrip, ItemsStartAtTheLeadingEdgeWithTheMarginBetweenAndCentred) {
    const float expectedX[] = {60, 280, 500, 720, 940, 1160};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(buttons[i]->getPositionX(), expectedX[i]) << i;
        EXPECT_FLOAT_EQ(buttons[i]->getWorldPosition().y, 162) << i;
    }
    EXPECT_EQ(list->getInnerContainerSize(), Size(1220, 300));
}

TEST_F(ToolStrip, ATapReachesItsButtonAndNothingBelow) {
    tap(60, 162);
    EXPECT_EQ(events, (std::vector<std::pair<int, Type>>{{1, Type::BEGAN}, {1, Type::ENDED}}));
    EXPECT_EQ(belowTouches, 0);
}

TEST_F(ToolStrip, DisabledButtonsAndGapsAreSwallowedByTheList) {
    buttons[1]->setEnabled(false);
    struct Case {
        const char* what;
        Vec2 at;
        int belowExpected;
    };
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
    EXPECT_EQ(events, (std::vector<std::pair<int, Type>>{{4, Type::BEGAN}, {4, Type::CANCELED}}));
    EXPECT_NEAR(list->getInnerContainerPosition().x, -300, 0.5);
    // Button 5 came in from beyond the screen's right edge and takes a tap; button 6 is still
    // scrolled out of the view.
    EXPECT_FLOAT_EQ(buttons[4]->getWorldPosition().x, 640);
    events.clear();
    tap(640, 162);
    EXPECT_EQ(events, (std::vector<std::pair<int, Type>>{{5, Type::BEGAN}, {5, Type::ENDED}}));
}

TEST_F(ToolStrip, AnOverScrolledListBouncesBackWithinHalfASecond) {
    list->setBounceEnabled(true);
    touch(TouchPhase::Began, 170, 162);
    frames();
    for (int i = 1; i <= 10; ++i) {
        touch(TouchPhase::Moved, 170 + 20.0f * i, 162);
        frames();
    }
    EXPECT_GT(list->getInnerContainerPosition().x, 0);
    touch(TouchPhase::Ended, 370, 162);
    frames(30);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 0);

    list->setBounceEnabled(false);
    touch(TouchPhase::Began, 170, 162);
    frames();
    touch(TouchPhase::Moved, 700, 162);
    frames();
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 0);  // clamped without bounce
    touch(TouchPhase::Ended, 700, 162);
    frames();
}

TEST_F(Ui, AScrollViewTallerThanTheScreenScrollsWithinItsContent) {
    auto view = ui::ScrollView::create();
    view->setDirection(ui::ScrollView::Direction::VERTICAL);
    view->setContentSize({768, 1024});
    view->setInnerContainerSize({768, 2000});
    scene->addChild(view);
    view->jumpToTop();
    frames();
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -976);
    auto dragBy = [&](float dy) {
        touch(TouchPhase::Began, 384, 500);
        frames();
        for (int i = 1; i <= 10; ++i) {
            touch(TouchPhase::Moved, 384, 500 + dy * i / 10);
            frames();
        }
        touch(TouchPhase::Ended, 384, 500 + dy);
        frames();
    };
    dragBy(300);
    EXPECT_NEAR(view->getInnerContainerPosition().y, -676, 0.5);
    dragBy(-600);  // past the top: held there
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -976);
    dragBy(400);
    dragBy(400);
    dragBy(400);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);
}

TEST_F(Ui, AFanOfMenusOnOnePointGivesTheTapToTheTopShownEnabledItem) {
    struct Case {
        const char* what;
        std::function<void(std::vector<Menu*>&, std::vector<MenuItemImage*>&)> arrange;
        int expected;  // index of the item whose callback runs, -1 for none
    };
    const Case cases[] = {
        {"all shown: the last made is on top", [](auto&, auto&) {}, 4},
        {"a hidden menu hides its item", [](auto& m, auto&) { m[4]->setVisible(false); }, 3},
        {"a see-through item still takes it", [](auto&, auto& i) { i[4]->setOpacity(0); }, 4},
        {"a disabled item lets it fall through", [](auto&, auto& i) { i[4]->setEnabled(false); }, 3},
        {"a disabled menu lets it fall through", [](auto& m, auto&) { m[4]->setEnabled(false); }, 3},
        {"everything hidden: nobody", [](auto& m, auto&) { for (auto* x : m) x->setVisible(false); }, -1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        std::vector<Menu*> menus;
        std::vector<MenuItemImage*> items;
        int fired = -1;
        for (int k = 0; k < 5; ++k) {
            auto item = MenuItemImage::create("item.png", "item_on.png", [&fired, k](Ref*) { fired = k; });
            auto menu = Menu::create({item.get()});
            menu->setPosition(60, 960);
            scene->addChild(menu, 100);
            menus.push_back(menu.get());
            items.push_back(item.get());
        }
        c.arrange(menus, items);
        tap(60, 960);
        EXPECT_EQ(fired, c.expected);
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
    touch(TouchPhase::Moved, 400, 400);
    frames();
    EXPECT_EQ(*item->pictureFile(), "item.png");
    touch(TouchPhase::Ended, 400, 400);
    frames();
    EXPECT_EQ(fired, 0);
    tap(230, 170);
    EXPECT_EQ(fired, 1);
}
