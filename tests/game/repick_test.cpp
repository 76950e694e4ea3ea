// A child taps the tool she holds again in the middle of its step: the step goes on from what is
// done on the character and can still be finished, in every activity whose pick touches a count.
#include "scene_test_fixture.h"

#include "activities/BackSpa.h"
#include "activities/Boy_BearedView.h"
#include "activities/FeetSpa.h"
#include "activities/NailDecoration.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace eng;

namespace {

ActivityLayer* activity() { return SceneTest::layer<ActivityLayer>(); }

// Picks a tool as the ended tap on its button does: the handler runs whatever the button's state.
void pick(int tool) {
    activity()->Main_Button_clicked(activity()->getToolButtons()[static_cast<size_t>(tool - 1)],
                                    ui::Button::TouchEventType::ENDED);
    SceneTest::seconds(0.6f);
}

struct RepickCase {
    const char* name;
    std::function<RefPtr<Scene>()> make;
    int tool;
    std::function<std::vector<Sprite*>()> pieces;
    Vec2 finger;        // from a piece to the finger that puts the tool's marker on it
    int movesPerPiece;  // the nail file and buffer rub a piece away over many moves
    size_t before;      // pieces worked before the tool is picked again
    std::vector<int> nextEnabled;
};
void PrintTo(const RepickCase& c, std::ostream* os) { *os << c.name; }

// Works the given pieces in one stroke, each for a number of small moves.
void work(const std::vector<Sprite*>& pieces, Vec2 finger, int moves) {
    SceneTest::touch(TouchPhase::Began, {650, 980});
    SceneTest::frames();
    for (Sprite* p : pieces)
        for (int m = 0; m < moves; ++m) {
            SceneTest::touch(TouchPhase::Moved, p->getPosition() + finger + Vec2{static_cast<float>(m % 2), 0});
            SceneTest::frames();
        }
    SceneTest::touch(TouchPhase::Ended, {650, 980});
    SceneTest::frames();
}

template <class T>
std::function<RefPtr<Scene>()> sceneOf() {
    return [] { return T::createScene(); };
}

const RepickCase kCases[] = {
    {"NailCutter", sceneOf<NailDecoration>(), 1, [] { return SceneTest::layer<NailDecoration>()->getTips(); }, {110, 75}, 1, 2, {2}},
    {"NailFile", sceneOf<NailDecoration>(), 2, [] { return SceneTest::layer<NailDecoration>()->getRoughA(); }, {100, 70}, 60, 2, {3}},
    {"NailBuffer", sceneOf<NailDecoration>(), 3, [] { return SceneTest::layer<NailDecoration>()->getRoughB(); }, {0, 0}, 60, 2, {4, 5, 6}},
    {"FeetSpaTowel", sceneOf<FeetSpa>(), 3, [] { return SceneTest::layer<FeetSpa>()->getDrops(); }, {0, 0}, 1, 28, {4}},
    {"BackSpaTowel", sceneOf<BackSpa>(), 3, [] { return SceneTest::layer<BackSpa>()->getDrops(); }, {0, 0}, 1, 9, {4}},
    {"BeardTrimmer", sceneOf<Boy_BearedView>(), 1, [] { return SceneTest::layer<Boy_BearedView>()->getBeardSpots(); }, {0, -80}, 1, 20, {2}},
};

struct RepickMidStep : SceneTest, ::testing::WithParamInterface<RepickCase> {};

TEST_P(RepickMidStep, TheStepCanStillBeFinished) {
    const RepickCase& c = GetParam();
    show(c.make);
    pick(c.tool);
    std::vector<Sprite*> pieces = c.pieces();
    ASSERT_GT(pieces.size(), c.before);
    work({pieces.begin(), pieces.begin() + static_cast<long>(c.before)}, c.finger, c.movesPerPiece);
    ASSERT_EQ(activity()->getCurrentTool(), c.tool) << "the step is not over yet";

    pick(c.tool);  // the same tool again, mid-step
    work(pieces, c.finger, c.movesPerPiece);
    EXPECT_EQ(activity()->getCurrentTool(), 100) << "the step ended";
    std::vector<int> enabled;
    for (auto* b : activity()->getToolButtons())
        if (b->isEnabled()) enabled.push_back(b->getTag());
    EXPECT_EQ(enabled, c.nextEnabled);
}

INSTANTIATE_TEST_SUITE_P(Tools, RepickMidStep, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
