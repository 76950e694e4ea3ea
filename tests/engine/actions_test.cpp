// Action timing, composites, relative/absolute semantics and easing on the director's clock.
#include "scene_fixture.h"

#include <engine/actions.h>

using namespace eng;

struct Actions : SceneFixture {
    RefPtr<Node> node;
    void SetUp() override {
        SceneFixture::SetUp();
        node = Node::create();
        scene->addChild(node);
    }
};

TEST_F(Actions, ZeroSecondActionCompletesOnItsFirstStep) {
    node->runAction(MoveTo::create(0, {40, 50}));
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    frames();
    EXPECT_EQ(node->getPosition(), Vec2(40, 50));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, OneSecondMoveEndsAfterSixtyFramesOfTime) {
    node->runAction(MoveTo::create(1.0f, {60, 0}));
    frames(1);  // the first step sees no time pass
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    frames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, SequenceCarriesLeftoverTimeAndRunsInstantPartsAtOnce) {
    int calls = 0;
    node->runAction(Sequence::create({DelayTime::create(0.1f), MoveBy::create(0.1f, {60, 0}),
                                      CallFunc::create([&] { ++calls; }), CallFunc::create([&] { ++calls; })}));
    frames(1 + 9);  // 0.15 s: the move is half done
    EXPECT_NEAR(node->getPositionX(), 30, 1e-2);
    EXPECT_EQ(calls, 0);
    frames(3);  // 0.2 s: the move ends and both calls run in that same step
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(calls, 2);
}

TEST_F(Actions, RepeatAndRepeatForever) {
    int n = 0;
    node->runAction(Repeat::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++n; })}), 3));
    frames(1 + 6 * 5);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    int perFrame = 0;
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++perFrame; })));
    frames(5);
    EXPECT_EQ(perFrame, 5);  // a 0 s body runs once per frame

    int ticks = 0;
    node->stopAllActions();
    node->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++ticks; })})));
    frames(1 + 60);
    EXPECT_EQ(ticks, 4);
}

TEST_F(Actions, RelativeActionsSumAndLastAbsoluteWins) {
    node->runAction(MoveBy::create(1, {60, 0}));
    node->runAction(MoveBy::create(1, {0, 30}));
    node->runAction(RotateBy::create(1, 720));
    node->runAction(RotateBy::create(1, 90));
    frames(61);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3);
    EXPECT_NEAR(node->getRotation(), 810, 1e-2);

    auto other = Node::create();
    scene->addChild(other);
    other->runAction(MoveTo::create(1, {100, 0}));
    other->runAction(MoveTo::create(1, {0, 100}));
    frames(61);
    EXPECT_EQ(other->getPosition(), Vec2(0, 100));
}

TEST_F(Actions, JumpScaleRotateFade) {
    node->setPosition(10, 10);
    node->runAction(JumpBy::create(1, {100, 0}, 50, 1));
    frames(31);
    EXPECT_NEAR(node->getPositionY(), 60, 0.5);  // the top of the hop
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 110, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-3);

    struct Case {
        const char* what;
        RefPtr<FiniteTimeAction> action;
        uint8_t startOpacity;
        float sx, sy, rot;
        uint8_t opacity;
    };
    Case cases[] = {
        {"scale one factor", ScaleTo::create(0.5f, 2), 255, 2, 2, 0, 255},
        {"scale two factors", ScaleTo::create(0.5f, 1.5f, 0.5f), 255, 1.5f, 0.5f, 0, 255},
        {"rotate to", RotateTo::create(0.5f, -5), 255, 1, 1, -5, 255},
        {"fade in from current", FadeIn::create(0.5f), 100, 1, 1, 0, 255},
        {"fade out", FadeOut::create(0.5f), 100, 1, 1, 0, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto n = Node::create();
        n->setOpacity(c.startOpacity);
        scene->addChild(n);
        n->runAction(c.action);
        frames(31);
        EXPECT_NEAR(n->getScaleX(), c.sx, 1e-4);
        EXPECT_NEAR(n->getScaleY(), c.sy, 1e-4);
        EXPECT_NEAR(n->getRotation(), c.rot, 1e-3);
        EXPECT_EQ(n->getOpacity(), c.opacity);
    }
}

TEST_F(Actions, FadeStartsFromTheCurrentOpacity) {
    node->setOpacity(150);
    node->runAction(FadeIn::create(1));
    frames(31);
    EXPECT_NEAR(node->getOpacity(), 202, 1);
}

TEST_F(Actions, EasingCurvesOvershootAsUsual) {
    struct Case {
        float (*f)(float);
        float t, expected;
    };
    const Case cases[] = {
        {ease::backOut, 0, 0},       {ease::backOut, 1, 1},      {ease::backOut, 0.5f, 1.0876975f},
        {ease::backInOut, 0, 0},     {ease::backInOut, 1, 1},    {ease::backInOut, 0.5f, 0.5f},
        {ease::backInOut, 0.25f, -0.0996818f}, {ease::backInOut, 0.75f, 1.0996818f},
    };
    for (auto& c : cases) EXPECT_NEAR(c.f(c.t), c.expected, 1e-4) << "t=" << c.t;

    node->runAction(EaseBackInOut::create(MoveTo::create(0.5f, {100, 0})));
    frames(1 + 8);
    EXPECT_LT(node->getPositionX(), 0);  // pulls back before it goes
    frames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

TEST_F(Actions, StoppingFromInsideACallback) {
    node->runAction(Sequence::create({CallFunc::create([&] { node->stopAllActions(); }), MoveBy::create(1, {100, 0})}));
    auto move = MoveBy::create(1, {0, 100});
    node->runAction(move);
    frames(61);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    EXPECT_FLOAT_EQ(node->getPositionY(), 0);

    auto a = MoveBy::create(1, {100, 0});
    auto b = MoveBy::create(1, {0, 100});
    node->runAction(a);
    node->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { node->stopAction(a); })}));
    node->runAction(b);
    frames(61);
    EXPECT_NEAR(node->getPositionX(), 50, 1.0);
    EXPECT_NEAR(node->getPositionY(), 100, 1e-3);
}

TEST_F(Actions, ActionsWaitWhileTheirNodeIsNotInTheScene) {
    auto loose = Node::create();
    loose->runAction(MoveTo::create(0, {5, 5}));
    frames(3);
    EXPECT_EQ(loose->getPosition(), Vec2(0, 0));
    scene->addChild(loose);
    frames();
    EXPECT_EQ(loose->getPosition(), Vec2(5, 5));
}
