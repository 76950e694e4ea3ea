// What every activity shares: the in-game settings fan, banner squeeze and touch correction,
// the back key through the host's dialog, corner buttons, the looping tool sound and the
// celebration. The back spa (fan downwards) and the hair spa (fan to the right) carry them.
#include "scene_test_fixture.h"

#include "activities/BackSpa.h"
#include "activities/HairSpa.h"
#include "bridge/HostCallbacks.h"
#include "frame/Celebration.h"
#include "frame/ScreenLayer.h"
#include "frame/Setting_Playarea.h"
#include "screens/LevelScreen.h"
#include "screens/Mainscreen.h"

#include <engine/audio.h>
#include <engine/particles.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using namespace eng;

namespace {

using Frame = SceneTest;

void pressBack() {
    director().queueKey(true, KeyCode::Back);
    director().queueKey(false, KeyCode::Back);
    GameFixture::frames();
}

struct Screen {
    const char* name;
    std::function<RefPtr<Scene>()> make;
};
const Screen kBackSpa{"BackSpa", [] { return BackSpa::createScene(); }};
const Screen kHairSpa{"HairSpa", [] { return HairSpa::createScene(); }};
const Screen kLevelScreen{"LevelScreen", [] { return LevelScreen::createScene(); }};

Setting_Playarea* panelOf() {
    auto* scene = director().getCurrentScene();
    auto* activity = dynamic_cast<ActivityLayer*>(scene->getChildren()[0].get());
    return activity ? activity->getSettingPanel() : nullptr;
}

const FanPanel::Tag kFanOrder[] = {FanPanel::Settings, FanPanel::Second, FanPanel::Sound, FanPanel::Share, FanPanel::More};

}  // namespace

// ---- The in-game settings fan ----------------------------------------------------------------

struct FanCase {
    Screen screen;
    int modeBeforeOpening;  // 0: as the activity set it
    Vec2 step;              // from one fan place to the next
};

struct InGameFan : SceneTest, ::testing::WithParamInterface<FanCase> {};

TEST_P(InGameFan, OpensInItsDirectionAndClosesBack) {
    const FanCase& c = GetParam();
    show(c.screen.make);
    Setting_Playarea* panel = panelOf();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isOpen()) << "closed when the activity starts";
    for (auto tag : kFanOrder) {
        EXPECT_NEAR(centreOf(panel->getItem(tag)).x, 60, 0.01);
        EXPECT_NEAR(centreOf(panel->getItem(tag)).y, 960, 0.01);
    }
    if (c.modeBeforeOpening) setting_panel_open_mode = c.modeBeforeOpening;

    tap({60, 960});
    EXPECT_TRUE(panel->isOpen());
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"tap_sound.mp3"});
    seconds(1.5f);
    for (int k = 0; k < 5; ++k) {
        Vec2 at = centreOf(panel->getItem(kFanOrder[k]));
        EXPECT_NEAR(at.x, 60 + c.step.x * k, 0.01) << "fan place " << k;
        EXPECT_NEAR(at.y, 960 + c.step.y * k, 0.01) << "fan place " << k;
    }
    EXPECT_FLOAT_EQ(panel->getSettingsItem()->getRotation(), 180) << "the settings item turns with the fan";

    tap({60, 960});
    EXPECT_FALSE(panel->isOpen());
    seconds(0.5f);
    tap({60, 960});
    EXPECT_FALSE(panel->isOpen()) << "a second press within a second is ignored";
    seconds(1.5f);
    for (auto tag : kFanOrder) EXPECT_NEAR(centreOf(panel->getItem(tag)).y, 960, 0.01);
    for (auto tag : kFanOrder) EXPECT_NEAR(centreOf(panel->getItem(tag)).x, 60, 0.01);
    EXPECT_NEAR(std::remainder(panel->getSettingsItem()->getRotation(), 360.0f), 0, 0.01) << "turned back";
}

INSTANTIATE_TEST_SUITE_P(Modes, InGameFan,
                         ::testing::Values(FanCase{kBackSpa, 0, {0, -120}},   // mode 1: down
                                           FanCase{kHairSpa, 0, {120, 0}},    // mode 3: right
                                           FanCase{kBackSpa, 3, {120, 0}},    // read when the fan moves
                                           FanCase{kHairSpa, 4, {-120, 0}}),  // mode 4: left
                         [](const auto& info) { return std::string(info.param.screen.name) + "Mode" + std::to_string(info.param.modeBeforeOpening); });

TEST_F(Frame, InGameSoundButtonMutesByVolumeOnly) {
    Audio& sound = Audio::getInstance();
    sound.playBackgroundMusic("Quillamoor.mp3");
    show(kBackSpa.make);
    tap({60, 960});
    seconds(1.5f);
    MenuItemImage* item = panelOf()->getItem(FanPanel::Sound);
    const float scaleBefore = item->getScale();
    tap({60, 720});
    EXPECT_FALSE(is_music_on);
    EXPECT_EQ(*item->pictureFile(), "Sound-Off.png");
    EXPECT_EQ(sound.getBackgroundMusicVolume(), 0);
    EXPECT_EQ(sound.getEffectsVolume(), 0);
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());
    frames(10);
    EXPECT_EQ(item->getScale(), scaleBefore) << "the in-game sound item does not pulse";
    seconds(1.1f);
    tap({60, 720});
    EXPECT_TRUE(is_music_on);
    EXPECT_FLOAT_EQ(sound.getBackgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(sound.getEffectsVolume(), 1.0f);
}

// ---- Banner squeeze and touch correction -----------------------------------------------------

TEST_F(Frame, ActivityIsSqueezedAboutItsTopEdgeOnItsFirstFrames) {
    host->scaleLevel = 0.9f;
    show(kBackSpa.make, 4);
    auto* spa = layer<BackSpa>();
    ASSERT_NE(spa, nullptr);
    EXPECT_FLOAT_EQ(spa->getScaleY(), 0.9f);
    EXPECT_FLOAT_EQ(spa->getScaleX(), 1.0f);
    EXPECT_NEAR(spa->convertToWorldSpace({384, 1024}).y, 1024, 0.01);
    EXPECT_NEAR(spa->convertToWorldSpace({384, 0}).y, 102.4, 0.01);
    seconds(1);
    EXPECT_EQ(hostCalls("getScaleLevel"), 1);
    EXPECT_FLOAT_EQ(spa->getScaleY(), 0.9f) << "squeezed once";

    // The next screen knows the factor already: squeezed at once, the host is not asked again.
    show(kHairSpa.make, 4);
    EXPECT_FLOAT_EQ(layer<HairSpa>()->getScaleY(), 0.9f);
    EXPECT_EQ(hostCalls("getScaleLevel"), 1);
}

TEST_F(Frame, ScreenIsNeverSqueezedWhileTheHostAnswersOne) {
    show(kBackSpa.make);
    seconds(2);
    EXPECT_FLOAT_EQ(layer<BackSpa>()->getScaleY(), 1.0f);
    EXPECT_GT(hostCalls("getScaleLevel"), 100) << "it keeps asking, every frame";
}

namespace {
// A bare screen that records where its touch-began handler would test a hit.
class TouchProbe : public ScreenLayer {
public:
    static RefPtr<TouchProbe> create() { return createWith<TouchProbe>(); }
    bool init() override {
        if (!initScreen()) return false;
        wireTouchAndKeys();
        startBannerScaling();
        return true;
    }
    std::vector<Vec2> tested;

protected:
    bool onTouchBegan(Touch* t, Event*) override {
        tested.push_back(correctedLocation(t));
        return true;
    }
};
}  // namespace

struct CorrectionCase {
    float factor;
    float touchedY, testedY;
};

struct TouchCorrection : SceneTest, ::testing::WithParamInterface<CorrectionCase> {};

// The point under the finger, in the layer's own units: the squeeze about the top edge undone
// exactly, over the whole height.
TEST_P(TouchCorrection, TakesThePointUnderTheFinger) {
    const CorrectionCase& c = GetParam();
    host->scaleLevel = c.factor;
    show([] {
        auto scene = Scene::create();
        scene->addChild(TouchProbe::create());
        return scene;
    }, 4);
    auto* probe = layer<TouchProbe>();
    ASSERT_NE(probe, nullptr);
    ASSERT_FLOAT_EQ(probe->getScaleY(), c.factor);
    tap({200, c.touchedY});
    ASSERT_EQ(probe->tested.size(), 1u);
    EXPECT_NEAR(probe->tested[0].y, c.testedY, 0.01);
    EXPECT_FLOAT_EQ(probe->tested[0].x, 200);
}

INSTANTIATE_TEST_SUITE_P(Heights, TouchCorrection,
                         ::testing::Values(CorrectionCase{0.9f, 1024, 1024}, CorrectionCase{0.9f, 563.2f, 512},
                                           CorrectionCase{0.9f, 300, 1024 - 724 / 0.9f},
                                           CorrectionCase{0.9f, 102.4f, 0}, CorrectionCase{0.9f, 20, 1024 - 1004 / 0.9f},
                                           CorrectionCase{1.0f, 500, 500}, CorrectionCase{1.0f, 300, 300}));

// ---- Back key through the host's dialog ------------------------------------------------------

namespace {
// A screen leaving by the back key without a transition, as the face spa, leg spa, makeup and
// girl dress-up do (`keyBackClicked`).
class AtOnceScreen : public ScreenLayer {
public:
    static RefPtr<AtOnceScreen> create() { return createWith<AtOnceScreen>(); }
    bool init() override {
        if (!initScreen()) return false;
        backKey = BackKey::ToParentAtOnce;
        parentScene = [] { return LevelScreen::createScene(); };
        wireTouchAndKeys();
        return true;
    }
    const char* typeName() const override { return "AtOnceScreen"; }
};
const Screen kAtOnce{"AtOnceScreen", [] {
                         auto scene = Scene::create();
                         scene->addChild(AtOnceScreen::create());
                         return scene;
                     }};
}  // namespace

struct BackCase {
    Screen screen;
    const char* parent;
    bool fades = true;
};

struct BackKeyThroughHost : SceneTest, ::testing::WithParamInterface<BackCase> {
    int sceneChanges = 0;
    void showCounted() {
        show(GetParam().screen.make);
        director().setSceneChangeHook([this](Scene*) { ++sceneChanges; });
    }
};

TEST_P(BackKeyThroughHost, LeavesOnlyWhenTheHostSaysSo) {
    showCounted();
    pressBack();
    EXPECT_EQ(hostCalls("keybackNativeAdDialog"), 1);
    seconds(2);
    EXPECT_EQ(SceneTest::runningScreen(), GetParam().screen.name) << "nothing happens until the host answers";
    pressBack();
    seconds(1);
    EXPECT_EQ(SceneTest::runningScreen(), GetParam().screen.name) << "a second press changes nothing";

    host::KeybackCalled();
    frames();
    EXPECT_EQ(director().isInTransition(), GetParam().fades);
    EXPECT_EQ(SceneTest::runningScreen(), GetParam().parent);
    EXPECT_FALSE(Is_keyBackClicked) << "the flag is used up";
    seconds(0.3f);
    EXPECT_FALSE(director().isInTransition()) << "a 0.3 s fade";
    EXPECT_EQ(director().getRunningScene(), director().getCurrentScene());
    EXPECT_EQ(sceneChanges, 1);
}

TEST_P(BackKeyThroughHost, StaleFlagLeavesOnTheFirstPress) {
    Is_keyBackClicked = true;  // left over from an earlier screen
    showCounted();
    EXPECT_EQ(SceneTest::runningScreen(), GetParam().screen.name) << "the flag alone does nothing";
    pressBack();
    frames();
    EXPECT_EQ(SceneTest::runningScreen(), GetParam().parent);
    EXPECT_EQ(sceneChanges, 1);
}

// A host that answers twice while the screen fades out: the parent screen is built once (a
// second build would draw the advertisement again on the level screen).
TEST_P(BackKeyThroughHost, AnsweredTwiceBuildsTheParentOnce) {
    showCounted();
    pressBack();
    host::KeybackCalled();
    frames();
    host::KeybackCalled();
    frames();
    seconds(0.5f);
    EXPECT_EQ(SceneTest::runningScreen(), GetParam().parent);
    EXPECT_EQ(sceneChanges, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, BackKeyThroughHost,
                         ::testing::Values(BackCase{kLevelScreen, "Mainscreen"}, BackCase{kBackSpa, "LevelScreen"},
                                           BackCase{kHairSpa, "LevelScreen"}, BackCase{kAtOnce, "LevelScreen", false}),
                         [](const auto& info) { return std::string(info.param.screen.name); });

TEST_F(Frame, OtherKeysAreIgnored) {
    show(kBackSpa.make);
    director().queueKey(false, KeyCode::Enter);
    director().queueKey(false, KeyCode::Space);
    frames();
    EXPECT_TRUE(std::none_of(host->calls.begin(), host->calls.end(),
                             [](const std::string& m) { return m == "keybackNativeAdDialog" || m == "extiDialog"; }));
}

// The menu button leaves through the same dialog, half a second after its press.
TEST_F(Frame, MenuButtonAsksTheHostsBackDialogAndWaitsForItsAnswer) {
    for (bool answers : {false, true}) {
        SCOPED_TRACE(answers);
        host->calls.clear();
        host->reactions.clear();
        if (answers) host->reactions["keybackNativeAdDialog"] = [] { host::KeybackCalled(); };
        show(kBackSpa.make);
        tap({60, 960});
        seconds(1.5f);
        tap({60, 840});
        seconds(0.4f);
        EXPECT_EQ(hostCalls("keybackNativeAdDialog"), 0);
        seconds(0.15f);
        EXPECT_EQ(hostCalls("keybackNativeAdDialog"), 1);
        seconds(3);
        EXPECT_EQ(SceneTest::runningScreen(), answers ? "LevelScreen" : "BackSpa");
        EXPECT_EQ(hostCalls("keybackNativeAdDialog"), 1) << "asked once";
    }
}

// ---- Corner buttons --------------------------------------------------------------------------

TEST_F(Frame, CornerButtonsClickAndCallTheHost) {
    struct Case {
        Screen screen;
        Vec2 more, rate;
    };
    for (const Case& c : {Case{kBackSpa, {160, 50}, {280, 50}}, Case{kHairSpa, {60, 400}, {700, 400}}}) {
        SCOPED_TRACE(c.screen.name);
        host->calls.clear();
        show(c.screen.make);
        audio->clearCalls();
        tap(c.more);
        tap(c.rate);
        EXPECT_EQ(hostCalls("moreGames"), 1);
        EXPECT_EQ(hostCalls("rateUs"), 1);
        EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"click.mp3", "click.mp3"}));
    }
}

// ---- Tool panel and the looping tool sound ---------------------------------------------------

TEST_F(Frame, ToolPanelOffersOneToolAtATimeAndPicksOnTouchEnded) {
    show(kBackSpa.make);
    auto* spa = layer<BackSpa>();
    const auto& buttons = spa->getToolButtons();
    ASSERT_EQ(buttons.size(), 6u);
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->isEnabled(), i == 0) << "button " << i + 1;
        EXPECT_EQ(buttons[i]->getOpacity(), i == 0 ? 255 : 150) << "button " << i + 1;
    }
    tap(centreOf(buttons[1]));
    EXPECT_EQ(spa->getCurrentTool(), 0) << "a disabled tool does nothing";
    for (auto type : {ui::Button::TouchEventType::BEGAN, ui::Button::TouchEventType::MOVED,
                      ui::Button::TouchEventType::CANCELED})
        spa->Main_Button_clicked(buttons[0], type);
    EXPECT_EQ(spa->getCurrentTool(), 0);
    EXPECT_TRUE(soundsPlayed().empty());
    tap(centreOf(buttons[0]));
    EXPECT_EQ(spa->getCurrentTool(), 1);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"tap_sound.mp3"});
}

// The soap's bubbling sound runs only while the finger moves over the back.
TEST_F(Frame, LoopingToolSoundStopsWithTheTouchAndStartsAgainOnTheNextHit) {
    show(kBackSpa.make);
    auto* spa = layer<BackSpa>();
    tap(centreOf(spa->getToolButtons()[0]));
    seconds(1);
    std::vector<Node*> spots = nodesShowing("face_spa_babble.png");
    ASSERT_GE(spots.size(), 4u);

    auto loops = [this] {
        std::vector<unsigned> ids;
        for (auto& c : audio->calls())
            if (c.kind == RecordingAudioBackend::Kind::PlayEffect && c.loop) ids.push_back(c.id);
        return ids;
    };
    drag(centreOf(spots[0]) + Vec2{0, 1}, centreOf(spots[0]), 2);
    ASSERT_EQ(loops().size(), 1u);
    const unsigned first = loops()[0];
    EXPECT_EQ(audio->voice(first), nullptr) << "the touch end stopped it";
    EXPECT_FALSE(Is_Effect_Sound_Playing);

    touch(TouchPhase::Began, centreOf(spots[3]) + Vec2{0, 1});
    frames();
    touch(TouchPhase::Moved, centreOf(spots[3]));
    frames();
    ASSERT_EQ(loops().size(), 2u) << "the next hit starts it again";
    EXPECT_NE(audio->voice(loops()[1]), nullptr);
    EXPECT_EQ(audio->voice(loops()[1])->file, "Bubble_playing.mp3");
    touch(TouchPhase::Ended, centreOf(spots[3]));
    frames();
    EXPECT_EQ(audio->voice(loops()[1]), nullptr);
}

// ---- Celebration -----------------------------------------------------------------------------

TEST(Celebration, EffectAndPraiseTables) {
    const char* effects[] = {"attrection_star.plist", "dress.plist", "ExplodingRing.plist",
                             "like.plist", "Tool_Completion.plist", "ToolCompleteParticle.plist"};
    for (uint32_t r : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 11u, 4294967295u})
        EXPECT_STREQ(celebration::effectFor(r), effects[r % 6]) << r;
    const char* words[] = {"cool.mp3",  "Fantastic!.mp3", "good.mp3",    "nice.mp3",   "nice1.mp3",
                           "ohwow.mp3", "owsome.mp3",     "Perfect.mp3", "pretty.mp3", "nice1.mp3"};
    for (uint32_t r = 0; r < 20; ++r) EXPECT_STREQ(celebration::praiseFor(r), words[r % 10]) << r;
    EXPECT_STREQ(celebration::praiseFor(4294967295u), "ohwow.mp3");
    int nice1 = 0;
    for (uint32_t r = 0; r < 1000; ++r) nice1 += std::string(celebration::praiseFor(r)) == "nice1.mp3";
    EXPECT_EQ(nice1, 200) << "twice as often as any other word";
}

TEST_F(Frame, ParticleShowsTheDrawnEffectAndPraiseAtTheCelebrationPlace) {
    show(kBackSpa.make);
    auto* spa = layer<BackSpa>();
    Random expected(0);
    expected.seed(99);
    Random::getInstance().seed(99);
    const char* effect = celebration::effectFor(expected.next32());
    const char* praise = celebration::praiseFor(expected.next32());
    audio->clearCalls();
    spa->Particle(0);
    std::vector<Node*> shown = nodesShowing(effect);
    ASSERT_FALSE(shown.empty()) << effect;
    Node* fx = shown.back();
    EXPECT_EQ(fx->getParent(), spa);
    EXPECT_EQ(fx->getLocalZOrder(), 100);
    EXPECT_EQ(fx->getPosition(), (Vec2{384, 512}));
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{praise});
}
