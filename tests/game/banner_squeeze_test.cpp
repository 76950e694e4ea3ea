// Under the banner squeeze a touch means the point under the finger: what is drawn there is
// what a tap hits, and a tool in hand sits at the finger where it would unsqueezed.
#include "scene_test_fixture.h"

#include "activities/BackSpa.h"
#include "activities/CakeDecoration.h"
#include "activities/dressup_screen_playarea.h"
#include "activities/makeup_screen_playarea.h"
#include "activities/spa_screen_playarea.h"
#include "frame/Setting_Playarea.h"
#include "screens/LevelScreen.h"
#include "screens/Mainscreen.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

using namespace eng;

namespace {

ScreenLayer* screen() { return SceneTest::layer<ScreenLayer>(); }

// Picks a tool by its button's handler, as a tap on it does, and lets the tool arrive.
void pickDirectly(int n) {
    auto* a = SceneTest::layer<ActivityLayer>();
    a->Main_Button_clicked(a->getToolButtons()[static_cast<size_t>(n - 1)], ui::Button::TouchEventType::ENDED);
    SceneTest::seconds(0.6f);
}

struct TargetCase {
    const char* name;
    std::function<RefPtr<Scene>()> make;
    std::function<void()> prepare;        // brings the target on screen
    std::function<Node*()> target;        // the picture a finger aims at
    std::function<bool()> hit;            // the target reacted
};

std::string wornBefore;  // the dress-up's dress before the tap

BackSpa* backSpa() { return SceneTest::layer<BackSpa>(); }
makeup_screen_playarea* makeup() { return SceneTest::layer<makeup_screen_playarea>(); }
dressup_screen_playarea* dressup() { return SceneTest::layer<dressup_screen_playarea>(); }
Vec2 centre(const Node* n) { return SceneTest::centreOf(n); }

// Stone 2 lies above the middle, stone 4 below it: the old correction missed both ways.
TargetCase stone(int i) {
    return {i == 2 ? "BackSpaStone2" : "BackSpaStone4", [] { return BackSpa::createScene(); }, [] { pickDirectly(6); },
            [i] { return backSpa()->getStones()[static_cast<size_t>(i - 1)]; },
            [i] {
                const auto& stones = backSpa()->getStones();
                for (size_t k = 0; k < stones.size(); ++k)
                    if ((stones[k]->getTag() == 2) != (static_cast<int>(k) == i - 1)) return false;
                return true;
            }};
}

const TargetCase kTargets[] = {
    {"ToolButton", [] { return BackSpa::createScene(); }, [] {},
     [] { return backSpa()->getToolButtons()[0]; }, [] { return backSpa()->getCurrentTool() == 1; }},
    stone(2),
    stone(4),
    {"FanButton", [] { return BackSpa::createScene(); }, [] {},
     [] { return backSpa()->getSettingPanel()->getSettingsItem(); },
     [] { return backSpa()->getSettingPanel()->isOpen(); }},
    {"SlidingStepButton", [] { return spa_screen_playarea::createScene(); }, [] {},
     [] { return SceneTest::layer<spa_screen_playarea>()->getToolPanel().button(1); },
     [] { return SceneTest::layer<spa_screen_playarea>()->getToolPanel().state(1) == SlidingToolPanel::Taken; }},
    {"LevelButton", [] { return LevelScreen::createScene(); }, [] {},
     [] { return SceneTest::nodesShowing("LevelScreen_Level_3.png").at(0); },
     [] {
         SceneTest::seconds(0.5f);
         return SceneTest::runningScreen() == "BackSpa";
     }},
    {"PlayButton", [] { return Mainscreen::createScene(); }, [] {},
     [] { return SceneTest::nodesShowing("Play_Button.png").at(0); },
     [] {
         SceneTest::seconds(0.5f);
         return SceneTest::runningScreen() == "LevelScreen";
     }},
    {"DressUpShoesButton", [] { return dressup_screen_playarea::createScene(); }, [] { SceneTest::seconds(1); },
     [] { return dressup()->getCategoryButton(dressup_screen_playarea::Shoes); },
     [] { return dressup()->getSelectedCategory() == dressup_screen_playarea::Shoes; }},
    {"DressUpItem",
     [] { return dressup_screen_playarea::createScene(); },
     [] {
         SceneTest::seconds(1);
         SceneTest::tap(centre(dressup()->getCategoryButton(dressup_screen_playarea::Dress)));
         SceneTest::seconds(1);
         wornBefore = *dressup()->getWornLayer(dressup_screen_playarea::Dress)->pictureFile();
     },
     [] { return dressup()->getItemButton(dressup_screen_playarea::Dress, 3); },
     [] {
         return *dressup()->getWornLayer(dressup_screen_playarea::Dress)->pictureFile() != wornBefore;
     }},
    {"MakeupStripButton", [] { return makeup_screen_playarea::createScene(); }, [] { SceneTest::seconds(1); },
     [] { return makeup()->getStripButton(makeup_screen_playarea::Lips); },
     [] { return makeup()->getSelectedCategory() == makeup_screen_playarea::Lips; }},
    {"MakeupSideArrow",
     [] { return makeup_screen_playarea::createScene(); },
     [] {
         SceneTest::seconds(1);
         SceneTest::tap(centre(makeup()->getStripButton(makeup_screen_playarea::Lips)));
         SceneTest::seconds(1);
     },
     [] { return makeup()->getSideNext(); },
     [] {
         // Page 2: item 1 is parked beside its slot, and no video was asked for.
         Sprite* first = makeup()->getItemButton(makeup_screen_playarea::Lips, 1);
         return first->getPositionX() == DressUpBoard::kParkX && makeup()->getSideNext()->getPositionX() == 1500;
     }},
    {"CakeChoice", [] { return CakeDecoration::createScene(); }, [] {},
     [] { return SceneTest::layer<CakeDecoration>()->getChoice(0, 2); },
     [] { return SceneTest::layer<CakeDecoration>()->getChosenCake() == 2; }},
};

// Where on the picture the finger lands: its centre, or just inside its top or bottom edge.
enum class Aim { Centre, NearTop, NearBottom };
const char* aimName(Aim a) { return a == Aim::Centre ? "Centre" : a == Aim::NearTop ? "NearTop" : "NearBottom"; }

Vec2 aimAt(const Node* n, Aim aim) {
    const Rect b = n->getWorldBoundingBox();
    const float inset = std::min(6.0f, b.size.height / 4);
    switch (aim) {
    case Aim::NearTop: return {b.midX(), b.maxY() - inset};
    case Aim::NearBottom: return {b.midX(), b.minY() + inset};
    default: return {b.midX(), b.midY()};
    }
}

struct SqueezeCase {
    float factor;
    Aim aim;
    TargetCase target;
};
void PrintTo(const SqueezeCase& c, std::ostream* os) { *os << c.target.name << " " << aimName(c.aim) << " at " << c.factor; }

struct TapUnderTheBanner : SceneTest, ::testing::WithParamInterface<SqueezeCase> {};

TEST_P(TapUnderTheBanner, TheDrawnTargetIsHit) {
    const SqueezeCase& c = GetParam();
    host->scaleLevel = c.factor;
    show(c.target.make, 4);
    ASSERT_NE(screen(), nullptr);
    ASSERT_FLOAT_EQ(screen()->getScaleY(), c.factor) << "squeezed";
    c.target.prepare();
    const size_t videosBefore = static_cast<size_t>(hostCalls("showRewardedVideo"));
    tap(aimAt(c.target.target(), c.aim));
    EXPECT_TRUE(c.target.hit());
    EXPECT_EQ(static_cast<size_t>(hostCalls("showRewardedVideo")), videosBefore) << "no video asked for";
}

std::vector<SqueezeCase> squeezeCases() {
    std::vector<SqueezeCase> out;
    for (float factor : {0.9f, 1.0f})
        for (Aim aim : {Aim::Centre, Aim::NearTop, Aim::NearBottom})
            for (const TargetCase& t : kTargets) out.push_back({factor, aim, t});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Targets, TapUnderTheBanner, ::testing::ValuesIn(squeezeCases()), [](const auto& info) {
    return std::string(info.param.target.name) + aimName(info.param.aim) + (info.param.factor == 1.0f ? "Unsqueezed" : "Squeezed");
});

// A tool in hand keeps its place relative to the finger in the layer's own units: the soap at
// the finger, the pimple remover 30 left of and 50 above it; squeezed, the drawn place follows.
struct InHandCase {
    float factor;
    int tool;
    Vec2 offset;
};
void PrintTo(const InHandCase& c, std::ostream* os) { *os << "tool " << c.tool << " at " << c.factor; }

struct ToolInHandUnderTheBanner : SceneTest, ::testing::WithParamInterface<InHandCase> {};

TEST_P(ToolInHandUnderTheBanner, SitsWhereItsPlaceAtTheFingerIsDrawn) {
    const InHandCase& c = GetParam();
    host->scaleLevel = c.factor;
    show([] { return BackSpa::createScene(); }, 4);
    pickDirectly(c.tool);
    const Vec2 finger{620, 300};
    touch(TouchPhase::Began, {650, 760});
    frames();
    touch(TouchPhase::Moved, finger);
    frames();
    Sprite* tool = backSpa()->getInHandTool(c.tool);
    const Vec2 expected = backSpa()->convertToWorldSpace(backSpa()->convertToNodeSpace(finger) + c.offset);
    EXPECT_NEAR(tool->getWorldPosition().x, expected.x, 0.01);
    EXPECT_NEAR(tool->getWorldPosition().y, expected.y, 0.01);
    if (c.offset == Vec2{}) {
        EXPECT_NEAR(tool->getWorldPosition().y, finger.y, 0.01) << "at the finger";
    }
    touch(TouchPhase::Ended, finger);
    frames();
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolInHandUnderTheBanner,
                         ::testing::Values(InHandCase{0.9f, 1, {0, 0}}, InHandCase{1.0f, 1, {0, 0}},
                                           InHandCase{0.9f, 5, {-30, 50}}, InHandCase{1.0f, 5, {-30, 50}}),
                         [](const auto& info) {
                             return "Tool" + std::to_string(info.param.tool) + (info.param.factor == 1.0f ? "Unsqueezed" : "Squeezed");
                         });

}  // namespace
