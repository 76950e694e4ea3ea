#include "activities/CakeDecoration.h"

#include "app/Globals.h"
#include "frame/DrawnOnTop.h"
#include "frame/Invite.h"

#include <engine/actions.h>
#include <engine/audio.h>

#include <algorithm>
#include <cstdio>

using namespace eng;

namespace {
constexpr float kChoiceY = 915;
constexpr float kPageWidth = 768;
constexpr int kLastPage = 4;
// Where the choices of each page stand along the strip.
const std::vector<float> kChoiceX[5] = {
    {162, 395, 614},                     // cake base
    {930, 1163, 1382},                   // second tier
    {1698, 1931, 2150},                  // cream
    {2428, 2564, 2705, 2849, 2968},      // clipart
    {3208, 3406, 3563, 3698},            // toy
};
constexpr float kPartY[CakeDecoration::PartCount] = {301, 301, 421, 329, 519};
constexpr uint8_t kArrowOn = 255, kArrowOff = 150;

std::string format(const char* pattern, int a, int b = 0) {
    char name[96];
    std::snprintf(name, sizeof name, pattern, a, b);
    return name;
}
}  // namespace

bool CakeDecoration::init() {
    if (!initActivity(3, Setting_CakeDecoration, 1000, {0, -900 * sy})) return false;
    addBackground("CakeDecoration_bg.jpg");
    placeSprite(this, "CakeDecoration_panel.png", {384, 924}, 0);

    Sprite* table = placeSprite(this, "CakeDecoration_Table.png", {-768, 168}, 0);
    table->runAction(EaseBackInOut::create(MoveTo::create(1.0f, {384 * sx, 168 * sy})));
    Sprite* plate = placeSprite(this, "CakeDecoration_plate.png", {1536, 512}, 0);
    plate->runAction(EaseBackInOut::create(MoveTo::create(1.0f, {384 * sx, 230 * sy})));

    buildStrip();
    buildParts();
    buildArrows();
    wireTouchAndKeys();
    startBannerScaling();
    addCornerButtons({60, 760}, {60, 650});
    // Nothing on the plate yet and no touch for a while: the first cake base invites a tap.
    idleInvite.watch(this, [this] { return std::none_of(parts_.begin(), parts_.end(), [](const Sprite* p) { return p->isVisible(); }); },
                     [this] { frame::invite(getChoice(0, 1), s()); });
    return true;
}

void CakeDecoration::buildStrip() {
    auto layer = LayerColor::create(Color4B{0, 0, 0, 0}, 3072 * sx, 1024 * sy);
    layer->setPosition(0, 0);
    addChild(layer, 100);
    strip = layer.get();
    for (int page = 0; page <= kLastPage; ++page) {
        for (size_t i = 0; i < kChoiceX[page].size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            std::string picture;
            switch (page) {
            case 0: picture = format("CakeDecoration_cake_%d_panel.png", n); break;
            case 1: picture = format("CakeDecoration_cake_%d_%d_panel.png", n, n); break;  // one of each cake until a base is chosen
            case 2: picture = format("CakeDecoration_cake_use_%d_panel.png", n); break;
            case 3: picture = format("CakeDecoration_clipart_%d_panel.png", n); break;
            default: picture = format("CakeDecoration_toy_%d_panel.png", n); break;
            }
            choices_[static_cast<size_t>(page)].push_back(placeSprite(strip, picture, {kChoiceX[page][i], kChoiceY}, 0));
        }
    }
}

void CakeDecoration::buildParts() {
    const char* first[PartCount] = {"CakeDecoration_cake_1.png", "CakeDecoration_cake_1_1.png", "CakeDecoration_cake_use_1.png",
                                    "CakeDecoration_clipart_1.png", "CakeDecoration_toy_1.png"};
    for (int p = 0; p < PartCount; ++p) {
        Sprite* part = placeSprite(this, first[p], {384, kPartY[p]}, 0);
        part->setVisible(false);
        parts_[static_cast<size_t>(p)] = part;
    }
}

void CakeDecoration::buildArrows() {
    auto next = MenuItemImage::create("CakeDecoration_arrow.png", "CakeDecoration_arrow.png", [this](Ref* s) { Next_clicked(s); });
    next->setScale(-sx, sy);  // the picture points left: mirrored it points on
    next->setTag(2);
    auto nextMenu = Menu::create({next.get()});
    nextMenu->setPosition(700 * sx, 512 * sy);
    addChild(nextMenu, 100);
    nextArrow = next.get();

    auto previous = MenuItemImage::create("CakeDecoration_arrow.png", "CakeDecoration_arrow.png", [this](Ref* s) { Previous_clicked(s); });
    previous->setScale(sx, sy);
    previous->setOpacity(kArrowOff);
    previous->setTag(2);
    auto previousMenu = Menu::create({previous.get()});
    previousMenu->setPosition(100 * sx, 512 * sy);
    addChild(previousMenu, 100);
    previousArrow = previous.get();
}

Sprite* CakeDecoration::getChoice(int page, int n) const {
    if (page < 0 || page > kLastPage) return nullptr;
    const auto& row = choices_[static_cast<size_t>(page)];
    return n >= 1 && n <= static_cast<int>(row.size()) ? row[static_cast<size_t>(n - 1)] : nullptr;
}

// An arrow is live while it shows at full opacity; taps during a page move start another move
// at once, and the moves add up, so the strip always ends on a whole page.
void CakeDecoration::Next_clicked(Ref*) {
    if (nextArrow->getOpacity() == kArrowOn) {
        ++stripPage;
        strip->runAction(EaseBackInOut::create(MoveBy::create(0.5f, {-kPageWidth * sx, 0})));
    }
    if (stripPage == kLastPage) nextArrow->setOpacity(kArrowOff);
    else previousArrow->setOpacity(kArrowOn);
}

void CakeDecoration::Previous_clicked(Ref*) {
    if (previousArrow->getOpacity() == kArrowOn) {
        --stripPage;
        strip->runAction(EaseBackInOut::create(MoveBy::create(0.5f, {kPageWidth * sx, 0})));
    }
    if (stripPage == 0) previousArrow->setOpacity(kArrowOff);
    else nextArrow->setOpacity(kArrowOn);
}

void CakeDecoration::showPart(Part p, const std::string& picture) {
    parts_[p]->setTexture(picture);
    parts_[p]->setVisible(true);
}

void CakeDecoration::chooseCake(int n) {
    Audio::getInstance().playEffect("tap_sound.mp3");
    chosenCake = n;
    showPart(Base, format("CakeDecoration_cake_%d.png", n));
    // The tiers on offer now belong to this cake; the tier already on the cake stays as it is.
    for (int t = 1; t <= 3; ++t) getChoice(1, t)->setTexture(format("CakeDecoration_cake_%d_%d_panel.png", n, t));
}

void CakeDecoration::chooseTier(int n) {
    Audio::getInstance().playEffect("click.mp3");
    chosenTier = n;
    // Before any base is chosen this is cake 0's tier, a tier of its own.
    showPart(Tier, format("CakeDecoration_cake_%d_%d.png", chosenCake, n));
}

bool CakeDecoration::onTouchBegan(Touch* touch, Event*) {
    idleInvite.touched();
    // In the strip's own space, so the page in view is the one that is hit.
    const Vec2 p = strip->convertToNodeSpace(touch->getLocation());
    // Neighbouring choices overlap a little: only the one drawn on top takes the tap.
    std::vector<Sprite*> hits;
    for (const auto& page : choices_)
        for (Sprite* choice : page)
            if (choice->getBoundingBox().containsPoint(p)) hits.push_back(choice);
    Sprite* chosen = frame::drawnOnTop(hits);
    if (!chosen) return true;
    int page = 0, n = 0;
    for (int k = 0; k <= kLastPage && !n; ++k) {
        const auto& row = choices_[static_cast<size_t>(k)];
        auto it = std::find(row.begin(), row.end(), chosen);
        if (it != row.end()) page = k, n = static_cast<int>(it - row.begin()) + 1;
    }
    frame::stopInviting(getChoice(0, 1), s());
    switch (page) {
    case 0: chooseCake(n); break;
    case 1: chooseTier(n); break;
    case 2:
        Audio::getInstance().playEffect("Change_Sound.mp3");
        showPart(Cream, format("CakeDecoration_cake_use_%d.png", n));
        break;
    case 3:
        Audio::getInstance().playEffect("click.mp3");
        chosenClipart = n;
        showPart(Clipart, format("CakeDecoration_clipart_%d.png", n));
        break;
    default:
        Audio::getInstance().playEffect("texture_change.mp3");
        chosenToy = n;
        showPart(Toy, format("CakeDecoration_toy_%d.png", n));
        break;
    }
    return true;
}
