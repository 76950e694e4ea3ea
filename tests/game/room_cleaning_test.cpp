// The room cleaning played through the headless director with the real pictures: clothes into
// the basket, cobwebs swept with the web tool, dirt scrubbed with the floor tool.
#include "scene_test_fixture.h"

#include "activities/Room_Cleaning.h"
#include "frame/Setting_Playarea.h"

#include <engine/sprite.h>

#include <algorithm>
#include <set>

using namespace eng;

namespace {
constexpr Vec2 kToolWorkAt{573.69f, 156.58f};
constexpr Vec2 kFloorReach{-20, -330};  // where the floor tool scrubs, from the finger

struct RoomTest : SceneTest {
    void SetUp() override {
        SceneTest::SetUp();
        show([] { return Room_Cleaning::createScene(); });
        ASSERT_NE(room(), nullptr);
    }
    static Room_Cleaning* room() { return layer<Room_Cleaning>(); }
    static Vec2 at(const Node* n) { return n->getPosition(); }
    static Vec2 dropZone() { return centreOf(room()->getDropZone()); }

    static size_t effectsAt(Vec2 p) {
        size_t n = 0;
        for (auto& c : room()->getChildren())
            n += std::string(c->typeName()) == "ParticleSystem" && c->getLocalZOrder() == 100 && c->getPosition() == p;
        return n;
    }
    // Carries cloth i from where it lies into the basket in one touch.
    static void carry(int i) { drag(centreOf(room()->getCloth(i)), dropZone(), 12); }
    static void collectAll() {
        for (int i = 1; i <= 4; ++i) carry(i);
        seconds(4.1f);  // the web tool comes in
    }
    // Rubs a tool over a point, down on the tool and back and forth in small moves.
    static void rub(Node* tool, Vec2 finger, int moves) {
        const Vec2 start = centreOf(tool);
        touch(TouchPhase::Began, start);
        frames();
        // Moves of at most 20 keep the finger on the tool, which follows it.
        Vec2 p = start;
        while (std::abs(finger.x - p.x) > 20 || std::abs(finger.y - p.y) > 20) {
            p.x += std::clamp(finger.x - p.x, -20.0f, 20.0f);
            p.y += std::clamp(finger.y - p.y, -20.0f, 20.0f);
            touch(TouchPhase::Moved, p);
            frames();
        }
        for (int k = 0; k < moves; ++k) {
            touch(TouchPhase::Moved, finger + Vec2{k % 2 ? 2.0f : -2.0f, 0});
            frames();
        }
        touch(TouchPhase::Ended, finger);
        frames();
    }
    static void sweepAll() {
        for (int i = 1; i <= 4; ++i) rub(room()->getWebTool(), centreOf(room()->getWeb(i)), 60);
        seconds(4.1f);  // the floor tool comes in
    }
};
}  // namespace

TEST_F(RoomTest, TheRoomStartsWithEverythingInPlaceAndTheBasketSlidingIn) {
    EXPECT_EQ(Setting_Room_Cleaning, room()->getSettingPanel());
    EXPECT_EQ(setting_panel_open_mode, 3);
    EXPECT_EQ(at(room()->getSettingPanel()), (Vec2{10, -890}));
    EXPECT_EQ(centreOf(room()->getSettingPanel()->getSettingsItem()), (Vec2{70, 70}));
    EXPECT_EQ(at(room()->getCloth(1)), (Vec2{194.00f, 423.50f}));
    EXPECT_EQ(at(room()->getWeb(4)), (Vec2{40.57f, 591.87f}));
    EXPECT_EQ(at(room()->getDirt(2)), (Vec2{109.45f, 137.62f}));
    EXPECT_EQ(at(room()->getClothCopy(3)), (Vec2{621.61f, 174.56f}));
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(room()->isClothOnFloor(i));
        EXPECT_FALSE(room()->getClothCopy(i)->isVisible());
    }
    EXPECT_EQ(at(room()->getWebTool()), (Vec2{1200, 162.58f}));
    EXPECT_EQ(at(room()->getFloorTool()), (Vec2{1200, 162.58f}));
    EXPECT_FALSE(room()->getDropZone()->isVisible());
    EXPECT_GT(at(room()->getBasket()).x, 0);
    seconds(1.0f);
    EXPECT_EQ(at(room()->getBasket()), (Vec2{0, 0}));
}

TEST_F(RoomTest, ToolsBeforeTheirPhaseAndTouchesOnNothingDoNothing) {
    // Where the tools will work: nothing there yet, and the floor under it stays as it is.
    drag(kToolWorkAt, {kToolWorkAt.x - 100, kToolWorkAt.y + 200}, 10);
    drag({384, 600}, {500, 700}, 10);
    EXPECT_EQ(room()->getSelectedCloth(), 0);
    EXPECT_EQ(timesPlayed("tap_sound.mp3"), 0u);
    EXPECT_EQ(at(room()->getWebTool()).x, 1200);
    EXPECT_EQ(at(room()->getFloorTool()).x, 1200);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(room()->getWeb(i)->getOpacity(), 255);
        EXPECT_EQ(room()->getDirt(i)->getOpacity(), 255);
    }
    EXPECT_FALSE(room()->isWebPhase());
}

TEST_F(RoomTest, AClothGoesInOnlyWhenTheFingerReachesTheBasket) {
    Sprite* cloth = room()->getCloth(1);
    const Rect zone = room()->getDropZone()->getBoundingBox();
    // The cloth picture overlaps the basket opening but the finger stays just left of it.
    const Vec2 beside{zone.minX() - 40, zone.midY()};
    drag(centreOf(cloth), beside, 12);
    EXPECT_EQ(timesPlayed("tap_sound.mp3"), 1u);
    ASSERT_TRUE(cloth->getBoundingBox().intersectsRect(zone));
    EXPECT_TRUE(room()->isClothOnFloor(1));
    EXPECT_LT((at(cloth) - beside).length(), 0.01f);
    EXPECT_EQ(room()->getClothesCollected(), 0);

    drag(beside, {zone.minX() + 2, zone.midY()}, 4);
    EXPECT_FALSE(room()->isClothOnFloor(1));
    EXPECT_FALSE(cloth->isVisible());
    EXPECT_TRUE(room()->getClothCopy(1)->isVisible());
    EXPECT_EQ(room()->getClothesCollected(), 1);
    // The celebration at the copy in the basket, in whole units.
    EXPECT_EQ(effectsAt({693, 185}), 1u);
    EXPECT_EQ(praised(), 1u);
    // Carried out and back again, the cloth in the basket is not counted twice.
    drag(dropZone(), {300, 600}, 6);
    drag({300, 600}, dropZone(), 6);
    EXPECT_EQ(room()->getClothesCollected(), 1);
}

TEST_F(RoomTest, APickedClothFollowsLaterTouchesThatBeginElsewhere) {
    Sprite* cloth = room()->getCloth(2);
    drag(centreOf(cloth), {500, 600}, 6);
    // A touch on the bare floor still carries the cloth picked last.
    drag({300, 700}, {320, 720}, 4);
    EXPECT_EQ(at(cloth), (Vec2{320, 720}));
    EXPECT_EQ(room()->getSelectedCloth(), 2);
    // Picking another cloth hands the drag over to it.
    drag(centreOf(room()->getCloth(3)), {200, 650}, 4);
    EXPECT_EQ(room()->getSelectedCloth(), 3);
    EXPECT_EQ(at(cloth), (Vec2{320, 720}));
}

TEST_F(RoomTest, UnderTheBannerATapOnTheDrawnClothTakesIt) {
    host->scaleLevel = 0.9f;
    show([] { return Room_Cleaning::createScene(); }, 4);
    ASSERT_FLOAT_EQ(room()->getScaleY(), 0.9f);
    Sprite* cloth = room()->getCloth(4);
    const Rect drawn = cloth->getWorldBoundingBox();
    tap({drawn.midX(), drawn.maxY() - 4});
    EXPECT_EQ(room()->getSelectedCloth(), 4);
    EXPECT_EQ(timesPlayed("tap_sound.mp3"), 1u);
}

TEST_F(RoomTest, TheHintHandShowsTheFirstClothStillOnTheFloorEveryTwoSeconds) {
    struct Case {
        std::vector<int> carried;  // clothes put in the basket first
        int shown;                 // the cloth the hand then starts from
    };
    const Case cases[] = {{{}, 1}, {{1}, 2}, {{2}, 1}, {{1, 3}, 2}, {{4, 1, 2}, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        TearDown();
        SetUp();
        for (int i : c.carried) carry(i);
        const Vec2 from = at(room()->getCloth(c.shown));
        Sprite* hand = room()->getClothHint(c.shown);
        // Within one 2 s tick the hand comes to the cloth; a second later it is at the basket.
        bool came = false;
        for (int f = 0; f < 125 && !came; ++f) {
            frames();
            came = hand->isVisible() && (at(hand) - from).length() < 60;
        }
        EXPECT_TRUE(came);
        seconds(1.0f);
        EXPECT_FALSE(hand->isVisible());
        EXPECT_LT((at(hand) - at(room()->getDropZone())).length(), 0.01f);
    }
    // With every cloth in the basket no hand shows any more.
    for (int i = 1; i <= 4; ++i)
        if (room()->isClothOnFloor(i)) carry(i);
    seconds(1.1f);  // a hand on its way ends it
    for (int i = 1; i <= 4; ++i) room()->getClothHint(i)->setPosition(150000, 512);
    seconds(4.2f);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(at(room()->getClothHint(i)), (Vec2{150000, 512}));
}

TEST_F(RoomTest, TheFourthClothSendsTheBasketAwayAndBringsTheWebTool) {
    for (int i = 1; i <= 3; ++i) carry(i);
    EXPECT_FALSE(room()->isWebPhase());
    carry(4);
    EXPECT_EQ(room()->getClothesCollected(), 4);
    EXPECT_TRUE(room()->isWebPhase());
    seconds(0.9f);
    EXPECT_EQ(at(room()->getBasket()), (Vec2{0, 0}));
    EXPECT_EQ(at(room()->getWebTool()).x, 1200);
    seconds(2.2f);
    EXPECT_EQ(at(room()->getBasket()), (Vec2{1200, 0}));
    seconds(1.0f);
    EXPECT_EQ(at(room()->getWebTool()), kToolWorkAt);
    EXPECT_EQ(at(room()->getFloorTool()).x, 1200);
}

TEST_F(RoomTest, AToolStillComingInIsTakenOverByTheFinger) {
    for (int i = 1; i <= 4; ++i) carry(i);
    seconds(3.2f);  // half way in
    Sprite* tool = room()->getWebTool();
    ASSERT_LT(tool->getPositionX(), 768);
    ASSERT_GT(tool->getPositionX(), kToolWorkAt.x);
    const Vec2 grip = centreOf(tool);
    touch(TouchPhase::Began, grip);
    frames();
    EXPECT_EQ(at(tool), grip);
    touch(TouchPhase::Moved, grip + Vec2{-10, 10});
    frames();
    touch(TouchPhase::Ended, grip + Vec2{-10, 10});
    seconds(1.5f);
    EXPECT_EQ(at(tool), (grip + Vec2{-10, 10}));
}

TEST_F(RoomTest, AWebFadesBy5AMoveAndCountsOnceAtThe51st) {
    collectAll();
    Sprite* web = room()->getWeb(3);
    const size_t before = praised();
    rub(room()->getWebTool(), centreOf(web), 0);
    const int moved = 255 - web->getOpacity();  // the way there touches it too
    ASSERT_EQ(moved % 5, 0);
    rub(room()->getWebTool(), centreOf(web), (web->getOpacity() - 10) / 5);
    EXPECT_EQ(web->getOpacity(), 10);
    EXPECT_EQ(room()->getWebsCleared(), 0);
    rub(room()->getWebTool(), centreOf(web), 1);
    EXPECT_EQ(web->getOpacity(), 5);
    rub(room()->getWebTool(), centreOf(web), 1);
    EXPECT_EQ(web->getOpacity(), 0);
    EXPECT_EQ(room()->getWebsCleared(), 1);
    EXPECT_EQ(effectsAt(at(web)), 1u);
    EXPECT_EQ(praised(), before + 1);
    rub(room()->getWebTool(), centreOf(web), 20);
    EXPECT_EQ(room()->getWebsCleared(), 1);
    EXPECT_EQ(praised(), before + 1);
}

TEST_F(RoomTest, TheLastWebSendsTheWebToolAwayAndBringsTheFloorTool) {
    collectAll();
    sweepAll();
    EXPECT_EQ(room()->getWebsCleared(), 4);
    EXPECT_FALSE(room()->isWebPhase());
    EXPECT_TRUE(room()->isFloorPhase());
    EXPECT_EQ(at(room()->getWebTool()).x, 1200);
    EXPECT_EQ(at(room()->getFloorTool()), kToolWorkAt);
}

TEST_F(RoomTest, TheFloorToolScrubs330BelowAnd20LeftOfTheFinger) {
    collectAll();
    sweepAll();
    Sprite* dirt = room()->getDirt(3);
    // With the finger right on the spot, the tool's end is far below it: nothing.
    rub(room()->getFloorTool(), centreOf(dirt), 10);
    EXPECT_EQ(dirt->getOpacity(), 255);
    const Vec2 last = centreOf(dirt) + Vec2{2, 0};  // the rub's last move
    EXPECT_EQ(at(room()->getHitMarker()), last + kFloorReach);
    EXPECT_EQ(at(room()->getFloorTool()), (last + Vec2{-30, -160}));
    rub(room()->getFloorTool(), centreOf(dirt) - kFloorReach, 10);
    EXPECT_LT(dirt->getOpacity(), 255);
    EXPECT_EQ(room()->getSpotsCleared(), 0);
}

TEST_F(RoomTest, TheFourthDirtSpotEndsInTheCompletionViewASecondLater) {
    collectAll();
    sweepAll();
    for (int i = 1; i <= 3; ++i) rub(room()->getFloorTool(), centreOf(room()->getDirt(i)) - kFloorReach, 60);
    EXPECT_EQ(room()->getSpotsCleared(), 3);
    EXPECT_TRUE(room()->isFloorPhase());
    const size_t before = praised();
    // To the last spot, then one scrubbing move a frame until it goes.
    const Vec2 finger = centreOf(room()->getDirt(4)) - kFloorReach;
    rub(room()->getFloorTool(), finger, 0);
    touch(TouchPhase::Began, centreOf(room()->getFloorTool()));
    frames();
    for (int k = 0; k < 60 && room()->getSpotsCleared() < 4; ++k) {
        touch(TouchPhase::Moved, finger + Vec2{k % 2 ? 2.0f : -2.0f, 0});
        frames();
    }
    touch(TouchPhase::Ended, finger);
    EXPECT_EQ(room()->getSpotsCleared(), 4);
    EXPECT_FALSE(room()->isFloorPhase());
    EXPECT_EQ(praised(), before + 2);  // for the spot and for the clean floor
    seconds(0.9f);
    EXPECT_EQ(timesPlayed("cheering.mp3"), 0u);
    seconds(0.2f);
    EXPECT_EQ(timesPlayed("cheering.mp3"), 1u);
    EXPECT_EQ(nodesShowing("black_bg.png").size(), 1u);
    EXPECT_TRUE(room()->getSettingPanel()->isOpen());
    seconds(2.0f);
    EXPECT_EQ(at(room()->getFloorTool()).x, 1200);
    EXPECT_EQ(layer<Room_Cleaning>(), room());
}
