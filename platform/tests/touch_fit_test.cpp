// The grid fitted into any window, the one finger the game knows among many, and the back
// key's press and release as the game gets them.
#include "common/back_key.h"
#include "common/letterbox.h"
#include "common/one_finger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::TouchPhase;
using platform::fitGrid;
const eng::Size kGrid{768, 1024};

TEST(Letterbox, TheWholeGridShowsCentredInAnyWindow) {
    struct Case {
        const char* name;
        float w, h;
        platform::Letterbox want;
    };
    const Case cases[] = {
        {"portrait of the grid's own shape", 768, 1024, {0, 0, 768, 1024}},
        {"tall phone: bars above and below", 390, 844, {0, 162, 390, 520}},
        {"landscape tablet: bars left and right", 1024, 768, {224, 0, 576, 768}},
        {"no window yet", 0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Letterbox b = fitGrid(c.w, c.h, kGrid);
        EXPECT_FLOAT_EQ(b.left, c.want.left);
        EXPECT_FLOAT_EQ(b.top, c.want.top);
        EXPECT_FLOAT_EQ(b.width, c.want.width);
        EXPECT_FLOAT_EQ(b.height, c.want.height);
    }
}

TEST(Letterbox, WindowPointsBecomeDesignPointsYUp) {
    platform::Letterbox b = fitGrid(1024, 768, kGrid);  // grid at x 224..800, 0.75 a unit
    auto centre = b.toDesign(512, 384, kGrid, false);
    ASSERT_TRUE(centre);
    EXPECT_FLOAT_EQ(centre->x, 384);
    EXPECT_FLOAT_EQ(centre->y, 512);
    auto topLeft = b.toDesign(224, 0, kGrid, false);
    ASSERT_TRUE(topLeft);
    EXPECT_FLOAT_EQ(topLeft->x, 0);
    EXPECT_FLOAT_EQ(topLeft->y, 1024);
    // In the bar: not on the grid, or at its nearest edge for a finger already down.
    EXPECT_FALSE(b.toDesign(100, 384, kGrid, false));
    auto clamped = b.toDesign(100, 900, kGrid, true);
    ASSERT_TRUE(clamped);
    EXPECT_FLOAT_EQ(clamped->x, 0);
    EXPECT_FLOAT_EQ(clamped->y, 0);
    EXPECT_FALSE(platform::Letterbox{}.toDesign(0, 0, kGrid, true));
}

struct Seen {
    TouchPhase phase;
    float x;
};

TEST(OneFinger, ASecondFingerNeitherStealsNorEndsTheFirst) {
    std::vector<Seen> seen;
    platform::OneFinger f([&](TouchPhase p, eng::Vec2 at) { seen.push_back({p, at.x}); });
    f.down(7, {10, 0});
    f.down(8, {500, 0});  // the second finger lands
    f.move(8, {510, 0});
    f.move(7, {20, 0});
    f.up(8, {510, 0});    // and lifts first
    f.move(7, {30, 0});
    f.up(7, {40, 0});
    f.move(7, {50, 0});   // after the touch: nothing
    const std::vector<std::pair<TouchPhase, float>> want = {
        {TouchPhase::Began, 10}, {TouchPhase::Moved, 20}, {TouchPhase::Moved, 30}, {TouchPhase::Ended, 40}};
    ASSERT_EQ(seen.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(seen[i].phase, want[i].first) << i;
        EXPECT_FLOAT_EQ(seen[i].x, want[i].second) << i;
    }
    // Once it has lifted, a new finger is the game's.
    f.down(8, {60, 0});
    EXPECT_TRUE(f.isDown());
}

TEST(OneFinger, ACancelledTouchEndsAtItsLastPointOnce) {
    std::vector<Seen> seen;
    platform::OneFinger f([&](TouchPhase p, eng::Vec2 at) { seen.push_back({p, at.x}); });
    f.down(1, {10, 0});
    f.move(1, {25, 0});
    f.cancel(2);  // another finger's cancel: not ours
    f.cancelAny();
    f.cancelAny();
    f.up(1, {99, 0});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].phase, TouchPhase::Cancelled);
    EXPECT_FLOAT_EQ(seen[2].x, 25);
    EXPECT_FALSE(f.isDown());
}

// A question on top (a message box, the page's dialog) takes a press; its release reaches the
// window alone and must not become a back of the game's.
TEST(BackKeyPairs, OnlyAReleaseAfterAPressTheWindowSawReachesTheGame) {
    struct Case {
        const char* name;
        std::string keys;    // d: press, u: release, as the window sees them
        std::string passed;  // what the game gets
    };
    const Case cases[] = {
        {"a whole press", "du", "du"},
        {"the release of a press a question took", "u", ""},
        {"a question answered by the key, then the key again", "duudu", "dudu"},
        {"a held key's repeats", "dddu", "du"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::BackKeyPairs pairs;
        std::string passed;
        for (char k : c.keys)
            if (k == 'd' ? pairs.press() : pairs.release()) passed += k;
        EXPECT_EQ(passed, c.passed);
    }
}

}  // namespace
