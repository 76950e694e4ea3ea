#include "activities/FeetSpa.h"

#include "app/Globals.h"

#include <engine/actions.h>
#include <engine/audio.h>
#include <engine/particles.h>
#include <engine/texture.h>

#include <algorithm>
#include <cstdio>

using namespace eng;

namespace {
constexpr Vec2 kLongNailAt[FeetSpa::kNails] = {
    {231.25f, 792.54f}, {336.08f, 823.49f}, {421.94f, 770.57f}, {493.82f, 730.64f}, {571.69f, 635.80f}};
constexpr Vec2 kDirtyNailAt[FeetSpa::kNails] = {
    {227.26f, 742.62f}, {336.08f, 799.53f}, {420.94f, 749.61f}, {492.82f, 703.68f}, {570.69f, 618.82f}};
constexpr Vec2 kBubbleAt[FeetSpa::kBubbles] = {
    {287.49f, 662.75f}, {193.31f, 635.80f}, {189.32f, 533.96f}, {197.31f, 422.15f}, {218.27f, 401.18f},
    {292.15f, 376.22f}, {294.15f, 375.23f}, {376.01f, 372.23f}, {479.84f, 363.24f}, {573.69f, 405.18f},
    {574.69f, 489.04f}, {577.68f, 553.93f}, {529.76f, 555.93f}, {491.82f, 512.00f}, {494.82f, 453.10f},
    {419.94f, 451.10f}, {385.00f, 461.08f}, {343.07f, 459.09f}, {271.19f, 480.05f}, {274.18f, 560.92f},
    {275.18f, 560.92f}, {334.08f, 564.91f}, {338.08f, 560.92f}, {345.06f, 558.92f}, {432.92f, 575.89f},
    {433.92f, 575.89f}, {472.85f, 616.83f}, {483.84f, 623.82f}, {452.89f, 653.77f}, {439.91f, 660.76f},
    {433.92f, 662.75f}, {422.94f, 669.74f}, {434.92f, 673.73f}, {396.98f, 682.72f}, {396.98f, 682.72f},
    {382.00f, 689.71f}, {342.07f, 712.67f}, {279.17f, 662.75f}, {360.04f, 634.80f}, {360.04f, 634.80f},
    {408.96f, 520.99f}};
// Spots 1 to 31 cover the big toe's nail, 32 to 42 the second, 43 to 48 the third, 49 to 54 the
// fourth, 55 to 61 the fifth.
constexpr Vec2 kPolishSpotAt[FeetSpa::kPolishSpots] = {
    {200.30f, 773.57f}, {193.31f, 752.60f}, {189.32f, 730.64f}, {198.31f, 721.65f}, {201.30f, 719.66f},
    {201.30f, 713.67f}, {203.30f, 711.67f}, {204.30f, 710.67f}, {205.29f, 709.67f}, {207.29f, 707.68f},
    {217.27f, 706.68f}, {222.27f, 706.68f}, {222.27f, 706.68f}, {240.24f, 707.68f}, {240.24f, 707.68f},
    {256.21f, 712.67f}, {263.20f, 733.64f}, {260.20f, 751.61f}, {258.21f, 769.58f}, {244.23f, 776.56f},
    {228.26f, 777.56f}, {219.27f, 776.56f}, {219.27f, 753.60f}, {219.27f, 752.60f}, {236.24f, 753.60f},
    {237.24f, 753.60f}, {244.23f, 742.62f}, {244.23f, 741.62f}, {239.24f, 729.64f}, {224.26f, 729.64f},
    {212.28f, 733.64f}, {324.10f, 817.50f}, {346.06f, 818.50f}, {361.04f, 808.51f}, {362.04f, 788.54f},
    {349.06f, 780.56f}, {329.09f, 778.56f}, {328.09f, 778.56f}, {328.09f, 778.56f}, {322.10f, 780.56f},
    {314.12f, 797.53f}, {340.07f, 798.53f}, {406.96f, 751.61f}, {424.93f, 755.60f}, {438.91f, 752.60f},
    {434.92f, 739.63f}, {418.94f, 729.64f}, {401.97f, 733.64f}, {483.84f, 712.67f}, {482.84f, 712.67f},
    {482.84f, 712.67f}, {501.81f, 711.67f}, {508.79f, 692.70f}, {484.83f, 692.70f}, {579.68f, 625.81f},
    {579.68f, 625.81f}, {560.71f, 626.81f}, {565.70f, 606.84f}, {565.70f, 606.84f}, {582.67f, 605.85f},
    {582.67f, 605.85f}};
constexpr float kParkX = 1200;
constexpr float kMarkerY = 854.44f;   // the hit marker and the soap wait at this height
constexpr float kToolY = 480.72f;     // the other tools, up to the polish bottles
constexpr float kBottleY = 663.75f;   // the polish bottles
constexpr Vec2 kToolStart{700, 854};
constexpr Vec2 kTubBottleStart{600, 854};
constexpr Vec2 kPouringAt{464.87f, 657.76f};
constexpr int kFirstColour = 7, kLastColour = 11;
constexpr float kPolishBrushScale = 2, kRemoverBrushScale = 5;
// The remover works with the bottle's body, 50 left of and 90 above the finger.
constexpr Vec2 kRemoverAt{-50, 90};
// A polish spot looks clean once less than this part of the old look is left at its middle.
constexpr float kLooksClean = 0.1f;

// What one stamp of the eraser takes away at a distance from its middle, as its picture's alpha
// says: nearly all over the middle half, then less and less out to the rim.
float erasedBy(float distance, float radius) {
    const float k = distance / radius;
    if (k >= 1) return 0;
    return k <= 0.5f ? 0.9f : 0.9f * (1 - k) / 0.5f;
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float length2 = ab.x * ab.x + ab.y * ab.y;
    const float t = length2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).length();
}
// Actions the scene cancels when a newer one takes over.
constexpr int kColourFlyIn = 0x6f01;   // a chosen polish bottle on its way in
constexpr int kColourButtonFade = 0x6f02;
}  // namespace

bool FeetSpa::init() {
    if (!initActivity(1, Setting_FeetSpa)) return false;
    addBackground("Feet_Spa_bg.jpg");
    // Over the sparkles: it shows while her foot is in the tub.
    tubBg = placeSprite(this, "Feet_Spa_tab_bg_feetspa.jpg", {384, 512}, 0);
    tubBg->setOpacity(0);
    Create_Character();
    Create_MainToolPanel();
    paint.create(this, 3, sx, sy);
    finishCreation({60, 330}, {700, 330});
    paint.prepare(oldLook(false));  // the remover's
    return true;
}

void FeetSpa::Create_Character() {
    container = addCharacterContainer();
    auto place = [this](const std::string& picture, Vec2 at, int z) { return placeSprite(container, picture, at, z); };
    leg = place("Feet_Spa_leg.png", {384, 480}, 1);
    dirt = place("FeetSpa_Dirt.png", {384, 480}, 1);
    nailOverlay = place("Feet_Spa_nail_normal.png", {385.00f, 720.66f}, 1);
    nailOverlay->setVisible(false);
    char name[64];
    for (int n = 1; n <= kNails; ++n) {
        std::snprintf(name, sizeof name, "Feet_Spa_nail_cut_%d.png", n);
        Sprite* nail = place(name, kLongNailAt[n - 1], 1);
        nail->setTag(1);
        longNails_.push_back(nail);
    }
    for (int n = 1; n <= kNails; ++n) {
        std::snprintf(name, sizeof name, "Feet_Spa_nail_darty_%d.png", n);
        dirtyNails_.push_back(place(name, kDirtyNailAt[n - 1], 1));
    }
    water1 = place("Feet_Spa_water_1_use.png", {384, 527.97f}, 1);
    water1->setOpacity(0);
    water2 = place("Feet_Spa_water_2_use.png", {384, 527.97f}, 1);
    water2->setOpacity(0);
    for (const Vec2& at : kBubbleAt) {
        Sprite* bubble = place("face_spa_babble.png", at, 3);
        bubble->setOpacity(0);
        bubble->setTag(1);
        bubble->runAction(RepeatForever::create(
            Sequence::create({ScaleTo::create(0.5f, 0.95f * s()), ScaleTo::create(0.5f, s())})));
        bubbles_.push_back(bubble);
    }
    for (const Vec2& at : kBubbleAt) {
        Sprite* drop = place("Feet_Spa_drop_feetspa.png", at, 3);
        drop->setOpacity(0);
        drop->setTag(1);
        drops_.push_back(drop);
    }
    // Hit areas only: never shown.
    for (const Vec2& at : kPolishSpotAt) {
        Sprite* spot = place("fire.png", at, 20);
        spot->setScale(2 * sx, 2 * sy);
        spot->setOpacity(0);
        spot->setTag(1);
        polishSpots_.push_back(spot);
    }
}

void FeetSpa::Create_MainToolPanel() {
    buildToolPanel({.buttonFormat = "Feet_Spa_MainTool_%d.png", .buttons = 11});

    marker = placeSprite(container, "Pimpal.png", {kParkX, kMarkerY}, 100);
    marker->setVisible(false);

    struct ToolDef {
        int tag;
        const char* picture;
        bool inContainer;  // under the paint layer; the others pass over it
        float parkY;
        Vec2 start;
        Vec2 anchor;
    };
    const ToolDef defs[] = {
        {1, "Feet_Spa_soap_Use.png", true, kMarkerY, kToolStart, {0.5f, 0.5f}},
        {3, "Feet_Spa_towel_Use.png", true, kToolY, kToolStart, {0.5f, 0.5f}},
        {5, "Feet_Spa_nailcuttter_use_1.png", true, kToolY, kToolStart, {0.5f, 0.5f}},
        {6, "Feet_Spa_bottel_use.png", true, kToolY, kTubBottleStart, {0.5f, 0.5f}},
        {2, "face_spa_Shower_Use.png", false, kToolY, kToolStart, {0.6f, 0.8f}},
        {4, "Feet_Spa_nailremover_Use.png", false, kToolY, kToolStart, {0.5f, 0.5f}},
    };
    for (const ToolDef& d : defs) {
        Node* parent = d.inContainer ? static_cast<Node*>(container) : this;
        tool_[static_cast<size_t>(d.tag)] = addInHandTool(parent, d.tag, d.picture, {kParkX, d.parkY}, d.start, 100, d.anchor);
        if (d.tag == 6) {
            fallingDrop = placeSprite(container, "Feet_Spa_drop_2_feetspa.png", {374.02f, 663.75f}, 100);
            fallingDrop->setScale(0);
            fallingDrop->setAnchorPoint({0.5f, 1.0f});
        }
    }
    char name[64];
    for (int tag = kFirstColour; tag <= kLastColour; ++tag) {
        std::snprintf(name, sizeof name, "Feet_Spa_nailpolish_%d_use.png", tag - kFirstColour + 1);
        tool_[static_cast<size_t>(tag)] = addInHandTool(this, tag, name, {kParkX, kBottleY}, kToolStart, 100, {0.9f, 1.0f});
    }
}

void FeetSpa::onToolPicked(int tag) {
    if (tag == 3) {
        // The towel counts the dried drop places, also when it is picked again mid-step.
        latherCounter = countTagged(drops_, 2);
        marker->setScale(3 * sx, 3 * sy);
    }
    // Picked again, the remover goes on with the look it uncovers: a new snapshot would take
    // the clean nails laid beneath as the old look and hide the polish still to remove.
    if (tag == 4 && !removerMasked) {
        setMask();
        removerMasked = true;
        polishLeft_.assign(polishSpots_.size(), 1.0f);
    }
    if (tag >= kFirstColour && tag <= kLastColour) {
        pickColour(tag);
        return;
    }
    ActivityLayer::onToolPicked(tag);
}

void FeetSpa::pickColour(int tag) {
    setMask();
    // No other colour until this one has touched a nail.
    for (int t = kFirstColour; t <= kLastColour; ++t) {
        ui::Button* b = toolButtons[static_cast<size_t>(t - 1)];
        b->stopActionByTag(kColourButtonFade);
        auto fade = FadeOut::create(0.3f);
        fade->setTag(kColourButtonFade);
        b->runAction(fade);
        b->setEnabled(false);
    }
    for (int t = kFirstColour; t <= kLastColour; ++t) {
        Sprite* bottle = tool_[static_cast<size_t>(t)];
        bottle->stopAllActions();
        bottle->setPosition(kParkX * sx, kToolStart.y * sy);
    }
    for (Sprite* spot : polishSpots_) spot->setTag(2);
    rubCounter = 0;
    auto flyIn = Sequence::create(
        {DelayTime::create(0.5f), EaseBackInOut::create(MoveTo::create(0.3f, {kToolStart.x * sx, kToolStart.y * sy}))});
    flyIn->setTag(kColourFlyIn);
    tool_[static_cast<size_t>(tag)]->runAction(flyIn);
}

std::vector<Node*> FeetSpa::oldLook(bool colour) const {
    std::vector<Node*> look{leg};
    if (toolPanelPicture) look.push_back(toolPanelPicture);
    look.insert(look.end(), longNails_.begin(), longNails_.end());
    look.insert(look.end(), dirtyNails_.begin(), dirtyNails_.end());
    look.push_back(nailOverlay);
    if (!colour) look.insert(look.end(), toolButtons.begin(), toolButtons.end());
    return look;
}

void FeetSpa::prepareNextColour() {
    // Whatever colour the nails wear now, the next one starts from clean nails.
    Texture* worn = nailOverlay->getTexture();
    auto wearing = worn ? worn->shared_from_this() : nullptr;
    nailOverlay->setTexture("Feet_Spa_nail_normal.png");
    paint.prepare(oldLook(true));
    if (wearing) nailOverlay->setTexture(wearing);
}

void FeetSpa::setMask() {
    const bool colour = currentTool >= kFirstColour && currentTool <= kLastColour;
    Sprite* bottle = colour ? tool_[static_cast<size_t>(currentTool)] : nullptr;
    if (bottle) bottle->setVisible(false);
    // A colour that has touched a nail is replaced, never mixed with the next one.
    if (colour && polishStarted) {
        polishStarted = false;
        nailOverlay->setTexture("Feet_Spa_nail_normal.png");
    }
    paint.snapshot(oldLook(colour));

    for (Sprite* nail : dirtyNails_) nail->setVisible(false);
    nailOverlay->setVisible(true);
    if (colour) {
        char name[64];
        std::snprintf(name, sizeof name, "Feet_Spa_nailpolish_color_%d_use.png", currentTool - 6);
        nailOverlay->setTexture(name);
        bottle->setVisible(true);
    }
}

void FeetSpa::onTouchMoved(Touch* touch, Event*) {
    const Vec2 at = correctedLocation(touch);
    marker->setPosition(at);
    switch (currentTool) {
    case 1: lather(at); break;
    case 2: rinse(at); break;
    case 3: dry(at); break;
    case 4: removePolish(correctedPreviousLocation(touch), at); break;
    case 5: cutNails(at); break;
    case 6: pour(at); break;
    case 7: case 8: case 9: case 10: case 11: paintNails(correctedPreviousLocation(touch), at); break;
    default: break;  // 0 and 100 select nothing: only the marker moves
    }
}

// The soap's spots, the towel's drop places and the polish places are never drawn (the polish
// remover's places are still to do at tag 1, a colour's at tag 2).
std::vector<const Node*> FeetSpa::hiddenPlacesLeft(int tool) const {
    if (tool == 1) return spotsTagged(bubbles_, 1);
    if (tool == 3) return spotsTagged(drops_, 1);
    if (tool == 4) return spotsTagged(polishSpots_, 1);
    if (tool >= kFirstColour && tool <= kLastColour) return spotsTagged(polishSpots_, 2);
    return {};
}

void FeetSpa::lather(Vec2 at) {
    holdTool(1, at);
    latherCounter += turnSpots(bubbles_, marker, 1, 2, Fade::In, 1.0f, "Bubble_playing.mp3");
    if (latherCounter == kBubbles) finishStep(1, 2);
}

void FeetSpa::rinse(Vec2 at) {
    const Vec2 showerAt{at.x, std::min(at.y, 660 * sy)};
    holdTool(2, showerAt);
    marker->setPosition(showerAt.x, showerAt.y + 150 * sy);
    marker->setScale(3 * sx, 3 * sy);
    forEachSpotHit(bubbles_, marker, 2, [this](size_t i, Sprite* bubble) {
        startToolSound("shower_playing.mp3");
        // The dirt goes with the first rinsed bubble.
        if (!dirtFading) {
            dirtFading = true;
            dirt->runAction(FadeOut::create(1.0f));
        }
        --latherCounter;
        bubble->setTag(1);
        bubble->runAction(FadeOut::create(0.5f));
        if ((i + 1) % 2 == 0) {
            Sprite* drop = drops_[i];
            drop->runAction(Sequence::create({FadeIn::create(0.5f), CallFunc::create([this, drop] {
                drop->runAction(RepeatForever::create(Sequence::create(
                    {MoveBy::create(1.0f, {0, -30 * sy}), MoveBy::create(0, {0, 30 * sy})})));
            })}));
        }
    });
    if (latherCounter < 1) {
        marker->setScale(sx, sy);
        finishStep(2, 3);
    }
}

void FeetSpa::dry(Vec2 at) {
    holdTool(3, at);
    // Every drop place counts, also the ones that never showed.
    forEachSpotHit(drops_, marker, 1, [this](size_t, Sprite* drop) {
        startToolSound("towel_playing.mp3");
        ++latherCounter;
        drop->setTag(2);
        drop->runAction(FadeOut::create(0.5f));
    });
    if (latherCounter == kBubbles) {
        marker->setScale(sx, sy);
        finishStep(3, 4);
    }
}

void FeetSpa::removePolish(Vec2 from, Vec2 at) {
    // What looks clean is what counts: each spot follows what the eraser leaves of the old look
    // at its middle (the paint layer wipes as one stamp every unit of travel would), and counts
    // once it looks clean. The marker sits on the eraser.
    const Vec2 shift{kRemoverAt.x * sx, kRemoverAt.y * sy};
    marker->setPosition(at + shift);
    holdTool(4, at + shift);
    paint.stroke(from, at, kRemoverAt, kRemoverBrushScale);
    const Vec2 a = from + shift, b = at + shift;
    const float travel = (b - a).length();
    const float radius = paint.brush()->getContentSize().width / 2 * kRemoverBrushScale * sx;
    for (size_t i = 0; i < polishSpots_.size(); ++i) {
        Sprite* spot = polishSpots_[i];
        const Vec2 p = spot->getPosition();
        if (spot->getTag() != 1 || distanceToSegment(p, a, b) >= radius) continue;
        for (float d = 0; d < travel; d += 1) polishLeft_[i] *= 1 - erasedBy((p - (a + (b - a) * (d / travel))).length(), radius);
        if (polishLeft_[i] > kLooksClean) continue;
        startToolSound("Cream_playing.mp3");
        spot->setTag(2);
        ++rubCounter;
    }
    if (rubCounter == kPolishSpots) {
        nailOverlay->setVisible(true);
        paint.clear();
        finishStep(4, 5);
    }
}

void FeetSpa::cutNails(Vec2 at) {
    Sprite* cutter = tool_[5];
    holdTool(5, {at.x - 30 * sx, at.y - 50 * sy});
    marker->setPosition(at.x - 60 * sx, at.y - 110 * sy);
    forEachSpotHit(longNails_, marker, 1, [this, cutter](size_t, Sprite* nail) {
        Audio::getInstance().playEffect("nail cutter.mp3");
        cutter->runAction(Animate::create(
            {"Feet_Spa_nailcuttter_use_1.png", "Feet_Spa_nailcuttter_use_2.png", "Feet_Spa_nailcuttter_use_1.png"}, 0.2f));
        ++cutCounter;
        nail->setTag(2);
        nail->setVisible(false);
        auto clippings = ParticleSystem::create("NailCut.plist");
        clippings->setPosition(nail->getPosition());
        clippings->setScale(sx, sy);
        addChild(clippings, 100);
    });
    if (cutCounter == kNails) {
        finishStep(5, 6);
        water1->runAction(FadeIn::create(2.0f));
        tubBg->runAction(FadeIn::create(2.0f));
    }
}

bool FeetSpa::markerOnANail() const {
    // The dirty-nail pictures are hidden by now; their boxes still mark the five nails.
    const Rect hit = marker->getBoundingBox();
    return std::any_of(dirtyNails_.begin(), dirtyNails_.end(),
                       [&](const Sprite* nail) { return nail->getBoundingBox().intersectsRect(hit); });
}

void FeetSpa::pour(Vec2 at) {
    holdTool(6, at);
    if (!markerOnANail()) return;
    Audio::getInstance().playEffect("water.mp3");
    currentTool = 100;
    Sprite* bottle = tool_[6];
    const float startY = bottle->getPositionY();
    bottle->runAction(Sequence::create({EaseBackInOut::create(MoveTo::create(0.5f, {kPouringAt.x * sx, kPouringAt.y * sy})),
                                        DelayTime::create(8.0f), MoveTo::create(1.0f, {kParkX * sx, startY})}));
    fallingDrop->runAction(Repeat::create(
        Sequence::create({ScaleTo::create(1.0f, s()), MoveBy::create(1.0f, {0, -30 * sy}), FadeOut::create(0.5f),
                          ScaleTo::create(0, 0), FadeIn::create(0)}),
        3));
    water1->runAction(FadeOut::create(8.0f));
    tubBg->runAction(FadeOut::create(8.0f));
    water2->runAction(Sequence::create({FadeIn::create(8.0f), DelayTime::create(2.0f), FadeOut::create(0.5f)}));
    celebrationPos = {384, 512};
    celebrateAfter(9.0f);
    // The colours are usable at once, still dimmed; they brighten when the tub is done.
    prepareNextColour();
    MainTool_Button_Desable();
    for (int t = kFirstColour; t <= kLastColour; ++t) {
        ui::Button* b = toolButtons[static_cast<size_t>(t - 1)];
        b->setEnabled(true);
        auto brighten = Sequence::create({DelayTime::create(8.0f), FadeIn::create(1.0f)});
        brighten->setTag(kColourButtonFade);
        b->runAction(brighten);
        guideTo(t);
    }
}

void FeetSpa::paintNails(Vec2 from, Vec2 at) {
    Sprite* bottle = tool_[static_cast<size_t>(currentTool)];
    bottle->stopActionByTag(kColourFlyIn);
    holdTool(currentTool, at);
    marker->setPosition(at.x - 110 * sx, at.y - 110 * sy);
    if (!polishStarted && markerOnANail()) {
        polishStarted = true;
        for (int t = kFirstColour; t <= kLastColour; ++t) {
            ui::Button* b = toolButtons[static_cast<size_t>(t - 1)];
            b->stopActionByTag(kColourButtonFade);
            auto fade = FadeIn::create(0.5f);
            fade->setTag(kColourButtonFade);
            b->runAction(fade);
            b->setEnabled(true);
        }
    }
    paint.stroke(from, at, {-110, -110}, kPolishBrushScale);
    forEachSpotHit(polishSpots_, marker, 2, [this](size_t, Sprite* spot) {
        startToolSound("Cream_playing.mp3");
        spot->setTag(1);
        ++rubCounter;
    });
    if (rubCounter == kPolishSpots) {
        stopToolSound();
        nailOverlay->setVisible(true);
        paint.clear();
        prepareNextColour();
        parkTool(currentTool);
        currentTool = 100;
        celebrationPos = {384, 512};
        celebrateAfter(1.0f);
    }
}
