// Placement, boxes and space conversion of the scene graph.
#include "scene_fixture.h"

#include <engine/scene.h>

using namespace eng;

namespace {
// With the default anchor pos is the middle of the box, so its lower-left corner lies at pos minus
// half the size.
RefPtr<Node> box(float w, float h, Vec2 pos, Vec2 anchor = {0.5f, 0.5f}) {
    auto n = Node::create();
    n->setContentSize({w, h});
    n->setAnchorPoint(anchor);
    n->setPosition(pos);
    return n;
}
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.minX(), x, 1e-3);
    EXPECT_NEAR(r.minY(), y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}
}  // namespace

using SceneGraph = SceneFixture;

TEST_F(SceneGraph, LayersArePlacedByTheirCornerAndScaleAboutTheirAnchor) {
    auto layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(768, 1024));
    // For a 768 x 1024 layer this anchor is the point (384, 1024), the middle of the top edge, and
    // scaling leaves that point where it is.
    layer->setAnchorPoint({0.5f, 1.0f});
    scene->addChild(layer);
    // Anchor changes do not move a layer.
    EXPECT_NEAR(layer->convertToWorldSpace({0, 0}).y, 0, 1e-3);
    layer->setScale(1.0f, 0.9f);
    // Squeezed in y it keeps its top edge and shrinks downwards.
    EXPECT_NEAR(layer->convertToWorldSpace({0, 1024}).y, 1024, 1e-3);
    // The bottom edge rises to 1024 - 921.6 = 102.4. The x scale is 1, so x = 300 stays put below.
    EXPECT_NEAR(layer->convertToWorldSpace({0, 0}).y, 1024 - 0.9f * 1024, 1e-2);
    EXPECT_NEAR(layer->convertToWorldSpace({300, 300}).x, 300, 1e-3);
}

TEST_F(SceneGraph, BoundingBoxes) {
    // Expected boxes are lower-left corner and size. Scaled: 200 x 25 about (200, 300) starts at
    // (200 - 100, 300 - 12.5). Quarter turn: the sides swap to 50 x 100, starting at (200 - 25,
    // 300 - 50). Mirroring about the middle leaves the plain box, with a width of 100 and not
    // -100.
    struct Case {
        const char* what;
        float sx, sy, rot;
        Rect expected;
    };
    // A 100 x 50 node at (200, 300), anchor in the middle.
    const Case cases[] = {
        {"plain", 1, 1, 0, {150, 275, 100, 50}},
        {"scaled", 2, 0.5f, 0, {100, 287.5f, 200, 25}},
        {"negative scale is normalised", -1, 1, 0, {150, 275, 100, 50}},
        {"quarter turn", 1, 1, 90, {175, 250, 50, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto n = box(100, 50, {200, 300});
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rot);
        expectRect(n->getBoundingBox(), c.expected.minX(), c.expected.minY(), c.expected.size.width,
                   c.expected.size.height);
    }
}

TEST_F(SceneGraph, BoxCoversOwnContentOnlyAndInvisibleNodesHaveBoxes) {
    auto parent = box(100, 100, {200, 200});
    auto child = box(500, 500, {0, 0});
    parent->addChild(child);
    parent->setVisible(false);
    // The child is far larger than its parent, so a box that took in children would not stay at
    // 100 x 100.
    expectRect(parent->getBoundingBox(), 150, 150, 100, 100);
    // The child's box is in its parent's space, placed from the parent's lower-left corner.
    expectRect(child->getBoundingBox(), -250, -250, 500, 500);
    // The parent's corner is at (150, 150) in the world and the child's centre sits on it, so the
    // child's box starts at 150 - 250 = -100.
    expectRect(child->getWorldBoundingBox(), -100, -100, 500, 500);
}

TEST_F(SceneGraph, SpacesGoThroughEveryAncestor) {
    auto layer = Layer::create();
    layer->setAnchorPoint({0.5f, 1.0f});
    layer->setScale(1.0f, 0.5f);
    scene->addChild(layer);
    auto holder = box(200, 200, {384, 512});
    holder->setRotation(90);
    layer->addChild(holder);
    auto dot = box(10, 10, {150, 100});
    holder->addChild(dot);

    Vec2 world = dot->getWorldPosition();
    // The way back has to undo the layer's squeeze before the holder's turn. The scale is uneven,
    // so the two do not commute and the wrong order would miss (150, 100).
    Vec2 back = holder->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 150, 1e-2);
    EXPECT_NEAR(back.y, 100, 1e-2);
    // Holder's centre sits at layer (384, 512), which the squeeze maps to y = 1024 - 0.5 * 512.
    Vec2 centre = holder->getWorldPosition();
    EXPECT_NEAR(centre.x, 384, 1e-2);
    EXPECT_NEAR(centre.y, 768, 1e-2);
}

TEST_F(SceneGraph, DrawingOrderIsNegativeZThenNodeThenRestByArrival) {
    auto parent = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, -1);
    parent->addChild(c, 1);
    parent->addChild(d, 0);
    auto order = parent->sortedChildren();
    // Stops the test here on a wrong count, since the indexing below would run past the end. a and
    // c share z 1 and keep their order of arrival, while d comes before both although it was added
    // last.
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], b.get());
    EXPECT_EQ(order[1], d.get());
    EXPECT_EQ(order[2], a.get());
    EXPECT_EQ(order[3], c.get());
}

TEST_F(SceneGraph, DrawnAboveFollowsTheDrawingOrder) {
    auto root = Node::create();
    auto first = Node::create(), second = Node::create(), raised = Node::create();
    root->addChild(first);
    root->addChild(second);
    root->addChild(raised, 5);
    auto behind = Node::create(), inFront = Node::create(), inSecond = Node::create();
    first->addChild(behind, -1);
    first->addChild(inFront);
    second->addChild(inSecond);
    // The whole tree draws as root, behind, first, inFront, second, inSecond, raised. A node's
    // children are finished before its next sibling starts, which is why inSecond lies over
    // inFront.
    struct Case {
        const char* what;
        Node *a, *b;
        bool above;
    };
    for (const Case& c : {Case{"later sibling", second.get(), first.get(), true},
                          Case{"higher z over a later one", raised.get(), second.get(), true},
                          Case{"child in front of its parent", inFront.get(), first.get(), true},
                          Case{"child with negative z behind its parent", behind.get(), first.get(), false},
                          Case{"a later branch over an earlier one's child", inSecond.get(), inFront.get(), true},
                          Case{"itself", first.get(), first.get(), false}}) {
        EXPECT_EQ(Node::drawnAbove(c.a, c.b), c.above) << c.what;
        // Swapping two different nodes must flip the answer. A node is not above itself either way
        // round, so that case is left out.
        if (c.a != c.b) {
            EXPECT_EQ(Node::drawnAbove(c.b, c.a), !c.above) << c.what;
        }
    }
}

TEST_F(SceneGraph, RemovedNodesLiveUntilTheFrameEnds) {
    // The destructor reports through a flag that belongs to the test, so gone must be set before
    // the node can die.
    struct Watched : Node {
        bool* gone = nullptr;
        ~Watched() override { *gone = true; }
    };
    bool gone = false;
    // A raw pointer on purpose: a RefPtr here would keep the node alive past the frame and gone
    // would stay false.
    auto* w = new Watched();
    w->gone = &gone;
    scene->addChild(w);
    bool aliveInActionPhase = false;
    scene->scheduleOnce([&](float) { w->removeFromParent(); }, 0, "remove");
    // Runs in the same frame as the removal and after it: had it run first, getParent() would
    // still be the scene. Testing gone first keeps a destroyed w from being touched.
    scene->runAction(CallFunc::create([&] { aliveInActionPhase = !gone && w->getParent() == nullptr; }));
    frames();
    EXPECT_TRUE(aliveInActionPhase);
    EXPECT_TRUE(gone);
}
