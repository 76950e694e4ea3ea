// Nail decoration through the headless director with the real pictures: the three care steps by
// ordinary strokes, then the decoration trays with their locked items and the rewarded video.
#include "scene_test_fixture.h"

#include "activities/NailDecoration.h"
#include "app/SettingsKeys.h"
#include "bridge/HostCallbacks.h"

#include <engine/sprite.h>

#include <algorithm>

using namespace eng;

namespace {
constexpr Vec2 kStart{700, 560};  // beside the hand, on no nail, tool or button

struct NailDecorationTest : SceneTest {
    void SetUp() override {
        SceneTest::SetUp();
        show([] { return NailDecoration::createScene(); });
        ASSERT_NE(nails(), nullptr);
    }

    static NailDecoration* nails() { return layer<NailDecoration>(); }
    static void pick(int n) { pickTool(nails(), n, 162); }
    // Items are numbered from 1 as in the picture names, while the list of buttons starts at 0.
    static ui::Button* item(int k) { return nails()->getItemButtons()[static_cast<size_t>(k - 1)]; }
    std::vector<int> enabledButtons() const {
        std::vector<int> out;
        for (auto* b : nails()->getToolButtons())
            if (b->isEnabled()) out.push_back(b->getTag());
        return out;
    }
    // Where the finger goes for care tool n to work on a piece centred at p.
    static Vec2 fingerFor(int tool, Vec2 p) {
        // The cutter and the second tool work to the lower left of the finger, the third right
        // under it. For a piece at (300, 400) the finger goes to (410, 475), (400, 470) or (300,
        // 400).
        if (tool == 1) return {p.x + 110, p.y + 75};
        if (tool == 2) return {p.x + 100, p.y + 70};
        return p;
    }
    static const std::vector<Sprite*>& pieces(int tool) {
        return tool == 1 ? nails()->getTips() : tool == 2 ? nails()->getRoughA() : nails()->getRoughB();
    }
    // One touch that rubs piece i of care tool n `moves` times.
    static void rubPiece(int tool, size_t i, int moves) {
        // The touch begins at kStart, away from the nails, so just the moves count as rubs. They
        // alternate between two places one unit apart.
        const Vec2 f = fingerFor(tool, centreOf(pieces(tool)[i]));
        touch(TouchPhase::Began, kStart);
        frames();
        for (int m = 0; m < moves; ++m) {
            touch(TouchPhase::Moved, f + Vec2{static_cast<float>(m % 2), 0});
            frames();
        }
        touch(TouchPhase::Ended, f);
        frames();
    }
    void careStep(int tool) {
        pick(tool);
        // A tip needs a single move. A rough nail loses 5 of its 255 opacity with each rub and is
        // gone after 51, so 52 leaves one to spare.
        for (size_t i = 0; i < NailDecoration::kNails; ++i) rubPiece(tool, i, tool == 1 ? 1 : 52);
    }
    void playCare() {
        for (int t = 1; t <= 3; ++t) {
            careStep(t);
            // Tool 100 means that none is in hand, which is how a finished step shows. A failed
            // ASSERT leaves this helper alone: the calling test carries on after it.
            ASSERT_EQ(nails()->getCurrentTool(), 100) << "care step " << t << " did not end";
            seconds(1.2f);
        }
    }
    // Scrolls the tray until item k lies inside it and taps it.
    void tapItem(int k) {
        // A decoration tool must have been picked first, because until then the list is parked far
        // to the right of the screen.
        const Rect view = nails()->getItemList()->getWorldBoundingBox();
        for (int tries = 0; tries < 8; ++tries) {
            const Rect box = item(k)->getWorldBoundingBox();
            if (box.minY() >= view.minY() && box.maxY() <= view.maxY()) break;
            // The list follows the finger, so the drag is as long as the item is away from the
            // middle, but at most 250 a try. With the view's middle at 600 and an item at 900 the
            // shift is -300, cut to -250: the finger goes from 725 down to 475. The item's box is
            // read again on the next try.
            const float shift = std::clamp(view.midY() - box.midY(), -250.0f, 250.0f);
            drag({700, view.midY() - shift / 2}, {700, view.midY() + shift / 2}, 10);
            seconds(0.6f);
        }
        const Vec2 c = centreOf(item(k));
        // An item whose centre lies right of x 740 is tapped at 740, at the same height.
        tap({std::min(c.x, 740.0f), c.y});
    }
    static bool badgeShown(int tool, int k) {
        // A tool and item without a badge give null, which counts as not shown. So does a visible
        // badge parked away from its button, hence the check of its place and not of its
        // visibility alone.
        Node* badge = nails()->getBadge(tool, k);
        if (!badge || !badge->isVisible()) return false;
        // On its button: within the button's own picture.
        const Size button = badge->getParent()->getContentSize();
        const Vec2 at = badge->getPosition();
        return at.x >= 0 && at.y >= 0 && at.x <= button.width && at.y <= button.height;
    }
    const std::string& nailsPicture() const { return *nails()->getNails()->pictureFile(); }
};
}  // namespace

TEST_F(NailDecorationTest, TheTrayIsOffScreenUntilADecorationToolIsChosen) {
    EXPECT_EQ(NailDecoration_MainTool_clicked, 0);
    EXPECT_EQ(nails()->getItemPanel()->getPosition(), (Vec2{1068, 662}));
    EXPECT_EQ(nails()->getItemList()->getPosition(), (Vec2{6300, 352}));
    // Finishing the care enables the decoration tools but doesn't bring in the tray. The list
    // still stands at 6300 until one of them is picked.
    playCare();
    EXPECT_EQ(nails()->getItemList()->getPositionX(), 6300);
    pick(5);
    EXPECT_EQ(nails()->getItemPanel()->getPosition(), (Vec2{684, 667}));
    EXPECT_EQ(nails()->getItemList()->getPosition(), (Vec2{650, 352}));
    EXPECT_EQ(*item(3)->pictureFile(), "NailDecoration_Panel_Item_5_3.png");
}

TEST_F(NailDecorationTest, EachCareStepHandsOnAndTheLastOpensAllThreeTrays) {
    struct Step {
        int tool;
        std::vector<int> enabledAfter;
    };
    const Step steps[] = {{1, {2}}, {2, {3}}, {3, {4, 5, 6}}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tool);
        EXPECT_EQ(enabledButtons(), std::vector<int>{s.tool});
        careStep(s.tool);
        EXPECT_EQ(nails()->getCurrentTool(), 100);
        EXPECT_EQ(NailDecoration_MainTool_clicked, 100);
        // The counter starts again with each step: it reaches kNails three times and doesn't add
        // up over the steps.
        EXPECT_EQ(nails()->getStepCounter(), NailDecoration::kNails);
        EXPECT_EQ(enabledButtons(), s.enabledAfter);
        for (Sprite* piece : pieces(s.tool)) EXPECT_EQ(piece->getTag(), 2);
        // The cutter waits 0.5 s before it goes home, the others 0.3 s; both take 0.5 s.
        Sprite* tool = nails()->getTool(s.tool);
        const Vec2 working = tool->getPosition();
        // The cutter is home after 0.5 + 0.5 = 1.0 s, the others after 0.3 + 0.5 = 0.8 s. The
        // check at 0.45 s falls inside the cutter's wait, and the one at 1.05 s after all the
        // journeys.
        seconds(0.45f);
        if (s.tool == 1) {
            EXPECT_EQ(tool->getPosition(), working) << "the cutter still waits";
        }
        seconds(0.6f);
        EXPECT_EQ(tool->getPositionX(), 1200);
        seconds(0.5f);
    }
    for (Sprite* tip : nails()->getTips()) EXPECT_FALSE(tip->isVisible());
}

TEST_F(NailDecorationTest, ARoughNailTakes51RubsAndItsSoundStopsWhenItIsDone) {
    careStep(1);
    seconds(1.2f);
    pick(2);
    Sprite* piece = nails()->getRoughA()[2];
    audio->clearCalls();
    // 50 rubs take 250 of 255, which leaves 5 and the nail unfinished at tag 1. The progress
    // outlasts the lift, so a single rub in the next touch completes it.
    rubPiece(2, 2, 50);
    EXPECT_EQ(piece->getOpacity(), 5);
    EXPECT_EQ(piece->getTag(), 1);
    EXPECT_EQ(nails()->getStepCounter(), 0);
    // One touch: the 51st rub takes the last of it away, counts the nail at once and silences the
    // rub, even if the finger lifts right then; the next nail starts it again.
    const Vec2 f = fingerFor(2, centreOf(piece));
    const Vec2 next = fingerFor(2, centreOf(nails()->getRoughA()[3]));
    touch(TouchPhase::Began, kStart);
    frames();
    touch(TouchPhase::Moved, f);
    frames();
    EXPECT_EQ(piece->getOpacity(), 0);
    EXPECT_EQ(piece->getTag(), 2);
    EXPECT_EQ(nails()->getStepCounter(), 1);
    EXPECT_FALSE(Is_Effect_Sound_Playing);
    touch(TouchPhase::Moved, next);
    frames();
    EXPECT_TRUE(Is_Effect_Sound_Playing);
    touch(TouchPhase::Ended, next);
    frames();
    // Counted since clearCalls. The first touch starts one loop and the next nail the second; the
    // finishing rub between them must start none, or there would be three.
    size_t loops = 0;
    for (auto& c : audio->calls()) loops += c.kind == RecordingAudioBackend::Kind::PlayEffect && c.file == "BrushRub.mp3" && c.loop;
    EXPECT_EQ(loops, 2u) << "the first rubs, then again on the next nail after the finished one";
}

TEST_F(NailDecorationTest, OddItemsAreFreeAndEvenItemsOfEveryTrayWaitForAVideo) {
    playCare();
    // A fresh install writes keys for tools 1 to 4 only; tools 5 and 6 have none, and still lock.
    EXPECT_EQ(saved().count(keys::NailLock(5, 2)), 0u);
    for (int tool : {4, 5, 6}) {
        SCOPED_TRACE(tool);
        pick(tool);
        for (int k = 1; k <= NailDecoration::kItems; ++k) EXPECT_EQ(badgeShown(tool, k), k % 2 == 0) << "item " << k;
        // All trays share the same ten or so buttons' places, so badges of the trays not chosen
        // have to be out of sight.
        for (int other : {4, 5, 6})
            if (other != tool) {
                for (int k = 2; k <= NailDecoration::kItems; k += 2) EXPECT_FALSE(badgeShown(other, k));
            }

        // A copy, because nailsPicture() returns a reference to the sprite's current file name,
        // which would change along with the picture and make the comparison below pass whatever
        // happened.
        const std::string before = nailsPicture();
        const int videos = hostCalls("callRewardedVideo");
        tapItem(4);
        seconds(1.0f);
        EXPECT_EQ(hostCalls("callRewardedVideo"), videos + 1);
        EXPECT_EQ(nailsPicture(), before) << "a locked item changes nothing";
        EXPECT_TRUE(nodesShowing("NailDecoration_Use_Item_" + std::to_string(tool) + "_4.png").empty());
        EXPECT_EQ(NailDecoration_SubTool_clicked, 4);

        // The host hasn't answered the request for item 4, and a free item can be touched all the
        // same without raising the count.
        tapItem(3);
        seconds(1.0f);
        EXPECT_EQ(hostCalls("callRewardedVideo"), videos + 1) << "an odd item never asks for a video";
    }
}

TEST_F(NailDecorationTest, AWatchedVideoUnlocksTheItemAskedForForGood) {
    playCare();
    pick(5);
    tapItem(6);
    tapItem(1);  // tapped on while the video plays
    pick(4);
    // While a video is awaited, both globals keep the item it was asked for, whatever the player
    // touches. The unlock must go to item 6 of tool 5 and not to the tray now open.
    EXPECT_EQ(NailDecoration_MainTool_clicked, 5);
    EXPECT_EQ(NailDecoration_SubTool_clicked, 6);
    host::callCppMethod();
    frames();  // the callback arrives at the start of the frame, the poll runs in it
    EXPECT_TRUE(settings::loadBool(keys::NailLock(5, 6)));
    EXPECT_FALSE(settings::loadBool(keys::NailLock(4, 6)));
    // Tool 4 was picked during the wait. Its number reaches the global only after the unlock has
    // used the old one.
    EXPECT_EQ(NailDecoration_MainTool_clicked, 4) << "once unlocked, the globals follow the player again";
    pick(5);
    EXPECT_FALSE(badgeShown(5, 6));
    EXPECT_TRUE(badgeShown(5, 8));
    tapItem(6);
    seconds(0.6f);
    EXPECT_EQ(nailsPicture(), "NailDecoration_Use_Item_5_6.png");

    // A later visit finds it unlocked.
    show([] { return NailDecoration::createScene(); });
    // The care has to be played again, since a new scene starts at its first step and the trays
    // open after the third.
    playCare();
    pick(5);
    EXPECT_FALSE(badgeShown(5, 6));
}

TEST_F(NailDecorationTest, StickersOfTheThirdTrayLieOverTheNailsUntilAnotherColourIsTaken) {
    playCare();
    pick(4);
    tapItem(3);
    seconds(0.6f);
    EXPECT_EQ(nailsPicture(), "NailDecoration_Use_Item_4_3.png");
    EXPECT_FALSE(nails()->getNailOverlay()->isVisible());
    // Tools 4 and 5 change the picture of the nails themselves, while tool 6 fills a separate
    // overlay. Both can therefore be seen together, and taking a colour hides the overlay again.
    pick(6);
    tapItem(5);
    seconds(0.6f);
    EXPECT_EQ(nailsPicture(), "NailDecoration_Use_Item_4_3.png") << "the colour stays under the stickers";
    EXPECT_TRUE(nails()->getNailOverlay()->isVisible());
    EXPECT_EQ(*nails()->getNailOverlay()->pictureFile(), "NailDecoration_Use_Item_6_5.png");
    pick(5);
    tapItem(1);
    seconds(0.6f);
    EXPECT_EQ(nailsPicture(), "NailDecoration_Use_Item_5_1.png");
    EXPECT_FALSE(nails()->getNailOverlay()->isVisible());
}

TEST_F(NailDecorationTest, ATakenItemFliesToTheNailsAndCelebrates) {
    playCare();
    pick(4);
    // Taken after the pick, so the tool button's own sounds stay out of it. The number is also the
    // index of the first sound that the item makes.
    const size_t sounds = soundsPlayed().size();
    tapItem(7);
    // Just after the tap the only sprite with this picture is the flying copy, at half size. After
    // 0.6 s there is again exactly one, now the nails; two would mean that the copy was left
    // behind.
    auto copies = nodesShowing("NailDecoration_Use_Item_4_7.png");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_FLOAT_EQ(copies[0]->getScaleX(), 0.5f);
    seconds(0.6f);
    EXPECT_TRUE(nodesShowing("NailDecoration_Use_Item_4_7.png").size() == 1u) << "the copy is gone, the nails show it";
    auto played = soundsPlayed();
    EXPECT_EQ(played[sounds], "click.mp3");
    EXPECT_EQ(played.size(), sounds + 2) << "click, then the praise word";
}
