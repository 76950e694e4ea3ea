// Named schedules: frame-counted delays, restarts, self-unscheduling, pausing off-stage.
#include "scene_fixture.h"

#include <engine/event_log.h>
#include <engine/posted_queue.h>

#include <algorithm>

#include <vector>

using namespace eng;

using Scheduling = SceneFixture;

namespace {
// Frame numbers on which a callback ran.
struct Runs {
    // The values are read from the director inside the callback, so tests can compare exact frames
    // instead of only counting calls.
    std::vector<uint64_t> at;
    Node::Callback cb() {
        // The lambda holds `this`, so a Runs object has to stay alive and in place while its
        // callback can still fire.
        return [this](float) { at.push_back(director().getFrameCount()); };
    }
};
}  // namespace

TEST_F(Scheduling, DelaysAndIntervalsCountWholeFrames) {
    struct Case {
        const char* what;
        float delay;
        std::vector<uint64_t> expected;
    };
    // Expected frames are the delay times 60, so 0.3 s gives 18. No delay means the next frame,
    // hence 1.
    const Case cases[] = {{"no delay", 0, {1}}, {"half a second", 0.5f, {30}}, {"0.3 s", 0.3f, {18}}, {"a second", 1.0f, {60}}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp() runs again for each case because the expected values count from a fresh frame
        // counter. After the 90 frames of the first case, the half-second one would otherwise
        // record 120 instead of 30.
        SetUp();
        Runs runs;
        scene->scheduleOnce(runs.cb(), c.delay, "once");
        frames(90);
        EXPECT_EQ(runs.at, c.expected);
    }
    SetUp();
    Runs every, interval;
    scene->schedule(every.cb(), "every");
    // A quarter of a second is 15 frames, and the first run waits a whole interval instead of
    // firing at once.
    scene->schedule(interval.cb(), 0.25f, "interval");
    frames(45);
    EXPECT_EQ(every.at.size(), 45u);
    EXPECT_EQ(interval.at, (std::vector<uint64_t>{15, 30, 45}));
}

TEST_F(Scheduling, SomethingScheduledDuringAFrameFirstRunsOnALaterFrame) {
    Runs inner;
    scene->scheduleOnce([&](float) { scene->schedule(inner.cb(), "inner"); }, 0, "outer");
    frames(3);
    // The outer callback adds the inner one during frame 1; that 1 is missing here shows the
    // running pass does not pick up new entries.
    EXPECT_EQ(inner.at, (std::vector<uint64_t>{2, 3}));
}

TEST_F(Scheduling, SchedulingANameAgainRestartsIt) {
    Runs runs;
    scene->scheduleOnce(runs.cb(), 0.5f, "flash");
    frames(20);
    // At frame 20 the run pending for frame 30 is replaced and the delay starts over: 20 + 30 =
    // 50. Two entries side by side would record 30 as well.
    scene->scheduleOnce(runs.cb(), 0.5f, "flash");
    frames(60);
    EXPECT_EQ(runs.at, (std::vector<uint64_t>{50}));
}

TEST_F(Scheduling, ACallbackCanUnscheduleItself) {
    int n = 0;
    scene->schedule([&](float) {
        // The entry is removed while its own callback is running; the seven frames left must not
        // call it again.
        if (++n == 3) scene->unschedule("poll");
    }, "poll");
    frames(10);
    EXPECT_EQ(n, 3);
    EXPECT_FALSE(scene->isScheduled("poll"));
}

TEST_F(Scheduling, NodesOffStageWaitAndRemovedNodesStop) {
    auto n = Node::create();
    Runs runs;
    n->scheduleOnce(runs.cb(), 0, "later");
    frames(5);
    EXPECT_TRUE(runs.at.empty());
    scene->addChild(n);
    frames(1);
    EXPECT_EQ(runs.at, (std::vector<uint64_t>{6}));

    Runs every;
    n->schedule(every.cb(), "every");
    frames(2);
    // `n` still holds the node, so the runs stop because it left the scene, not because it was
    // destroyed. The two counted runs are frames 7 and 8.
    n->removeFromParent();
    frames(5);
    EXPECT_EQ(every.at.size(), 2u);
}

TEST_F(Scheduling, FrameOrderIsHostInputSchedulerActions) {
    std::vector<std::string> order;
    auto layer = Layer::create();
    scene->addChild(layer);
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) { order.push_back("input"); return true; };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, layer);
    layer->scheduleOnce([&](float) { order.push_back("scheduler"); }, 0, "s");
    layer->runAction(CallFunc::create([&] { order.push_back("actions"); }));
    // Posted after the scheduler and action entries were made, yet it runs before both: the phase
    // decides the order, not the time of registration.
    director().post([&] { order.push_back("host"); });
    touch(TouchPhase::Began, 10, 10);
    frames();
    EXPECT_EQ(order, (std::vector<std::string>{"host", "input", "scheduler", "actions"}));
}

// The queue of posted host callbacks while no frame runs: repeats of one kind coalesce into
// the latest, past the bound the oldest droppable one goes with a log line, and neither a
// callback that may not be dropped nor a nameless post is ever lost.
TEST(PostedQueue, StaysBoundedAndKeepsWhatMayNotBeDropped) {
    std::vector<std::string> logged;
    eng::eventlog::setHook([&](const std::string& line) { logged.push_back(line); });
    eng::PostedQueue q;
    std::vector<std::string> ran;
    for (int i = 0; i < 1000; ++i) q.post("KeybackCalled", [&, i] { ran.push_back("back " + std::to_string(i)); }, true);
    EXPECT_EQ(q.size(), 1u);
    q.post("unlock", [&] { ran.push_back("unlock"); }, false);
    q.post({}, [&] { ran.push_back("nameless"); }, false);
    // Three entries wait already, so kBound + 10 new kinds make 13 too many. KeybackCalled goes
    // first, then kinds 0 to 11, while the two posts marked false stay and move to the front.
    for (size_t i = 0; i < eng::PostedQueue::kBound + 10; ++i)
        q.post("kind " + std::to_string(i), [&, i] { ran.push_back("kind " + std::to_string(i)); }, true);
    EXPECT_EQ(q.size(), eng::PostedQueue::kBound);
    for (auto& fn : q.take()) fn();
    EXPECT_EQ(q.size(), 0u);
    ASSERT_GE(ran.size(), 2u);
    EXPECT_EQ(ran[0], "unlock");
    EXPECT_EQ(ran[1], "nameless");
    EXPECT_EQ(ran.back(), "kind " + std::to_string(eng::PostedQueue::kBound + 9));
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "back 999"), 0) << "the oldest droppable one went first";
    ASSERT_EQ(logged.size(), 13u) << "three waiting and ten kinds past the bound";
    EXPECT_EQ(logged[0], "dropped KeybackCalled");
    EXPECT_EQ(logged[1], "dropped kind 0");
    // The hook refers to the local `logged`, so it must be gone before the test returns.
    eng::eventlog::setHook(nullptr);
}
