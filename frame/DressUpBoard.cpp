/*
 * Runs a board on which tapped item buttons swap the pictures a character wears. Categories and
 * items are numbered from 1 while the tables count from 0, hence the k - 1 and n - 1 throughout.
 * setCategories must come first, because it sizes the tables that buildCharacter and buildItems
 * fill, and the arrows must exist before a category is chosen. A tap then runs from scanItems
 * through the item's lock to applyItem, while selectCategory and the arrows decide which five
 * buttons stand in the panel.
 */
#include "frame/DressUpBoard.h"

#include "app/Globals.h"
#include "frame/ColorPacking.h"
#include "frame/Praise.h"

#include <engine/actions.h>
#include <engine/audio.h>
#include <engine/particles.h>
#include <engine/random.h>
#include <engine/scene.h>
#include <engine/sprite.h>

#include <cstdio>

using namespace eng;

namespace {
// Slides carry their own tag, so stopping one leaves the pulse from applyItem running on the same
// button.
constexpr int kSlideAction = 0x5117;
// Must agree with the two pages of five in showItemPage and with the ten items per kind in
// ItemLocks.
constexpr int kItemsPerCategory = 10;

// The format needs exactly one integer conversion: "hat0%d.png" gives hat03.png for 3 and
// hat010.png for 10. A result longer than 159 characters is cut off.
std::string itemPicture(const std::string& format, int n) {
    char name[160];
    std::snprintf(name, sizeof name, format.c_str(), n);
    return name;
}

// The length must match the modulo in finel_particle, which picks the word.
const char* const kPraise[18] = {"Amazing.mp3",   "Beautiful.mp3", "Brilliant.mp3", "Excillant.mp3", "Fantastic.mp3",
                                 "Genius.mp3",    "Good Job.mp3",  "Good One.mp3",  "Great.mp3",     "Intelligent.mp3",
                                 "Love Ir.mp3",   "Lovely.mp3",    "Owsam.mp3",     "Pritty.mp3",    "Superb.mp3",
                                 "Thats Great.mp3", "Too Good.mp3", "Well Done.mp3"};
}  // namespace

void DressUpBoard::setCategories(std::vector<ItemCategory> categories) {
    categories_ = std::move(categories);
    // Entries stay null until buildItems and buildCharacter fill them, so a category left out of
    // their lists has no button or layer to work with.
    items_.assign(categories_.size(), std::vector<Sprite*>(kItemsPerCategory, nullptr));
    worn_.assign(categories_.size(), nullptr);
    // The lock kind is the category number k itself, so the first category is kind 1.
    for (size_t i = 0; i < categories_.size(); ++i) locks_.addKind(static_cast<int>(i + 1), categories_[i].lock);
}

// Numbers outside the tables give null, but so does a button that has not been built yet.
Sprite* DressUpBoard::getItemButton(int k, int n) const {
    if (k < 1 || k > categoryCount() || n < 1 || n > kItemsPerCategory) return nullptr;
    return items_[static_cast<size_t>(k - 1)][static_cast<size_t>(n - 1)];
}

Sprite* DressUpBoard::getWornLayer(int k) const {
    if (k < 1 || k > categoryCount()) return nullptr;
    return worn_[static_cast<size_t>(k - 1)];
}

// Layers go in one after another, so a category later in drawOrder covers an earlier one. The
// numbers index the tables unchecked and must lie in 1..categoryCount().
LayerColor* DressUpBoard::buildCharacter(const std::string& body, Vec2 bodyAt, const std::vector<int>& drawOrder) {
    auto box = LayerColor::create(packColor(0, 0, 0, 0), 384 * sx, 512 * sy);
    box->setPosition(5 * sx, 0);
    addChild(box, 0);
    container = box.get();
    placeSprite(container, body, bodyAt, 0);
    for (int k : drawOrder) {
        const ItemCategory& c = categories_[static_cast<size_t>(k - 1)];
        worn_[static_cast<size_t>(k - 1)] = placeSprite(container, c.startPicture, c.layerAt, 0);
    }
    return container;
}

void DressUpBoard::buildSideArrows() {
    sidePrev = placeSprite(this, "Sidepanel_Prev.png", {1500, 986.22f}, 0);
    sideNext = placeSprite(this, "Sidepanel_Next.png", {1500, 315}, 0);
}

void DressUpBoard::buildItems(const std::vector<int>& order) {
    for (int n = 1; n <= kItemsPerCategory; ++n) {
        for (int k : order) {
            const ItemCategory& c = categories_[static_cast<size_t>(k - 1)];
            auto item = Sprite::create(itemPicture(c.buttonFormat, n));
            item->setScale(c.buttonScale * sx, c.buttonScale * sy);
            // Buttons wait off the screen until selectCategory brings their category in.
            item->setPosition(2000 * sx, 2000 * sy);
            addChild(item, 0);
            items_[static_cast<size_t>(k - 1)][static_cast<size_t>(n - 1)] = item.get();
            if (ItemLocks::isFreeNumber(n)) continue;
            auto badge = Sprite::create("Getfree.png");
            badge->setScale(sx, sy);
            badge->setPosition(40, 30);
            // As a child of the button, the badge follows it through slides and parking without
            // code of its own.
            item->addChild(badge);
            locks_.addBadge(k, n, badge.get());
        }
    }
}

// Call it after the build steps, since touches reach the arrows and buttons without null checks.
void DressUpBoard::startBoard() {
    schedule([this](float dt) { lock_open(dt); }, "lock_open");
    startBannerScaling();
    wireTouchAndKeys();
    scheduleOnce([this](float dt) { set_keypad_enable(dt); }, 1.0f, "set_keypad_enable");
}

void DressUpBoard::lock_open(float) { locks_.hideUnlockedBadges(); }

void DressUpBoard::set_keypad_enable(float) { keypadEnabled_ = true; }

void DressUpBoard::onKeyReleased(KeyCode code, Event* e) {
    if (keypadEnabled_) SlidingPanelActivity::onKeyReleased(code, e);
}

// A count of 14 becomes 15 and gives false; the next call wraps 15 to 0, counts to 1 and gives
// true. After that it is true on every fifteenth call, whichever board makes it, because the
// counter is global.
bool DressUpBoard::advanceAdCounter() {
    bool wrapped = FullScreen_ad == 15;
    if (wrapped) FullScreen_ad = 0;
    ++FullScreen_ad;
    return wrapped;
}

// An item that is parked or sent on stops any slide still under way, so a slide started just
// before (the 0.8 s slide outlasts the 0.7 s input pause) cannot carry it back into a slot
// that another item now holds.
void DressUpBoard::slideTo(Sprite* item, Vec2 at) {
    item->stopActionByTag(kSlideAction);
    auto slide = MoveTo::create(0.8f, at);
    slide->setTag(kSlideAction);
    item->runAction(slide);
}

void DressUpBoard::parkAt(Sprite* item, Vec2 at) {
    item->stopActionByTag(kSlideAction);
    item->setPosition(at);
}

// Page 1 slides items 1-5 into the slots and parks 6-10 beside theirs; page 2 the other way.
void DressUpBoard::showItemPage(int k, int page) {
    for (int n = 1; n <= kItemsPerCategory; ++n) {
        Sprite* item = getItemButton(k, n);
        // Items five apart share a height: 3 and 8 both get index 2, which is 660.
        float y = kSlotY[(n - 1) % 5] * sy;
        // True when the item's half matches the page: item 7 on page 2 compares false with false
        // and slides in, while on page 1 it is parked.
        bool onPage = (n <= 5) == (page == 1);
        if (onPage) slideTo(item, {kSlotX * sx, y});
        else parkAt(item, {kParkX * sx, y});
    }
}

// The tapped arrow leaves the screen and the other takes its turn, so the visible arrow also tells
// which page is showing.
void DressUpBoard::touchSideArrows(Vec2 p) {
    Audio& audio = Audio::getInstance();
    if (sideNext->getBoundingBox().containsPoint(p)) {
        audio.playEffect("click.mp3");
        sideNext->setPosition(1500 * sx, 315 * sy);
        sidePrev->setPosition(683.51f * sx, 986.22f * sy);
        // Before the first category choice selected is 0 and there are no items to move.
        if (selected > 0) showItemPage(selected, 2);
    }
    if (sidePrev->getBoundingBox().containsPoint(p)) {
        audio.playEffect("click.mp3");
        sideNext->setPosition(683 * sx, 315 * sy);
        sidePrev->setPosition(1500 * sx, 986.22f * sy);
        if (selected > 0) showItemPage(selected, 1);
    }
}

void DressUpBoard::scanItems(Vec2 p, const std::vector<int>& order) {
    for (int n = 1; n <= kItemsPerCategory; ++n) {
        for (int k : order) {
            // The test uses the button's present position, so a button still sliding is hit where
            // it is at that moment.
            if (!getItemButton(k, n)->getBoundingBox().containsPoint(p)) continue;
            Audio::getInstance().playEffect("click.mp3");
            // Runs before the lock is asked, so locked items also reach the activity's hook.
            onItemTouched(k, n);
            if (locks_.use(k, n)) applyItem(k, n);
        }
    }
}

void DressUpBoard::applyItem(int k, int n) {
    Audio::getInstance().playEffect("texture_change.mp3");
    getItemButton(k, n)->runAction(Sequence::create({ScaleTo::create(0.2f, s() * 0.6f), ScaleTo::create(0.2f, s() * 0.8f)}));
    // Only the texture changes, so the layer keeps its place and its position in the draw order.
    // Category k must have been in buildCharacter's drawOrder.
    getWornLayer(k)->setTexture(itemPicture(categories_[static_cast<size_t>(k - 1)].wornFormat, n));
    finel_particle(0);
}

// A new category starts on page 1, whichever page the last one was showing.
void DressUpBoard::selectCategory(int k) {
    Audio::getInstance().playEffect("click.mp3");
    pauseInput(0.7f);
    selected = k;
    sideNext->setPosition(683.51f * sx, 315 * sy);
    sidePrev->setPosition(1500 * sx, 315 * sy);
    showItemPage(k, 1);
    // Without this the previous category's buttons would stay in the slots and take taps meant for
    // the new ones.
    for (int other = 1; other <= categoryCount(); ++other) {
        if (other == k) continue;
        for (int n = 1; n <= kItemsPerCategory; ++n) parkAt(getItemButton(other, n), {kParkX * sx, kSlotY[0] * sy});
    }
}

void DressUpBoard::finel_particle(float) {
    pauseInput(0.7f);
    Random& random = Random::getInstance();
    const char* effectFile = "dress.plist";
    bool ohWow = false;
    // Three equal chances; a result of 2 falls to the default and keeps "dress.plist".
    switch (random.next32() % 3) {
    case 0: effectFile = "like.plist"; break;
    case 1:
        ohWow = ohWowWithSecondEffect;
        effectFile = "ToolCompleteParticle.plist";
        break;
    default: break;
    }
    const char* word = kPraise[random.next32() % 18];
    if (ohWow) praise::say({"ohwow.mp3", word});
    else praise::say(word);
    auto effect = ParticleSystem::create(effectFile);
    effect->setPosition(358 * sx, 560 * sy);
    effect->setScale(sx, sy);
    // Drawn at 5, above the character and the item buttons, which are at 0.
    addChild(effect, 5);
}
