// The back spa played through the headless director with the real pictures: six steps from the
// soap to the hot stones, each worked by ordinary strokes that begin above the tool strip.
#include "scene_test_fixture.h"

#include "activities/BackSpa.h"
#include "frame/Setting_Playarea.h"

#include <engine/sprite.h>

#include <algorithm>
#include <set>

using namespace eng;

namespace {
constexpr Vec2 kStart{650, 760};   // beside the back, on no spot, stone or button
constexpr Vec2 kPicked{700, 854};  // where a picked tool comes to
constexpr Vec2 kTrayPlace1{618.613892f, 454.095276f};

struct BackSpaTest : SceneTest {
    void SetUp() override {
        SceneTest::SetUp();
        show([] { return BackSpa::createScene(); });
        ASSERT_NE(spa(), nullptr);
    }

    static BackSpa* spa() { return layer<BackSpa>(); }
    static ui::Button* button(int n) { return spa()->getToolButtons()[static_cast<size_t>(n - 1)]; }
    static Sprite* spot(int i) { return spa()->getLatherSpots()[static_cast<size_t>(i - 1)]; }
    static Sprite* drop(int i) { return spa()->getDrops()[static_cast<size_t>(i - 1)]; }
    static Sprite* pimple(int i) { return spa()->getPimples()[static_cast<size_t>(i - 1)]; }
    static Sprite* stone(int i) { return spa()->getStones()[static_cast<size_t>(i - 1)]; }

    // Where the finger goes for tool n's marker to land on the target: the shower's marker lies
    // 150 above the finger, the pimple remover's 75 left and 105 up.
    static Vec2 fingerFor(int tool, const Node* target) {
        Vec2 c = centreOf(target);
        if (tool == 2) return {c.x, c.y - 150};
        if (tool == 5) return {c.x + 75, c.y - 105};
        return c;
    }
    // Picks tool n as a player would: drags inside the list while its button is off screen,
    // taps it and lets the tool arrive.
    static void pick(int n) { pickTool(spa(), n, 162); }
    // One touch: down at kStart, one move to each point, up at the last.
    static void stroke(const std::vector<Vec2>& points) { SceneTest::stroke(kStart, points); }
    // Tool n over each target, in one stroke.
    template <class Targets>
    static void rub(int tool, const Targets& targets) {
        std::vector<Vec2> points;
        for (const Node* t : targets) points.push_back(fingerFor(tool, t));
        stroke(points);
    }
    // Picks tool s and works it to the end of its step.
    static void playStep(int s) {
        pick(s);
        switch (s) {
        case 1: rub(1, spa()->getLatherSpots()); break;
        case 2: rub(2, spa()->getLatherSpots()); break;
        case 3: rub(3, spa()->getDrops()); break;
        case 4: stroke({centreOf(spa()->getHairStripe())}); break;
        case 5: rub(5, spa()->getPimples()); break;
        default: for (Sprite* st : spa()->getStones()) tap(centreOf(st)); break;
        }
    }
    // Plays every step before `step`, each to its end, and lets the celebration pass.
    static void playUpTo(int step) {
        for (int s = 1; s < step; ++s) {
            playStep(s);
            ASSERT_EQ(spa()->getCurrentTool(), 100) << "step " << s << " did not end";
            seconds(2.5f);
        }
    }
    static std::vector<int> enabledButtons() {
        std::vector<int> out;
        for (auto* b : spa()->getToolButtons()) {
            if (b->isEnabled()) out.push_back(b->getTag());
            EXPECT_EQ(b->getOpacity(), b->isEnabled() ? 255 : 150) << "button " << b->getTag();
        }
        return out;
    }
    std::vector<RecordingAudioBackend::Call> loops() const {
        std::vector<RecordingAudioBackend::Call> out;
        for (auto& c : audio->calls())
            if (c.kind == RecordingAudioBackend::Kind::PlayEffect && c.loop) out.push_back(c);
        return out;
    }
};

// What a player can see of every node.
struct Look {
    float x, y;
    int opacity, tag;
    bool visible;
    bool operator==(const Look&) const = default;
};
std::vector<Look> lookOfAll() {
    std::vector<Look> out;
    for (Node* n : SceneTest::allNodes()) {
        Vec2 w = n->getWorldPosition();
        out.push_back({w.x, w.y, n->getOpacity(), n->getTag(), n->isVisible()});
    }
    return out;
}
}  // namespace

TEST_F(BackSpaTest, StartsWithOnlyTheSoapAndEveryCollectionInItsStartState) {
    EXPECT_EQ(enabledButtons(), std::vector<int>{1});
    EXPECT_EQ(spa()->getCurrentTool(), 0);
    ASSERT_EQ(spa()->getLatherSpots().size(), 18u);
    ASSERT_EQ(spa()->getDrops().size(), 18u);
    for (int i = 1; i <= 18; ++i) {
        EXPECT_EQ(spot(i)->getOpacity(), 0);
        EXPECT_EQ(spot(i)->getTag(), 1);
        EXPECT_EQ(drop(i)->getPosition(), spot(i)->getPosition()) << "drop " << i << " lies on its spot";
    }
    for (Sprite* p : spa()->getPimples()) EXPECT_TRUE(p->isVisible() && p->getTag() == 1);
    for (Sprite* s : spa()->getStones()) EXPECT_TRUE(!s->isVisible() && s->getTag() == 1);
    EXPECT_FALSE(spa()->getHairStripe()->isVisible());
    EXPECT_FALSE(spa()->getHitMarker()->isVisible());
    EXPECT_EQ(Setting_BackSpa, spa()->getSettingPanel());
    EXPECT_EQ(setting_panel_open_mode, 1);
}

TEST_F(BackSpaTest, SoapPickedAndLiftedWithoutTouchingTheBackChangesNothing) {
    pick(1);
    ASSERT_EQ(spa()->getCurrentTool(), 1);
    const auto before = lookOfAll();
    const size_t sounds = soundsPlayed().size();
    tap(kStart);
    seconds(1);
    EXPECT_EQ(lookOfAll(), before) << "a touch without a move changes nothing";

    // Rubbing only beside the back moves the soap, but treats nothing.
    stroke({{650, 900}, {700, 700}, {740, 500}, {650, 800}});
    seconds(1);
    EXPECT_EQ(spa()->getSpotCounter(), 0);
    for (Sprite* s : spa()->getLatherSpots()) EXPECT_TRUE(s->getTag() == 1 && s->getOpacity() == 0);
    EXPECT_EQ(soundsPlayed().size(), sounds);
    EXPECT_EQ(spa()->getCurrentTool(), 1);
    EXPECT_EQ(enabledButtons(), std::vector<int>{1});
}

TEST_F(BackSpaTest, ASpotRubbedTwiceCountsOnce) {
    pick(1);
    const Vec2 at = centreOf(spot(1));
    stroke({at, at + Vec2{4, 0}, at});  // over it three times in one touch
    stroke({at});                       // and again in the next
    EXPECT_EQ(spa()->getSpotCounter(), 1);
    EXPECT_EQ(spot(1)->getTag(), 2);
    seconds(1.1f);
    EXPECT_EQ(spot(1)->getOpacity(), 255) << "the lather fades in over 1 s";
    EXPECT_EQ(spot(2)->getOpacity(), 0);
}

// Rinsing shows only the even drops, but the towel has to wipe all 18 places.
TEST_F(BackSpaTest, RinsingShowsEvenDropsButTheTowelWipesAllEighteenPlaces) {
    playUpTo(2);
    pick(2);
    rub(2, spa()->getLatherSpots());
    EXPECT_EQ(spa()->getSpotCounter(), 0);
    EXPECT_EQ(spa()->getCurrentTool(), 100);
    EXPECT_EQ(spa()->getHitMarker()->getScaleX(), 1.0f);
    EXPECT_EQ(enabledButtons(), std::vector<int>{3});
    seconds(0.6f);
    for (int i = 1; i <= 18; ++i) {
        EXPECT_EQ(spot(i)->getOpacity(), 0) << "spot " << i << " rinsed off";
        EXPECT_EQ(drop(i)->getOpacity(), i % 2 == 0 ? 255 : 0) << "drop " << i;
    }
    // The shown drops drip: down 30 in a second, then back up at once.
    const float y0 = drop(2)->getPositionY();
    seconds(0.5f);
    EXPECT_LT(drop(2)->getPositionY(), y0);
    EXPECT_GT(drop(2)->getPositionY(), y0 - 30.5f);
    EXPECT_EQ(drop(1)->getPositionY(), spot(1)->getPositionY());

    pick(3);
    EXPECT_EQ(spa()->getSpotCounter(), 0);
    EXPECT_EQ(spa()->getHitMarker()->getScaleX(), 3.0f);
    // The towel's marker is wide; wiping at the even drops alone also takes some odd neighbours,
    // so wipe the shown drops first, then the rest.
    std::vector<Sprite*> shown, hidden;
    for (int i = 1; i <= 18; ++i) (i % 2 ? hidden : shown).push_back(drop(i));
    rub(3, shown);
    EXPECT_LT(spa()->getSpotCounter(), 18) << "wiping where drops showed is not enough";
    EXPECT_EQ(spa()->getCurrentTool(), 3);
    EXPECT_EQ(enabledButtons(), std::vector<int>{3});
    rub(3, hidden);
    EXPECT_EQ(spa()->getSpotCounter(), 18);
    EXPECT_EQ(spa()->getCurrentTool(), 100);
    EXPECT_EQ(enabledButtons(), std::vector<int>{4});
    for (Sprite* d : spa()->getDrops()) EXPECT_EQ(d->getTag(), 2);
}

TEST_F(BackSpaTest, TheWaxStepEndsOnTheFirstContactWithTheStripe) {
    playUpTo(4);
    pick(4);
    Sprite* stripe = spa()->getHairStripe();
    EXPECT_TRUE(stripe->isVisible()) << "the stripe shows when the strip is picked";
    Node* strip = spa()->getInHandTool(4);

    stroke({{650, 800}, {620, 700}});  // near, not on it
    EXPECT_TRUE(stripe->isVisible());
    EXPECT_EQ(spa()->getCurrentTool(), 4);
    EXPECT_EQ(strip->getPosition(), (Vec2{620, 700})) << "the strip follows the finger";

    audio->clearCalls();
    Rect box = stripe->getBoundingBox();
    touch(TouchPhase::Began, kStart);
    frames();
    touch(TouchPhase::Moved, {box.maxX() + 10, box.midY()});  // the marker's edge just meets it
    frames();
    EXPECT_FALSE(stripe->isVisible());
    EXPECT_EQ(spa()->getCurrentTool(), 100);
    EXPECT_EQ(strip->getPosition(), stripe->getPosition()) << "the strip sticks where the stripe was";
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"BrushRub.mp3"});
    EXPECT_EQ(enabledButtons(), std::vector<int>{5});
    // Further moves do nothing: the strip plays its frames where it stuck, then fades.
    touch(TouchPhase::Moved, {300, 300});
    frames();
    touch(TouchPhase::Ended, {300, 300});
    frames();
    EXPECT_EQ(strip->getPosition(), stripe->getPosition());
    seconds(1.9f);
    EXPECT_EQ(*strip->pictureFile(), "BackSpa_leg_wax_anim_3.png");
    EXPECT_LT(spa()->getDust()->getOpacity(), 20);
    seconds(0.6f);
    EXPECT_EQ(strip->getOpacity(), 0);
    EXPECT_EQ(strip->getPositionX(), stripe->getPositionX()) << "it does not go back to the park";
    EXPECT_EQ(timesPlayed("BrushRub.mp3"), 1u);
    EXPECT_EQ(praised(), 1u) << "the celebration 2 s after the pull";
}

// Picking the tool in use again sends it back to where it came in; for the towel the drops
// already wiped still count, so the step can still be finished.
TEST_F(BackSpaTest, PickingAToolAgainWhileInUseSendsItBackToItsStartPlace) {
    struct Case {
        int tool;
        Vec2 finger, held;  // where the finger leaves it and where the sprite then is
    };
    const Case cases[] = {{1, {600, 700}, {600, 700}}, {5, {600, 700}, {570, 750}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("tool " + std::to_string(c.tool));
        playUpTo(c.tool);
        pick(c.tool);
        Node* tool = spa()->getInHandTool(c.tool);
        EXPECT_EQ(tool->getPosition(), kPicked);
        stroke({c.finger});
        EXPECT_EQ(tool->getPosition(), c.held);
        pick(c.tool);
        EXPECT_EQ(tool->getPosition(), kPicked);
        EXPECT_EQ(spa()->getCurrentTool(), c.tool);
        TearDown();
        SetUp();
    }
}

TEST_F(BackSpaTest, TheTowelPickedAgainMidStepStillFinishes) {
    playUpTo(3);
    pick(3);
    rub(3, std::vector<Sprite*>{drop(1), drop(9)});
    const int wiped = spa()->getSpotCounter();
    ASSERT_GT(wiped, 0);
    pick(3);
    EXPECT_EQ(spa()->getSpotCounter(), wiped);
    EXPECT_EQ(spa()->getInHandTool(3)->getPosition(), kPicked);
    rub(3, spa()->getDrops());
    EXPECT_EQ(spa()->getCurrentTool(), 100);
    EXPECT_EQ(enabledButtons(), std::vector<int>{4});
}

// Each pimple goes with a tap sound and a heart burst where it was.
TEST_F(BackSpaTest, PimplesGoOneByOneUnderTheRemoversTip) {
    playUpTo(5);
    pick(5);
    audio->clearCalls();
    const size_t likes = nodesShowing("like.plist").size();  // a celebration may have been one
    rub(5, std::vector<Sprite*>{pimple(1), pimple(1)});
    EXPECT_EQ(spa()->getPimpleCounter(), 1);
    EXPECT_FALSE(pimple(1)->isVisible());
    EXPECT_EQ(timesPlayed("Tap sound.mp3"), 1u);
    EXPECT_EQ(nodesShowing("like.plist").size(), likes + 1);
    EXPECT_EQ(nodesShowing("like.plist").back()->getPosition(), pimple(1)->getPosition());
    rub(5, spa()->getPimples());
    EXPECT_EQ(nodesShowing("like.plist").size(), likes + 5);
    EXPECT_EQ(spa()->getPimpleCounter(), 5);
    EXPECT_EQ(timesPlayed("Tap sound.mp3"), 5u);
    EXPECT_EQ(spa()->getCurrentTool(), 100);
    EXPECT_EQ(enabledButtons(), std::vector<int>{6});
    seconds(0.9f);
    EXPECT_EQ(spa()->getInHandTool(5)->getPositionX(), 1200) << "the remover goes back off screen";
}

TEST_F(BackSpaTest, AStoneAlreadyInTheTrayDoesNothing) {
    playUpTo(6);
    pick(6);
    for (Sprite* s : spa()->getStones()) EXPECT_TRUE(s->isVisible());
    const Vec2 onSpine = centreOf(stone(1));
    audio->clearCalls();
    tap(onSpine);
    EXPECT_EQ(spa()->getStoneCounter(), 1);
    EXPECT_EQ(stone(1)->getTag(), 2);
    seconds(0.6f);
    EXPECT_EQ(stone(1)->getPosition(), kTrayPlace1);
    tap(centreOf(stone(1)));  // in the tray now
    tap(onSpine);             // where it lay
    EXPECT_EQ(spa()->getStoneCounter(), 1);
    EXPECT_EQ(timesPlayed("Stone_in_Tray.mp3"), 1u);
    EXPECT_EQ(stone(1)->getPosition(), kTrayPlace1);
    EXPECT_EQ(spa()->getCurrentTool(), 6);
}

// Each looping tool sound runs while its tool hits and stops at every touch end.
TEST_F(BackSpaTest, EachStepsLoopingSoundStopsAtTouchEndAndRestartsOnTheNextHit) {
    struct Case {
        int tool;
        const char* sound;
        std::function<std::vector<Sprite*>()> targets;
    };
    const Case cases[] = {{1, "Bubble_playing.mp3", [] { return spa()->getLatherSpots(); }},
                          {2, "shower_playing.mp3", [] { return spa()->getLatherSpots(); }},
                          {3, "towel_playing.mp3", [] { return spa()->getDrops(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        if (c.tool > 1) playUpTo(c.tool);
        pick(c.tool);
        audio->clearCalls();
        auto targets = c.targets();
        rub(c.tool, std::vector<Sprite*>{targets[0]});
        ASSERT_EQ(loops().size(), 1u);
        EXPECT_EQ(loops()[0].file, c.sound);
        EXPECT_EQ(audio->voice(loops()[0].id), nullptr) << "stopped at the touch end";
        rub(c.tool, std::vector<Sprite*>{targets[0]});
        EXPECT_EQ(loops().size(), 1u) << "a treated spot is no hit";
        touch(TouchPhase::Began, kStart);
        frames();
        touch(TouchPhase::Moved, fingerFor(c.tool, targets[17]));
        frames();
        ASSERT_EQ(loops().size(), 2u) << "the next hit starts it again";
        EXPECT_NE(audio->voice(loops()[1].id), nullptr);
        touch(TouchPhase::Ended, kStart);
        frames();
        EXPECT_EQ(audio->voice(loops()[1].id), nullptr);
        TearDown();
        SetUp();
    }
}

// The whole treatment: only the next tool is ever offered, every step celebrates, and the
// completion view comes 1 s after the last stone lands in the tray.
TEST_F(BackSpaTest, SixStepsThenTheCompletionViewOneSecondAfterTheLastStone) {
    for (int s = 1; s <= 5; ++s) {
        EXPECT_EQ(enabledButtons(), std::vector<int>{s}) << "before step " << s;
        playStep(s);
        ASSERT_EQ(spa()->getCurrentTool(), 100) << "step " << s << " did not end";
        EXPECT_EQ(enabledButtons(), std::vector<int>{s + 1}) << "after step " << s;
        seconds(2.5f);
    }
    EXPECT_EQ(praised(), 5u);
    pick(6);
    host->calls.clear();
    for (int i = 1; i <= 4; ++i) tap(centreOf(stone(i)));
    EXPECT_EQ(spa()->getStoneCounter(), 4);
    EXPECT_EQ(spa()->getCurrentTool(), 6);
    tap(centreOf(stone(5)));
    EXPECT_EQ(spa()->getStoneCounter(), 5);
    EXPECT_EQ(spa()->getCurrentTool(), 100);
    EXPECT_EQ(enabledButtons(), std::vector<int>{}) << "every button is off at the end";

    seconds(0.9f);
    EXPECT_TRUE(nodesShowing("black_bg.png").empty());
    seconds(0.2f);
    ASSERT_EQ(nodesShowing("black_bg.png").size(), 1u);
    EXPECT_EQ(timesPlayed("cheering.mp3"), 1u);
    for (const char* b : {"ballon_Red.plist", "ballon_Green.plist", "ballon_Purple.plist", "ballon_Blue.plist"})
        EXPECT_EQ(nodesShowing(b).size(), 1u) << b;
    EXPECT_EQ(hostCalls("RateUS_PopUp"), 1);
    EXPECT_TRUE(spa()->getSettingPanel()->isOpen()) << "the completion view opens the fan";

    seconds(1.5f);
    for (Sprite* s : spa()->getStones()) EXPECT_EQ(s->getPositionX(), 1200);
    EXPECT_EQ(spa()->getInHandTool(6)->getPositionX(), 1200);
    EXPECT_EQ(praised(), 6u);
    EXPECT_TRUE(missingAssets.empty());
}
