// The screens around the activities: the loading card, the main screen with its fan, and the
// level screen, played through the headless director with real touches and time.
#include "scene_test_fixture.h"

#include "bridge/HostCallbacks.h"
#include "screens/Baby_setting_panel.h"
#include "screens/LevelScreen.h"
#include "screens/Loading_Screen.h"
#include "screens/Mainscreen.h"

#include <engine/assets.h>
#include <engine/audio.h>

#include <algorithm>
#include <string>

using namespace eng;

namespace {

using FrontEnd = SceneTest;

void pressBack() {
    director().queueKey(true, KeyCode::Back);
    director().queueKey(false, KeyCode::Back);
    GameFixture::frames();
}

long count(const std::vector<std::string>& v, const std::string& what) { return std::count(v.begin(), v.end(), what); }

}  // namespace

// ---- Loading screen --------------------------------------------------------------------------

TEST_F(FrontEnd, LoadingScreenAsksForTheBannerFactorAfterFiveSecondsAndSqueezesOverHalfASecond) {
    host->scaleLevel = 0.9f;
    show([] { return Loading_Screen::createScene(); }, 0);
    seconds(4.9f);
    EXPECT_EQ(hostCalls("getScaleLevel"), 0);
    seconds(0.15f);
    EXPECT_EQ(hostCalls("getScaleLevel"), 1);

    auto* card = layer<Loading_Screen>();
    ASSERT_NE(card, nullptr);
    seconds(0.25f);
    EXPECT_LT(card->getScaleY(), 0.99f) << "the squeeze has begun";
    EXPECT_GT(card->getScaleY(), 0.91f) << "and takes its time";
    seconds(0.4f);
    EXPECT_FLOAT_EQ(card->getScaleY(), 0.9f);
    EXPECT_FLOAT_EQ(card->getScaleX(), 1.0f);
    EXPECT_NEAR(card->convertToWorldSpace({0, 1024}).y, 1024, 0.01) << "the top edge stays";
    EXPECT_NEAR(card->convertToWorldSpace({0, 0}).y, 102.4, 0.01) << "the band for the banner is at the bottom";
    EXPECT_EQ(hostCalls("getScaleLevel"), 1) << "a known factor is not asked again";
}

TEST_F(FrontEnd, LoadingScreenGoesToTheMainScreenAtElevenSecondsWhateverThePlayerDoes) {
    show([] { return Loading_Screen::createScene(); }, 0);
    const size_t soundsBefore = soundsPlayed().size();
    for (Vec2 at : {Vec2{384, 820}, Vec2{150, 170}, Vec2{650, 170}, Vec2{384, 480}, Vec2{384, 800}}) {
        seconds(1);
        tap(at);
    }
    pressBack();
    seconds(2);
    pressBack();
    EXPECT_EQ(hostCalls("extiDialog"), 2);
    for (auto& call : host->calls)
        EXPECT_TRUE(call == "extiDialog" || call == "getScaleLevel") << call << ": touches ask the host nothing";
    EXPECT_EQ(soundsPlayed().size(), soundsBefore) << "touches play nothing";

    while (director().getTotalTime() < 10.95) frames();
    EXPECT_EQ(SceneTest::runningScreen(), "Loading_Screen");
    seconds(0.1f);
    EXPECT_EQ(SceneTest::runningScreen(), "Mainscreen");
    EXPECT_FALSE(director().isInTransition()) << "the card is replaced directly";
}

TEST_F(FrontEnd, LoadingScreenPlaysOnWhileTheNextScreensFilesAreStillArriving) {
    bool arriving = true;
    assets::setArrivals({[](const std::string&) { return false; }, [&] { return arriving; }});
    show([] { return Loading_Screen::createScene(); }, 0);
    seconds(14);
    EXPECT_EQ(SceneTest::runningScreen(), "Loading_Screen") << "a screen whose pictures have not arrived came";
    arriving = false;
    seconds(0.2f);
    EXPECT_EQ(SceneTest::runningScreen(), "Mainscreen");
    assets::setArrivals({});
}

// ---- Main screen and its fan -----------------------------------------------------------------

TEST_F(FrontEnd, MainScreenFanOpensByItselfUpwardsWithTheTapSound) {
    show([] { return Mainscreen::createScene(); });
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"tap_sound.mp3"});
    ASSERT_NE(Mainscreen_setting, nullptr);
    EXPECT_TRUE(Mainscreen_setting->isOpen());
    seconds(1.5f);  // the longest move, 0.5 + 0.2 * 4 s, has settled
    const FanPanel::Tag order[] = {FanPanel::Settings, FanPanel::Second, FanPanel::Sound, FanPanel::Share, FanPanel::More};
    for (int k = 0; k < 5; ++k) {
        Vec2 at = centreOf(Mainscreen_setting->getItem(order[k]));
        EXPECT_NEAR(at.x, 60, 0.01) << "fan place " << k;
        EXPECT_NEAR(at.y, 150 + 120 * k, 0.01) << "fan place " << k;
    }
    EXPECT_EQ(Mainscreen_setting->getSettingsItem()->getRotation(), 0) << "the main screen's settings item does not turn";
}

TEST_F(FrontEnd, MainScreenFanIgnoresASecondPressWithinOneSecond) {
    show([] { return Mainscreen::createScene(); });
    seconds(0.5f);
    // Still inside the pause of the fan's own opening: the settings button takes nothing.
    tap({60, 150});
    EXPECT_TRUE(Mainscreen_setting->isOpen());
    EXPECT_EQ(count(soundsPlayed(), "tap_sound.mp3"), 1);

    seconds(1.2f);
    const Vec2 share = centreOf(Mainscreen_setting->getItem(FanPanel::Share));
    const Vec2 more = centreOf(Mainscreen_setting->getItem(FanPanel::More));
    tap(share);
    EXPECT_EQ(hostCalls("shareApp"), 1);
    seconds(0.5f);
    tap(more);
    tap(share);
    EXPECT_EQ(hostCalls("moreGames"), 0) << "pressed within a second of share";
    EXPECT_EQ(hostCalls("shareApp"), 1);
    seconds(0.6f);
    tap(more);
    EXPECT_EQ(hostCalls("moreGames"), 1) << "a second later the fan listens again";

    seconds(1.1f);
    tap({60, 150});
    EXPECT_FALSE(Mainscreen_setting->isOpen());
    seconds(0.3f);
    tap({60, 150});
    EXPECT_FALSE(Mainscreen_setting->isOpen()) << "a closing fan cannot be re-opened at once";
    seconds(1.5f);
    for (FanPanel::Tag t : {FanPanel::Second, FanPanel::Sound, FanPanel::Share, FanPanel::More})
        EXPECT_NEAR(centreOf(Mainscreen_setting->getItem(t)).y, 150, 0.01) << "closed, every item is back on the settings button";
}

TEST_F(FrontEnd, MainScreenPlayButtonOpensTheLevelScreenWithAFade) {
    show([] { return Mainscreen::createScene(); });
    tap({670, 150});
    EXPECT_EQ(count(soundsPlayed(), "tap_sound.mp3"), 2);
    EXPECT_TRUE(director().isInTransition());
    EXPECT_EQ(SceneTest::runningScreen(), "LevelScreen");
    seconds(0.35f);
    EXPECT_FALSE(director().isInTransition());
}

// With a banner squeeze the play button also takes a touch a little above its picture (that
// part of the screen is lowered by 40 before the test); without one it does not.
struct PlayButtonUnderBanner : SceneTest, ::testing::WithParamInterface<float> {};

TEST_P(PlayButtonUnderBanner, HitIsCorrectedOnlyWhileSqueezed) {
    const float factor = GetParam();
    host->scaleLevel = factor;
    show([] { return Mainscreen::createScene(); }, 4);
    auto* screen = layer<Mainscreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FLOAT_EQ(screen->getScaleY(), factor) << "squeezed on its first frames";
    Node* play = nodesShowing("Play_Button.png").at(0);
    const float top = play->getBoundingBox().maxY();  // in the screen layer, where the hit is tested
    tap({670, top + 20});
    EXPECT_EQ(director().isInTransition(), factor != 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Factors, PlayButtonUnderBanner, ::testing::Values(1.0f, 0.9f));

TEST_F(FrontEnd, MainScreenBackKeyCallsTheExitDialogOnly) {
    for (bool stale : {false, true}) {
        show([] { return Mainscreen::createScene(); });
        Is_keyBackClicked = stale;  // even a flag left over from elsewhere does not leave the title screen
        pressBack();
        seconds(1);
        EXPECT_EQ(SceneTest::runningScreen(), "Mainscreen");
        EXPECT_FALSE(director().isInTransition());
    }
    EXPECT_EQ(hostCalls("extiDialog"), 2);
    EXPECT_EQ(hostCalls("keybackNativeAdDialog"), 0);
}

// ---- Sound on and off ------------------------------------------------------------------------

TEST_F(FrontEnd, SoundButtonMutesByVolumeOnlyAndTheMusicKeepsPlaying) {
    Audio& sound = Audio::getInstance();
    sound.playBackgroundMusic("Quillamoor.mp3");
    show([] { return Mainscreen::createScene(); });
    seconds(1.5f);
    MenuItemImage* item = Mainscreen_setting->getItem(FanPanel::Sound);
    EXPECT_EQ(*item->pictureFile(), "Sound-On.png");

    audio->clearCalls();
    tap(centreOf(item));
    EXPECT_FALSE(is_music_on);
    EXPECT_EQ(*item->pictureFile(), "Sound-Off.png");
    EXPECT_EQ(sound.getBackgroundMusicVolume(), 0);
    EXPECT_EQ(sound.getEffectsVolume(), 0);
    EXPECT_EQ(audio->musicVolume(), 0);
    EXPECT_TRUE(audio->musicLoaded());
    EXPECT_TRUE(sound.isBackgroundMusicPlaying()) << "muted, not stopped";

    seconds(1.1f);
    audio->clearCalls();
    tap(centreOf(item));
    EXPECT_TRUE(is_music_on);
    EXPECT_EQ(*item->pictureFile(), "Sound-On.png");
    EXPECT_FLOAT_EQ(sound.getBackgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(sound.getEffectsVolume(), 1.0f);
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());
    EXPECT_EQ(count(soundsPlayed(), "tap_sound.mp3"), 2) << "the press and the sound coming back";
    for (auto& c : audio->calls()) {
        EXPECT_NE(c.kind, RecordingAudioBackend::Kind::StopMusic);
        EXPECT_NE(c.kind, RecordingAudioBackend::Kind::PauseMusic);
    }

    // The switch outlives the screen: a new main screen is built muted and says so.
    seconds(1.1f);
    tap(centreOf(item));
    show([] { return Mainscreen::createScene(); });
    EXPECT_EQ(*Mainscreen_setting->getItem(FanPanel::Sound)->pictureFile(), "Sound-Off.png");
    EXPECT_EQ(sound.getBackgroundMusicVolume(), 0);
    EXPECT_EQ(sound.getEffectsVolume(), 0);
}

// ---- Level screen ----------------------------------------------------------------------------

TEST_F(FrontEnd, LevelScreenOffersTheAdvertisementOnAboutThreeVisitsInFour) {
    constexpr int kVisits = 400;
    for (int i = 0; i < kVisits; ++i) {
        director().replaceScene(LevelScreen::createScene());
        frames();
    }
    const double share = hostCalls("showFullAd") / double(kVisits);
    EXPECT_GT(share, 0.70);
    EXPECT_LT(share, 0.80);
}

TEST_F(FrontEnd, LevelButtonActsOnTouchEndedOnly) {
    show([] { return LevelScreen::createScene(); });
    auto* screen = layer<LevelScreen>();
    ASSERT_NE(screen, nullptr);
    Node* level3 = nodesShowing("LevelScreen_Level_3.png").at(0);
    const Vec2 at = centreOf(level3);
    const size_t soundsBefore = soundsPlayed().size();

    // Called with every other event, the handler does nothing.
    for (auto type : {ui::Button::TouchEventType::BEGAN, ui::Button::TouchEventType::MOVED,
                      ui::Button::TouchEventType::CANCELED})
        screen->SideItemUse(level3, type);
    // And so do a real press and a small move on the button.
    touch(TouchPhase::Began, at);
    frames();
    touch(TouchPhase::Moved, at + Vec2{3, 3});
    frames(10);
    EXPECT_EQ(Level_no, 0);
    EXPECT_EQ(soundsPlayed().size(), soundsBefore);
    EXPECT_FALSE(director().isInTransition());

    touch(TouchPhase::Ended, at + Vec2{3, 3});
    frames();
    EXPECT_EQ(Level_no, 3);
    EXPECT_EQ(count(soundsPlayed(), "tap_sound.mp3"), 1);
    EXPECT_TRUE(director().isInTransition());
    seconds(0.4f);
    EXPECT_EQ(SceneTest::runningScreen(), "BackSpa");
}

TEST_F(FrontEnd, LevelScreenDragScrollsInsteadOfPressing) {
    show([] { return LevelScreen::createScene(); });
    auto* screen = layer<LevelScreen>();
    const float topY = screen->getScrollView()->getInnerContainerPosition().y;
    EXPECT_NEAR(centreOf(nodesShowing("LevelScreen_Level_2.png").at(0)).y, 1250 + topY, 0.01) << "opens at the top";
    const size_t soundsBefore = soundsPlayed().size();

    Vec2 level5 = centreOf(nodesShowing("LevelScreen_Level_5.png").at(0));
    drag(level5, level5 + Vec2{0, 400}, 20);
    seconds(0.5f);
    EXPECT_EQ(screen->getScrollView()->getInnerContainerPosition().y, 0) << "dragged up to the bottom end, no further";
    EXPECT_NEAR(centreOf(nodesShowing("LevelScreen_Level_11.png").at(0)).y, 200, 0.01) << "the bottom row shows";
    EXPECT_EQ(Level_no, 0);
    EXPECT_EQ(soundsPlayed().size(), soundsBefore);
    EXPECT_FALSE(director().isInTransition());

    drag({384, 900}, {384, 300}, 20);
    seconds(0.5f);
    EXPECT_NEAR(screen->getScrollView()->getInnerContainerPosition().y, topY, 0.01) << "and back down to the top end";
}

TEST_F(FrontEnd, LevelScreenHomeButtonGoesToTheMainScreen) {
    show([] { return LevelScreen::createScene(); });
    tap({60, 700});
    // The click, and the new main screen's fan opening by itself.
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"tap_sound.mp3", "tap_sound.mp3"}));
    EXPECT_TRUE(director().isInTransition());
    seconds(0.4f);
    EXPECT_EQ(SceneTest::runningScreen(), "Mainscreen");
}

TEST_F(FrontEnd, LevelNumbersOutsideTheTwelveOpenNothing) {
    for (int level : {0, -1, 13, 100}) EXPECT_EQ(sceneForLevel(level), nullptr) << level;
    EXPECT_NE(sceneForLevel(2), nullptr);
    EXPECT_NE(sceneForLevel(3), nullptr);
}
