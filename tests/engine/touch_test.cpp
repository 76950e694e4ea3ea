// Who gets a touch: top-down priority, claims, swallowing, the dispatch switch and fades.
#include "scene_fixture.h"

#include <string>
#include <vector>

using namespace eng;

namespace {
// Writes what several listeners hear into one log, so a single comparison checks both who was told
// and in which order. The callbacks hold `this`, so the recorder must not move or die while they
// can fire.
struct Recorder {
    std::vector<std::string> log;
    RefPtr<EventListenerTouchOneByOne> listen(Node* n, const std::string& name, bool claims, bool swallow) {
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The return value is the claim: a listener that answers false hears nothing more of that
        // touch. `name` is copied into each callback, so every listener keeps its own label after
        // listen() returns.
        l->onTouchBegan = [=, this](Touch*, Event*) { log.push_back(name + " began"); return claims; };
        l->onTouchMoved = [=, this](Touch*, Event*) { log.push_back(name + " moved"); };
        l->onTouchEnded = [=, this](Touch*, Event*) { log.push_back(name + " ended"); };
        l->onTouchCancelled = [=, this](Touch*, Event*) { log.push_back(name + " cancelled"); };
        // The priority follows the node's place in the scene, so the z-order given to addChild()
        // decides who is asked first.
        director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, n);
        return l;
    }
};
using Log = std::vector<std::string>;
}  // namespace

using Touches = SceneFixture;

TEST_F(Touches, AskedTopDownOnlyClaimersFollowAndSwallowingStops) {
    auto below = Layer::create(), above = Layer::create(), top = Layer::create();
    // Added in the order 0, 5, 1, so the expected order top, above, below can only come from the
    // z-order.
    scene->addChild(below, 0);
    scene->addChild(top, 5);
    scene->addChild(above, 1);
    Recorder r;
    r.listen(below, "below", true, false);
    // Declines the touch and does not swallow it: it logs one "began", and the layer under it is
    // still asked.
    r.listen(above, "above", false, false);
    r.listen(top, "top", true, false);
    touch(TouchPhase::Began, 1, 1);
    touch(TouchPhase::Moved, 2, 2);
    touch(TouchPhase::Ended, 2, 2);
    frames();
    EXPECT_EQ(r.log, (Log{"top began", "above began", "below began", "top moved", "below moved", "top ended", "below ended"}));

    Recorder s;
    auto swallower = Layer::create();
    scene->addChild(swallower, 10);
    // Claims and swallows at z 10, above all three layers, so none of them is even asked.
    s.listen(swallower, "menu", true, true);
    r.log.clear();
    tap(1, 1);
    EXPECT_EQ(s.log, (Log{"menu began", "menu ended"}));
    EXPECT_TRUE(r.log.empty());
}

TEST_F(Touches, DispatchSwitchDropsEventsButKeepsClaims) {
    auto layer = Layer::create();
    scene->addChild(layer);
    Recorder r;
    r.listen(layer, "layer", true, false);
    touch(TouchPhase::Began, 1, 1);
    // Touches wait in a queue until a frame runs, so each change of the switch needs its own
    // frames(); otherwise the events would be handed out under the wrong setting.
    frames();
    director().getEventDispatcher().setEnabled(false);
    touch(TouchPhase::Moved, 2, 2);
    touch(TouchPhase::Began, 3, 3);
    frames();
    director().getEventDispatcher().setEnabled(true);
    // The claim made before the switch-off still holds, so the end arrives. The move and the
    // second touch were dropped for good and are not delivered late.
    touch(TouchPhase::Ended, 4, 4);
    frames();
    EXPECT_EQ(r.log, (Log{"layer began", "layer ended"}));
}

TEST_F(Touches, ReplacingTheSceneSwitchesDispatchBackOn) {
    director().getEventDispatcher().setEnabled(false);
    director().replaceScene(Scene::create());
    frames();
    // A scene that leaves with dispatch switched off must not make the next one deaf.
    EXPECT_TRUE(director().getEventDispatcher().isEnabled());
}

TEST_F(Touches, AFadeBlocksInputWhileBothScenesTick) {
    auto layer = Layer::create();
    scene->addChild(layer);
    Recorder r;
    r.listen(layer, "old", true, false);
    int oldTicks = 0, newTicks = 0;
    layer->schedule([&](float) { ++oldTicks; }, "tick");
    auto next = Scene::create();
    auto nextLayer = Layer::create();
    next->addChild(nextLayer);
    r.listen(nextLayer, "new", true, false);
    nextLayer->schedule([&](float) { ++newTicks; }, "tick");

    // 0.3 s is 18 frames, so the tap and the 16 frames below bring the fade to its end.
    director().replaceSceneWithFade(next, 0.3f);
    frames();
    EXPECT_TRUE(director().isInTransition());
    // The incoming scene counts as current from the start of the fade, although both scenes go on
    // ticking.
    EXPECT_EQ(director().getCurrentScene(), next.get());
    EXPECT_TRUE(director().getEventDispatcher().isEnabled());  // blocked without the switch
    tap(5, 5);
    frames(16);
    // Both layers log to this recorder and claim what they get, so an empty log means neither
    // scene received the tap.
    EXPECT_TRUE(r.log.empty());
    EXPECT_GT(oldTicks, 10);
    EXPECT_GT(newTicks, 10);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(director().getRunningScene(), next.get());
    tap(5, 5);
    EXPECT_EQ(r.log, (Log{"new began", "new ended"}));
}

TEST_F(Touches, KeyListenersGetReleasedKeys) {
    auto layer = Layer::create();
    scene->addChild(layer);
    std::vector<int> released;
    auto l = EventListenerKeyboard::create();
    l->onKeyReleased = [&](KeyCode k, Event*) { released.push_back(static_cast<int>(k)); };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, layer);
    director().queueKey(true, KeyCode::Back);
    director().queueKey(false, KeyCode::Back);
    frames();
    // One entry for two queued events: the press does not reach the release callback.
    EXPECT_EQ(released, (std::vector<int>{6}));
}

TEST_F(Touches, ListenersOfRemovedNodesHearNothingMore) {
    auto layer = Layer::create();
    scene->addChild(layer);
    Recorder r;
    r.listen(layer, "layer", true, false);
    touch(TouchPhase::Began, 1, 1);
    frames();
    // The layer is removed while it owns a touch. It gets neither an end nor a cancel, and `layer`
    // keeps it alive, so the silence is due to the removal.
    layer->removeFromParent();
    touch(TouchPhase::Ended, 1, 1);
    tap(1, 1);
    EXPECT_EQ(r.log, (Log{"layer began"}));
}

TEST_F(Touches, AHandedOverTouchBeginsAgainWithItsNewOwnerAndIsCancelledForTheOld) {
    auto below = Layer::create(), top = Layer::create();
    scene->addChild(below, 0);
    scene->addChild(top, 5);
    Recorder r;
    auto to = r.listen(below, "below", true, false);
    // Swallows the touch, so "below" is not asked at the real start and its later "began" can only
    // come from the handover.
    auto from = r.listen(top, "top", true, true);
    Vec2 startSeen{-1, -1};
    // Replaces only the began callback made by listen(); moved, ended and cancelled still write to
    // the recorder.
    to->onTouchBegan = [&](Touch* t, Event*) {
        r.log.push_back("below began");
        startSeen = t->getStartLocation();
        return true;
    };
    from->onTouchMoved = [&](Touch* t, Event*) {
        r.log.push_back("top moved");
        // Called from inside the delivery of a move. The old owner is cancelled first, then the
        // new one gets a began at (5, 6) instead of (1, 1), and it receives the events that
        // follow.
        director().getEventDispatcher().handOverTouch(t, to.get());
    };
    touch(TouchPhase::Began, 1, 1);
    touch(TouchPhase::Moved, 5, 6);
    touch(TouchPhase::Moved, 7, 8);
    touch(TouchPhase::Ended, 7, 8);
    frames();
    EXPECT_EQ(r.log, (Log{"top began", "top moved", "top cancelled", "below began", "below moved", "below ended"}));
    EXPECT_EQ(startSeen, (Vec2{5, 6})) << "it begins where it was handed over";

    // A new owner that does not claim it ends the touch for everyone.
    r.log.clear();
    to->onTouchBegan = [&](Touch*, Event*) { r.log.push_back("below declines"); return false; };
    touch(TouchPhase::Began, 1, 1);
    touch(TouchPhase::Moved, 5, 6);
    touch(TouchPhase::Ended, 5, 6);
    frames();
    // The old owner was cancelled before the new one was asked, so after the refusal no one is
    // left to hear the end.
    EXPECT_EQ(r.log, (Log{"top began", "top moved", "top cancelled", "below declines"}));
}
