/*
 * Shows the feedback for a kept picture as two separate nodes put on the current scene. A white
 * layer fades out above everything, while a card built from the picture's pixels waits, then moves
 * and shrinks towards the share button. Both nodes are driven by actions that end in RemoveSelf,
 * so nothing has to be cleaned up after the call returns. Without a running scene or with an empty
 * picture nothing happens.
 */
#include "bridge/PictureTaken.h"

#include <engine/actions.h>
#include <engine/audio.h>
#include <engine/director.h>
#include <engine/scene.h>
#include <engine/sprite.h>
#include <engine/texture.h>

#include <memory>

using namespace eng;

namespace {
// The flash takes this order and the card one less, so the white covers the card at first and
// uncovers it while fading.
constexpr int kOverEverything = 1 << 20;
// The card is gone after 0.35 + 0.6 = 0.95 s. It starts to move at 0.35 s, while the last of the
// 0.5 s flash is still fading.
constexpr float kFlashSeconds = 0.5f, kHoldSeconds = 0.35f, kFlySeconds = 0.6f;
constexpr float kCardScale = 0.4f, kArrivedScale = 0.06f, kBorder = 16;

// The share button the child pressed, or where the fans keep it when none shows.
Vec2 shareButton(Node* scene) {
    Node* found = nullptr;
    auto walk = [&](auto&& self, Node* n) -> void {
        // A hidden node ends the walk for its whole subtree, so a share button under a hidden
        // parent does not count. The first match in tree order wins.
        if (found || !n->isVisible()) return;
        const std::string* picture = n->pictureFile();
        if (picture && *picture == "Share-Button.png") found = n;
        for (auto& child : n->getChildren()) self(self, child.get());
    };
    walk(walk, scene);
    return found ? found->getWorldPosition() : Vec2{60, 960};
}
}  // namespace

void showPictureTaken(const Picture& picture) {
    Director& d = director();
    Scene* scene = d.getCurrentScene();
    if (!scene || picture.empty()) return;
    const Size win = d.getWinSize();

    auto flash = LayerColor::create({255, 255, 255, 255}, win.width, win.height);
    flash->setLeftOutOfPictures(true);
    scene->addChild(flash.get(), kOverEverything);
    flash->runAction(Sequence::create({FadeOut::create(kFlashSeconds), RemoveSelf::create()}));
    Audio::getInstance().playEffect("click.mp3");

    // The picture as a little white-edged card, the size of the screen at scale 1.
    auto texture = std::make_shared<Texture>("picture of the look", picture.width, picture.height,
                                             textures::premultipliedBottomUp(picture.rgba.data(), picture.width, picture.height));
    auto card = Node::create();
    card->setLeftOutOfPictures(true);
    auto edge = LayerColor::create({255, 255, 255, 255}, win.width + 2 * kBorder, win.height + 2 * kBorder);
    // Shifts the layer so that it is centred on the card's origin. In a window 800 wide it is 832
    // wide and runs from -416 to 416, which leaves 16 on each side of the photo.
    edge->setPosition(-win.width / 2 - kBorder, -win.height / 2 - kBorder);
    card->addChild(edge.get());
    auto photo = Sprite::createWithTexture(texture);
    // Fits the picture's pixels to the window whatever their density: 1600 pixels across in a
    // window 800 wide give a scale of 0.5.
    photo->setScale(win.width / float(picture.width), win.height / float(picture.height));
    card->addChild(photo.get());
    card->setPosition(win.width / 2, win.height / 2);
    card->setScale(kCardScale);
    scene->addChild(card.get(), kOverEverything - 1);
    // The move and the shrink are two sequences running side by side with the same hold and the
    // same length. Keep their times equal, because the second one removes the card when it ends.
    card->runAction(Sequence::create({DelayTime::create(kHoldSeconds), MoveTo::create(kFlySeconds, shareButton(scene))}));
    card->runAction(Sequence::create({DelayTime::create(kHoldSeconds), ScaleTo::create(kFlySeconds, kArrivedScale),
                                      RemoveSelf::create()}));
}
