/*
 * Lets the player dress a boy by choosing a category and then an item from one list of buttons
 * that all categories share. An unlocked item flies to its worn place and replaces the picture
 * there; a locked one starts a request that Lock_Open polls until the lock is off. Two globals
 * publish the current choice, and a waiting request takes precedence over later taps. The
 * character and panels must exist before the poll and the touch handlers run, as these use the
 * buttons, locks and worn items.
 */
#include "activities/Boy_DressUp.h"

#include "app/Globals.h"
#include "app/SettingsKeys.h"

#include <engine/actions.h>
#include <engine/audio.h>
#include <engine/particles.h>

#include <cstdio>

using namespace eng;

namespace {
// Both tables are indexed by category number minus 1.
constexpr Vec2 kWornAt[Boy_DressUp::kCategories] = {{284, 718}, {287, 351}, {288, 784}, {286, 854}};
constexpr int kWornZ[Boy_DressUp::kCategories] = {5, 2, 3, 4};
constexpr Vec2 kContainerAt{30, 0};
// The list waits far to the right of the screen and is moved in by the first tap on a category.
constexpr Vec2 kItemListAway{6400, 352}, kItemListShown{650, 352};
constexpr Vec2 kLockParked{13213132, 131322};  // other categories' locks, far off the button

// Fills in category and number: wornPicture(2, 10) gives "Boy_DressUp_Use_Item_2_10.png". Names
// longer than 95 characters would be cut off, not overflow the buffer.
std::string picture(const char* pattern, int c, int n) {
    char name[96];
    std::snprintf(name, sizeof name, pattern, c, n);
    return name;
}
std::string wornPicture(int c, int n) { return picture("Boy_DressUp_Use_Item_%d_%d.png", c, n); }
std::string buttonPicture(int c, int n) { return picture("Boy_DressUp_Panel_Item_%d_%d.png", c, n); }
}  // namespace

bool Boy_DressUp::init() {
    if (!initActivity(1, Setting_Boy_DressUp)) return false;
    Boy_DressUp_MainTool_clicked = 1;
    addBackground("Boy_DressUp_bg.jpg");
    Create_Character(0);
    Create_MainToolPanel(0);
    Create_SubToolPanel(0);
    wireTouchAndKeys();
    startBannerScaling();
    schedule([this](float dt) { Lock_Open(dt); }, "Lock_Open");
    addCornerButtons({580, 300}, {700, 300});
    return true;
}

void Boy_DressUp::Create_Character(float) {
    container = addCharacterContainer(1);
    container->setPosition(kContainerAt.x * sx, kContainerAt.y * sy);
    placeSprite(container, "Boy_DressUp_main_boy_hade.png", {288, 722}, 1);
    for (int k = 1; k <= kCategories; ++k) {
        const std::string file = wornPicture(k, 10);  // every kind starts with its tenth item
        auto item = MenuItemImage::create(file, file, [this](Ref* s) { Char_Item_clicked(s); });
        item->setScale(s());
        item->setTag(k);
        // One menu per garment allows a separate drawing order: category 1 at 5 lies in front of
        // category 2 at 2, which a single shared menu could not do.
        auto menu = Menu::create({item.get()});
        menu->setPosition(kWornAt[k - 1].x * sx, kWornAt[k - 1].y * sy);
        container->addChild(menu, kWornZ[k - 1]);
        worn_[static_cast<size_t>(k - 1)] = item.get();
    }
}

void Boy_DressUp::Create_MainToolPanel(float) {
    buildToolPanel({.buttonFormat = "Boy_DressUp_Button_%d.png", .buttons = kCategories, .listDrop = 450, .listHeight = 200,
                    .margin = 50, .panelPicture = false});
    placeSprite(this, "Makeup_Main_Panel.png", {384, 125}, 12);
    toolList->setLocalZOrder(12);
    // Categories are all on offer at once and answer with their own handler.
    for (auto* button : toolButtons)
        button->addTouchEventListener([this](Ref* sender, ui::Button::TouchEventType type) { Main_Button_clicked(sender, type); });
}

void Boy_DressUp::Create_SubToolPanel(float) {
    placeSprite(this, "panel_makeup.png", {684, 667}, 10);
    auto list = ui::ListView::create();
    list->setDirection(ui::ListView::Direction::VERTICAL);
    list->setBounceEnabled(true);
    list->setContentSize({150 * sx, 620 * sy});
    list->setPosition(kItemListAway.x * sx, kItemListAway.y * sy);  // comes in with the first category
    list->setTouchEnabled(true);
    list->setItemsMargin(50);
    list->setScrollBarEnabled(false);
    addChild(list, 10);
    itemList = list.get();
    // One set of buttons serves all categories. It starts with the pictures of category 1, and
    // Main_Button_clicked exchanges them.
    for (int n = 1; n <= kItems; ++n) {
        const std::string file = buttonPicture(1, n);
        auto button = ui::Button::create(file, file);
        button->setTag(n);
        button->addTouchEventListener([this](Ref* sender, ui::Button::TouchEventType type) { Sub_Button_clicked(sender, type); });
        list->pushBackCustomItem(button);
        itemButtons_[static_cast<size_t>(n - 1)] = button.get();
    }
    for (int c = 1; c <= kCategories; ++c) {
        // The category is captured by value, so each function stays tied to its own category after
        // the loop has moved on.
        locks.addKind(c, {[c](int n) { return keys::BoyDressLock(c, n); }});
        // Even items carry a lock, for every category, so a button such as number 2 has one badge
        // per category stacked on it.
        for (int n = 2; n <= kItems; n += 2) {
            ui::Button* button = itemButtons_[static_cast<size_t>(n - 1)];
            auto lock = Sprite::create("lock.png");
            lock->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
            button->addChild(lock, 1);
            locks.addBadge(c, n, lock.get());
        }
    }
}

void Boy_DressUp::pulse(Node* button) {
    // Both scales are absolute, so the button returns to its normal size however often it is
    // tapped.
    button->runAction(Sequence::create({ScaleTo::create(0.3f, s() * 0.8f), ScaleTo::create(0.3f, s())}));
}

void Boy_DressUp::publishChoice() {
    // A request in progress wins. If item 4 of category 2 is locked and tapped, and category 3 is
    // then chosen, the globals stay at 2 and 4; once the lock opens they become 3 and 4.
    if (videoAskedFor) {
        Boy_DressUp_MainTool_clicked = videoAskedFor->first;
        Boy_DressUp_SubTool_clicked = videoAskedFor->second;
    } else {
        Boy_DressUp_MainTool_clicked = selectedCategory;
        Boy_DressUp_SubTool_clicked = lastItem;
    }
}

void Boy_DressUp::Main_Button_clicked(Ref* sender, ui::Button::TouchEventType type) {
    // Acts on release over the button; the other touch events are ignored.
    if (type != ui::Button::TouchEventType::ENDED) return;
    auto* button = static_cast<ui::Button*>(sender);
    Audio::getInstance().playEffect("click.mp3");
    const int c = button->getTag();
    selectedCategory = c;
    publishChoice();
    pulse(button);
    itemList->setPosition(kItemListShown.x * sx, kItemListShown.y * sy);

    // All badges are parked first and those of the chosen category brought back afterwards, since
    // the shared buttons would otherwise show locks of several categories at once.
    for (int k = 1; k <= kCategories; ++k)
        for (int n = 2; n <= kItems; n += 2) locks.badge(k, n)->setPosition(kLockParked);
    for (int n = 1; n <= kItems; ++n) {
        ui::Button* item = itemButtons_[static_cast<size_t>(n - 1)];
        item->loadTextures(buttonPicture(c, n), buttonPicture(c, n));
        // Centred after the new picture is loaded, because the button's size may have changed with
        // it. Odd items have no badge, hence the null check.
        if (Node* lock = locks.badge(c, n)) lock->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
    }
    // A lock already taken off stays off: the poll sends it away again before the next frame is drawn.
    locks.hideUnlockedBadges();
}

void Boy_DressUp::Sub_Button_clicked(Ref* sender, ui::Button::TouchEventType type) {
    if (type != ui::Button::TouchEventType::ENDED) return;
    auto* button = static_cast<ui::Button*>(sender);
    Audio::getInstance().playEffect("click.mp3");
    const int c = selectedCategory, n = button->getTag();
    lastItem = n;
    pulse(button);
    if (!locks.isUnlocked(c, n)) {
        // The watched video unlocks the item asked for, even if other items are tapped meanwhile.
        videoAskedFor = {c, n};
        publishChoice();
        locks.use(c, n);
        // The item is not put on here, nor when the lock opens: it takes another tap. Tapping a
        // second locked item replaces the pending request.
        return;
    }
    publishChoice();

    // A small copy flies from the button to the worn place and the item is worn on its arrival.
    auto copy = Sprite::create(wornPicture(c, n));
    copy->setScale(0.5f * sx, 0.5f * sy);
    // The button sits inside the list, so its position is converted from world space to the layer
    // the copy is added to.
    copy->setPosition(convertToNodeSpace(button->getWorldPosition()));
    addChild(copy, 1000);
    copy->runAction(Sequence::create({MoveTo::create(0.5f, wornPlace(c)), Hide::create(),
                                      CallFunc::create([this, c, n] { Change_Texture(c, n); }), RemoveSelf::create()}));
}

Vec2 Boy_DressUp::wornPlace(int k) const {
    // Takes category numbers from 1 to kCategories; 0 would read in front of the table.
    return {kWornAt[k - 1].x * sx, kWornAt[k - 1].y * sy};
}

void Boy_DressUp::Change_Texture(int category, int item) {
    MenuItemImage* worn = worn_[static_cast<size_t>(category - 1)];
    // Both states get the same picture, so pressing the worn garment does not make it change its
    // look.
    worn->setNormalImage(wornPicture(category, item));
    worn->setSelectedImage(wornPicture(category, item));
    // The worn item's place in the container, taken as a place in the layer.
    celebrationPos = kWornAt[category - 1];
    Particle(0);
}

// The clothes on the boy are menu items, but touching them changes nothing.
void Boy_DressUp::Char_Item_clicked(Ref*) {}

void Boy_DressUp::Lock_Open(float) {
    locks.hideUnlockedBadges();
    if (videoAskedFor && locks.isUnlocked(videoAskedFor->first, videoAskedFor->second)) {
        // Cleared before publishing; otherwise publishChoice would still report the finished
        // request instead of the player's current choice.
        videoAskedFor.reset();
        publishChoice();
    }
}

