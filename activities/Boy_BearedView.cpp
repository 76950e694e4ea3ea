#include "activities/Boy_BearedView.h"

#include "app/Globals.h"

#include <engine/actions.h>
#include <engine/audio.h>
#include <engine/particles.h>

using namespace eng;

namespace {
constexpr Vec2 kSpotAt[Boy_BearedView::kSpotCount] = {
    {272.18f, 610.84f}, {276.18f, 586.88f}, {280.17f, 565.91f}, {284.16f, 542.95f}, {288.16f, 520.99f},
    {300.14f, 504.01f}, {314.12f, 488.04f}, {331.09f, 474.06f}, {347.06f, 460.09f}, {368.03f, 450.10f},
    {390.99f, 444.11f}, {413.95f, 449.10f}, {435.91f, 456.09f}, {453.88f, 469.07f}, {467.86f, 486.04f},
    {482.84f, 504.01f}, {493.82f, 525.98f}, {501.81f, 547.94f}, {510.79f, 570.90f}, {517.78f, 594.86f},
    {519.78f, 615.83f}, {496.81f, 584.88f}, {487.83f, 563.91f}, {477.85f, 543.95f}, {468.86f, 522.98f},
    {459.88f, 507.01f}, {445.90f, 490.04f}, {430.92f, 476.06f}, {298.14f, 570.90f}, {303.13f, 550.94f},
    {306.13f, 529.97f}, {324.10f, 512.00f}, {338.08f, 497.02f}, {355.05f, 483.05f}, {372.02f, 475.06f},
    {388.99f, 470.07f}, {407.96f, 469.07f}, {464.87f, 566.91f}, {452.89f, 547.94f}, {441.90f, 528.97f},
    {433.92f, 510.00f}, {421.94f, 497.02f}, {400.97f, 494.03f}, {379.01f, 495.03f}, {357.04f, 508.01f},
    {344.07f, 521.98f}, {331.09f, 533.96f}, {326.10f, 548.94f}, {322.10f, 568.91f}, {323.10f, 585.88f},
    {334.08f, 600.85f}, {347.06f, 590.87f}, {365.03f, 589.87f}, {387.00f, 588.87f}, {405.96f, 588.87f},
    {424.93f, 592.87f}, {440.91f, 596.86f}, {451.89f, 586.88f}, {432.92f, 533.96f}, {413.95f, 523.98f},
    {407.96f, 514.00f}, {334.08f, 549.94f}, {348.06f, 533.96f}, {363.03f, 523.98f}, {387.99f, 522.98f}};
constexpr Vec2 kDropAt[Boy_BearedView::kDropCount] = {
    {276, 752}, {332, 759}, {399, 755}, {480, 763}, {520, 696}, {511, 633}, {477, 602}, {295, 611},
    {266, 656}, {342, 642}, {394, 641}, {490, 582}, {440, 524}, {355, 523}, {316, 544}};
constexpr float kToolY = 854.44f;
constexpr Vec2 kToolStart{700, 854};
constexpr float kPark = 1200;
}  // namespace

bool Boy_BearedView::init() {
    if (!initActivity(3, Setting_Boy_BeardView)) return false;
    addBackground("Boy_Beared_BG.jpg");
    for (auto& child : getChildren())
        if (auto* p = child->pictureFile(); p && *p == "Boy_Beared_BG.jpg") background = static_cast<Sprite*>(child.get());
    paint.create(this, 3, sx, sy);
    Create_Character();
    Create_MainToolPanel();
    finishCreation({60, 650}, {60, 500});
    paint.prepare(oldLook(1));  // each spot step's old look is painted ahead while the one before plays
    return true;
}

void Boy_BearedView::Create_Character() {
    container = addCharacterContainer();
    auto place = [this](const std::string& picture, Vec2 at, int z) { return placeSprite(container, picture, at, z); };
    boy = place("Boy_Beared_boy.png", {388.00f, 513.00f}, 1);
    stubble = place("Boy_Beared_beared_Small.png", {387.00f, 551.00f}, 1);
    longBeard = place("Boy_Beared_beared.png", {387.00f, 554.00f}, 1);
    foam = place("Boy_Beared_ShavingFom.png", {388.99f, 562.92f}, 1);
    foam->setVisible(false);
    noseHair_[0] = place("Boy_Beared_nose_hair_1.png", {378.00f, 596.00f}, 1);
    noseHair_[1] = place("Boy_Beared_nose_hair_2.png", {399.00f, 587.00f}, 1);
    for (Sprite* hair : noseHair_) hair->setTag(1);

    // Hit areas only: never shown.
    for (const Vec2& at : kSpotAt) {
        Sprite* spot = place("fire.png", at, 20);
        spot->setScale(2 * sx, 2 * sy);
        spot->setOpacity(0);
        spot->setTag(1);
        spots_.push_back(spot);
    }
    for (const Vec2& at : kDropAt) {
        Sprite* drop = place("WaterDrops.png", at, 1);
        drop->setVisible(false);
        drop->setTag(1);
        drops_.push_back(drop);
    }
}

void Boy_BearedView::Create_MainToolPanel() {
    buildToolPanel({.buttonFormat = "Boy_BearedView_button_%d.png", .buttons = 6, .listDrop = 500, .listHeight = 300, .margin = 150});

    struct ToolDef {
        int tag;
        const char* picture;
        bool inContainer;  // inside the character container, so under the paint layer
        int z;
        Vec2 anchor;
    };
    const ToolDef defs[6] = {
        {1, "Boy_Beared_trimmer_use_1.png", false, 10, {0.5f, 0.5f}},
        {3, "Boy_Beared_ShavingBrush_use.png", false, 10, {0.5f, 0.5f}},
        {5, "face_spa_Shower_Use.png", false, 2, {0.6f, 0.8f}},
        {2, "Boy_Beared_Scisor_use_2.png", true, 1, {0.5f, 0.5f}},
        {4, "Boy_BearedView_ShavingRazor_Use.png", true, 1, {0.5f, 0.5f}},
        {6, "face_spa_towel_Use.png", true, 10, {0.5f, 0.5f}},
    };
    for (const ToolDef& d : defs) {
        Node* parent = d.inContainer ? static_cast<Node*>(container) : this;
        tool_[static_cast<size_t>(d.tag)] = addInHandTool(parent, d.tag, d.picture, {kPark, kToolY}, kToolStart, d.z, d.anchor);
    }
    tool_[1]->runAction(Animate::create({"Boy_Beared_trimmer_use_1.png", "Boy_Beared_trimmer_use_2.png"}, 0.2f));
    auto trimmerHead = Sprite::create("Boy_Beared_trimmer_Dummy.png");
    trimmerHead->setPosition(50, 200);
    tool_[1]->addChild(trimmerHead, 1);
    auto razorHead = Sprite::create("Boy_BearedView_ShavingRazor_Use_Dummy.png");
    razorHead->setPosition(35, 165);
    tool_[4]->addChild(razorHead, 1);

    auto hit = Sprite::create("Pimpal.png");
    hit->setScale(sx, sy);
    hit->setPosition(kPark * sx, kToolY * sy);
    hit->setVisible(false);
    container->addChild(hit, 1);
    marker = hit.get();
}

void Boy_BearedView::onToolPicked(int tag) {
    ActivityLayer::onToolPicked(tag);
    if (tag != 1 && tag != 3 && tag != 4) return;
    // Picked again in the middle of its step the tool goes on where it was: a fresh snapshot
    // would take the look already changed (the beard gone, the foam everywhere) as the old one.
    if (maskedStep_ == tag) return;
    for (Sprite* spot : spots_) spot->setTag(1);
    spotCounter = 0;
    setMask(tag);
}

std::vector<Node*> Boy_BearedView::oldLook(int tag) const {
    std::vector<Node*> look;
    if (tag == 1) look = {stubble, longBeard, toolPanelPicture};
    else if (tag == 3) look = {background, boy, stubble, foam, toolPanelPicture};
    else if (tag == 4) look = {toolPanelPicture, foam};
    else return look;
    look.insert(look.end(), toolButtons.begin(), toolButtons.end());
    std::erase(look, nullptr);
    return look;
}

void Boy_BearedView::setMask(int tag) {
    if (tag != 1 && tag != 3 && tag != 4) return;
    paint.snapshot(oldLook(tag));

    if (tag == 1) {
        longBeard->setVisible(false);
        stubble->setVisible(true);
    } else if (tag == 3) {
        foam->setVisible(true);
    } else {
        stubble->setVisible(false);
        foam->setVisible(false);
    }
    maskedStep_ = tag;
}

void Boy_BearedView::clearPaintLayer() {
    paint.clear();
    maskedStep_ = 0;
}

void Boy_BearedView::onTouchMoved(Touch* touch, Event*) {
    const Vec2 at = correctedLocation(touch);
    const Vec2 from = correctedPreviousLocation(touch);
    marker->setPosition(at);
    switch (currentTool) {
    case 1: trim(at, from); break;
    case 2: snip(at); break;
    case 3: foamUp(at, from); break;
    case 4: shave(at, from); break;
    case 5: wet(at); break;
    case 6: dry(at); break;
    default: break;  // 0 and 100 select nothing: only the marker moves
    }
}

bool Boy_BearedView::workBeard(const std::string& sound) {
    forEachSpotHit(spots_, marker, 1, [&](size_t, Sprite* spot) {
        startToolSound(sound);
        spot->setTag(2);
        ++spotCounter;
    });
    // One move can meet several spots at once and carry the counter past 55: the step ends
    // then too, or it could never end.
    return spotCounter >= kSpotsToFinish;
}

void Boy_BearedView::trim(Vec2 at, Vec2 from) {
    holdTool(1, at);
    marker->setPosition(at.x, at.y + 80 * sy);
    paint.stroke(from, at, {0, 80}, 5);
    if (!workBeard("trimmer sound.mp3")) return;
    longBeard->setVisible(false);
    clearPaintLayer();
    paint.prepare(oldLook(3));
    finishStep(1, 2);
}

void Boy_BearedView::snip(Vec2 at) {
    Sprite* scissors = tool_[2];
    holdTool(2, at);
    marker->setPosition(at.x, at.y + 80 * sy);
    const Rect hit = marker->getBoundingBox();
    for (Sprite* hair : noseHair_) {
        if (hair->getTag() != 1 || !hair->getBoundingBox().intersectsRect(hit)) continue;
        scissors->setPositionX(hair->getPositionX());
        hair->runAction(Sequence::create({DelayTime::create(1.0f), Hide::create()}));
        Audio::getInstance().playEffect("scissor_Cut.mp3");
        hair->setTag(2);
        scissors->runAction(Animate::create({"Boy_Beared_Scisor_use_1.png", "Boy_Beared_Scisor_use_2.png",
                                             "Boy_Beared_Scisor_use_1.png", "Boy_Beared_Scisor_use_2.png",
                                             "Boy_Beared_Scisor_use_1.png"},
                                            0.2f));
        auto snipped = ParticleSystem::create("eyebrow.plist");
        snipped->setPosition(hair->getPosition());
        snipped->setScale(sx, sy);
        addChild(snipped, 100);
    }
    if (noseHair_[0]->getTag() != 2 || noseHair_[1]->getTag() != 2) return;
    // The scissors stay for the last snip to be seen before they leave.
    currentTool = 100;
    scissors->runAction(Sequence::create(
        {DelayTime::create(2.0f),
         EaseBackInOut::create(MoveTo::create(0.5f, {kPark * sx, scissors->getPositionY()}))}));
    celebrationPos = {384, 512};
    celebrateAfter(1.0f);
    MainTool_Button_Desable();
    enableToolButton(3);
}

void Boy_BearedView::foamUp(Vec2 at, Vec2 from) {
    holdTool(3, at);
    marker->setPosition(at.x, at.y + 80 * sy);
    paint.stroke(from, at, {0, 80}, 4);
    if (!workBeard("Cream_playing.mp3")) return;
    foam->setVisible(true);
    clearPaintLayer();
    paint.prepare(oldLook(4));
    finishStep(3, 4);
}

void Boy_BearedView::shave(Vec2 at, Vec2 from) {
    holdTool(4, at);
    paint.stroke(from, at, {0, 50}, 5);
    if (!workBeard("razer.mp3")) return;
    stubble->setVisible(false);
    clearPaintLayer();
    finishStep(4, 5);
}

void Boy_BearedView::wet(Vec2 at) {
    holdTool(5, at);
    marker->setPosition(at.x, at.y + 150 * sy);
    forEachSpotHit(drops_, marker, 1, [this](size_t, Sprite* drop) {
        startToolSound("shower_playing.mp3");
        ++dropCounter;
        drop->setTag(2);
        // Fading out while it drips for good: shows, falls 10 and fades, jumps back up.
        drop->runAction(FadeOut::create(1.0f));
        drop->runAction(RepeatForever::create(Sequence::create(
            {Show::create(), FadeTo::create(0, 255), MoveBy::create(1.0f, {0, -10 * sy}), FadeOut::create(0.3f),
             MoveBy::create(0, {0, 10 * sy})})));
    });
    if (dropCounter == kDropCount) finishStep(5, 6);
}

void Boy_BearedView::dry(Vec2 at) {
    holdTool(6, at);
    marker->setScale(3 * s());
    forEachSpotHit(drops_, marker, 2, [this](size_t, Sprite* drop) {
        startToolSound("towel_playing.mp3");
        --dropCounter;
        drop->setTag(1);
        drop->stopAllActions();
        drop->setVisible(false);
    });
    if (dropCounter < 1) finishStep(6, 0, 1.0f, 1.0f);
}
