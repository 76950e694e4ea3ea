/*
 * Runs a hair-washing level in which six tools, numbered 1 to 6, work on one picture of her head.
 * After init has built the scene, touch moves drive the steps: onTouchMoved puts a hidden hit
 * marker at the finger and calls the current tool's method, which may shift the marker to where
 * the tool works. Progress is kept in sprite tags, opacities and two counters, and finishStep is
 * given the tool that follows. Steps use what earlier ones leave behind: the rinse leaves bubbles
 * at tag 1 and the counter at 0 for the second shower, and the towel needs the marker as the dryer
 * enlarged it.
 */
#include "activities/HairSpa.h"

#include "app/Globals.h"

#include <engine/actions.h>
#include <engine/audio.h>
#include <engine/particles.h>

#include <algorithm>

using namespace eng;

namespace {
// Places in unscaled layout units; each entry makes one bubble and one drop. The point {603.64,
// 807.51} stands twice in a row, and both entries get their own sprite and tag, so both count
// towards the 28.
constexpr Vec2 kBubbleAt[28] = {
    {351.05f, 960.26f}, {270.19f, 918.33f}, {224.26f, 834.47f}, {182.33f, 738.63f}, {137.41f, 656.76f},
    {192.32f, 642.78f}, {134.41f, 557.92f}, {229.25f, 557.92f}, {448.89f, 945.29f}, {379.01f, 869.41f},
    {410.96f, 783.55f}, {465.87f, 858.43f}, {541.74f, 897.37f}, {586.67f, 813.50f}, {603.64f, 807.51f},
    {603.64f, 807.51f}, {534.75f, 772.57f}, {481.84f, 746.61f}, {561.71f, 685.71f}, {626.60f, 731.64f},
    {632.59f, 594.86f}, {631.59f, 612.83f}, {574.69f, 591.87f}, {545.73f, 534.96f}, {625.60f, 524.98f},
    {315.11f, 815.50f}, {308.12f, 838.46f}, {649.56f, 669.74f}};
constexpr float kToolY = 854.44f;
constexpr float kShowerY = 480.72f;
constexpr Vec2 kToolStart{700, 854};
// The air particles are a child of the dryer, so they are parked out here with it, ten times as
// far away as the other tools.
constexpr float kDryerPark = 12000;
}  // namespace

// The character has to come before the tool panel, because the panel adds the marker and the tools
// to the container that Create_Character sets.
bool HairSpa::init() {
    if (!initActivity(3, Setting_HairSpa)) return false;
    addBackground("Hair_Spa_spa_bg.jpg");
    Create_Character();
    Create_MainToolPanel();
    finishCreation({60, 400}, {700, 400});
    return true;
}

void HairSpa::Create_Character() {
    container = addCharacterContainer();
    auto place = [this](const std::string& picture, Vec2 at, int z) { return placeSprite(container, picture, at, z); };
    place("makeup_character.png", {384, 512}, 1);
    dustMask = place("Hair_Spa_spa_character_dust_mask.png", {391.99f, 626.81f}, 1);
    hair = place("Hair_Spa_spa_hair_1.png", {380.01f, 586.88f}, 1);
    wetHair = place("Hair_Spa_spa_water_hair_1.png", {380.01f, 606.84f}, 1);
    wetHair->setOpacity(0);
    // The four frames loop from the start while the picture is transparent, so the later steps
    // only have to change its opacity.
    wetHair->runAction(RepeatForever::create(Animate::create(
        {"Hair_Spa_spa_water_hair_1.png", "Hair_Spa_spa_water_hair_2.png", "Hair_Spa_spa_water_hair_3.png",
         "Hair_Spa_spa_water_hair_4.png"},
        0.5f)));
    creamOverlay = place("Hair_Spa_spa_panel_bottle_2_use.png", {382.00f, 688.71f}, 1);
    creamOverlay->setOpacity(0);

    // Tag 1 marks a spot still to be lathered, tag 2 a lathered one. The hit tests go by tag and
    // box, so a bubble can be reached while its opacity is 0.
    for (const Vec2& at : kBubbleAt) {
        Sprite* bubble = place("face_spa_babble.png", at, 3);
        bubble->setOpacity(0);
        bubble->setTag(1);
        bubble->runAction(RepeatForever::create(
            Sequence::create({ScaleTo::create(0.5f, 0.95f * s()), ScaleTo::create(0.5f, s())})));
        bubbles_.push_back(bubble);
    }
    // Made from the same table in the same order, so drops_[i] lies beneath bubbles_[i]; wet
    // relies on that pairing.
    for (const Vec2& at : kBubbleAt) {
        Sprite* drop = place("WaterDrops.png", at, 2);
        drop->setScale(2 * sx, 2 * sy);
        drop->setOpacity(0);
        drop->setTag(1);
        drops_.push_back(drop);
    }
}

void HairSpa::Create_MainToolPanel() {
    buildToolPanel({.buttonFormat = "HairSpa_button_%d.png", .buttons = 6, .listDrop = 470, .listHeight = 300, .margin = 150});

    auto hit = Sprite::create("Pimpal.png");
    hit->setScale(sx, sy);
    hit->setPosition(1200 * sx, kToolY * sy);
    hit->setVisible(false);
    container->addChild(hit, 1);
    // The container holds the node once it is added; marker is a plain pointer and does not keep
    // it alive.
    marker = hit.get();

    struct ToolDef {
        int tag;
        const char* picture;
        float parkX, parkY;
        int z;
        Vec2 anchor;
    };
    // In the order they lie in the scene: hands and towel, the dryer on top of them, then the showers.
    const ToolDef defs[6] = {
        {1, "Hair_Spa_hand.png", 1200, kToolY, 100, {0.5f, 0.5f}},
        {3, "Hair_Spa_hand.png", 1200, kToolY, 100, {0.5f, 0.5f}},
        {6, "Hair_Spa_towel_Use.png", 1200, kToolY, 100, {0.5f, 0.5f}},
        {5, "Hair_Spa_spa_dryer_use.png", kDryerPark, kToolY, 100, {0.245f, 0.8f}},
        {2, "face_spa_Shower_Use.png", 1200, kShowerY, 10, {0.9f, 0.2f}},
        {4, "face_spa_Shower_Use.png", 1200, kShowerY, 10, {0.9f, 0.2f}},
    };
    // Tools are stored under their tag, not in list order, so slot 0 of the array stays null.
    for (const ToolDef& d : defs) {
        tool_[static_cast<size_t>(d.tag)] = addInHandTool(container, d.tag, d.picture, {d.parkX, d.parkY}, kToolStart, d.z, d.anchor);
    }
    // The dryer blows from its nozzle.
    auto air = ParticleSystem::create("Drayer.plist");
    air->setPosition(50, 560);
    air->setScale(0.5f * sx, sy);
    tool_[5]->addChild(air, 9);
}

// The marker goes to the finger first, so lather, cream and towel test at the finger itself, while
// the showers and the dryer move it again before testing.
void HairSpa::onTouchMoved(Touch* touch, Event*) {
    Vec2 at = correctedLocation(touch);
    marker->setPosition(at);
    switch (currentTool) {
    case 1: lather(at); break;
    case 2: rinse(at); break;
    case 3: cream(at); break;
    case 4: wet(at); break;
    case 5: blowDry(at); break;
    case 6: towel(at); break;
    default: break;  // 0 and 100 select nothing: only the marker moves
    }
}

// The soap's spots show only once reached; the shower wets the rinsed, invisible ones.
std::vector<const Node*> HairSpa::hiddenPlacesLeft(int tool) const {
    if (tool == 1 || tool == 4) return spotsTagged(bubbles_, 1);
    return {};
}

// A bubble goes from tag 1 to 2 when the marker reaches it, so it no longer matches on later moves
// and is counted once.
void HairSpa::lather(Vec2 at) {
    holdTool(1, at);
    latherCounter += turnSpots(bubbles_, marker, 1, 2, Fade::In, 1.0f, "Bubble_playing.mp3");
    if (latherCounter == kSpotCount) finishStep(1, 2);
}

// Undoes lather: tag 2 goes back to 1 and the counter runs from 28 down to 0. Both end states are
// what wet starts from.
void HairSpa::rinse(Vec2 at) {
    holdTool(2, at);
    marker->setPosition(at.x, at.y + 150 * sy);
    forEachSpotHit(bubbles_, marker, 2, [this](size_t, Sprite* bubble) {
        startToolSound("shower_playing.mp3");
        --latherCounter;
        bubble->setTag(1);
        bubble->runAction(FadeOut::create(1.0f));
        // The wet hair gains 10 for each bubble and stops at 240, after 24 of the 28. Without the
        // bound the sum would pass 255 and wrap in uint8_t. The end of the step sets the full 255.
        if (wetHair->getOpacity() <= 239) wetHair->setOpacity(static_cast<uint8_t>(wetHair->getOpacity() + 10));
    });
    if (latherCounter < 1) {
        finishStep(2, 3);
        wetHair->setOpacity(255);
        wetHair->runAction(Sequence::create({DelayTime::create(2.0f), FadeOut::create(2.0f)}));
    }
}

// The overlay's box is tested, so this works while the cream is still transparent. An overlapping
// move adds 5: from 0 the 48th one reaches 240, which is above 239, and the same move sets 255 and
// ends the step.
void HairSpa::cream(Vec2 at) {
    holdTool(3, at);
    if (!marker->getBoundingBox().intersectsRect(creamOverlay->getBoundingBox())) return;
    if (creamOverlay->getOpacity() <= 239) {
        startToolSound("Cream_playing.mp3");
        creamOverlay->setOpacity(static_cast<uint8_t>(creamOverlay->getOpacity() + 5));
    }
    // The move that lays the last of the cream ends the step.
    if (creamOverlay->getOpacity() > 239) {
        creamOverlay->setOpacity(255);
        finishStep(3, 4);
    }
}

void HairSpa::wet(Vec2 at) {
    holdTool(4, at);
    marker->setPosition(at.x, at.y + 150 * sy);
    // The rinsed bubbles are invisible by now and serve as the places to wet.
    forEachSpotHit(bubbles_, marker, 1, [this](size_t i, Sprite* bubble) {
        ++latherCounter;
        // Tag 2 takes the spot out of later hit tests and out of hiddenPlacesLeft.
        bubble->setTag(2);
        drops_[i]->runAction(FadeIn::create(1.0f));
        if (creamOverlay->getOpacity() > 9) {
            startToolSound("shower_playing.mp3");
            creamOverlay->setOpacity(static_cast<uint8_t>(creamOverlay->getOpacity() - 5));
        }
    });
    // 28 spots at 5 each bring the cream only from 255 to 115, so what is left is cleared here at
    // once.
    if (latherCounter == kSpotCount) {
        stopToolSound();
        creamOverlay->setOpacity(0);
        finishStep(4, 5);
    }
}

void HairSpa::blowDry(Vec2 at) {
    // Holding the dryer at 250 or more keeps its marker, 150 to the left, at 100 or more: a touch
    // at x 0 gives 250 and 100 in layout units.
    Vec2 dryerAt{std::max(at.x, 250 * sx), at.y};
    holdTool(5, dryerAt);
    marker->setPosition(dryerAt.x - 150 * sx, at.y);
    marker->setScale(5);
    // Drops still have the tag 1 they were created with, as wet only fades them in, so they can be
    // counted here in a counter of their own.
    driedCounter += turnSpots(drops_, marker, 1, 2, Fade::Out, 0.5f, "hairDryer.mp3");
    if (driedCounter == kSpotCount) {
        finishStep(5, 6);
        hair->setTexture("Hair_Spa_spa_hair_2.png");
        hair->setPosition(387.99f * sx, 555.93f * sy);
    }
}

// One overlap with the dust mask completes the step; there are no spots to count.
void HairSpa::towel(Vec2 at) {
    holdTool(6, at);
    // Still the enlarged marker of the dryer.
    if (!marker->getBoundingBox().intersectsRect(dustMask->getBoundingBox())) return;
    Audio::getInstance().playEffect("Particle_sound.mp3");
    hair->setTexture("Hair_Spa_spa_towel_use.png");
    hair->setPosition(387.99f * sx, 821.46f * sy);
    finishStep(6, 0, 1.0f, 1.0f);
}
