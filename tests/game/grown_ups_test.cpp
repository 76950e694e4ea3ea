// The grown-ups' corner, the day's play time and the child's album: what a grown-up sets
// stays set (across a restart, a child's play and starting over), play time counts only in
// front, and the album keeps the latest looks.
#include "scene_test_fixture.h"

#include "app/FirstRun.h"
#include "app/GameApp.h"
#include "app/GrownUpsSettings.h"
#include "app/PlayTime.h"
#include "activities/BackSpa.h"
#include "app/SettingsKeys.h"
#include "bridge/Album.h"
#include "bridge/DesktopHost.h"
#include "bridge/GateView.h"
#include "screens/AlbumView.h"
#include "screens/Baby_setting_panel.h"
#include "screens/GrownUpsCorner.h"
#include "screens/Mainscreen.h"
#include "screens/RestingScreen.h"

#include <ctime>

using namespace eng;

namespace {

Picture plain(unsigned char shade) {
    Picture p{4, 6, std::vector<unsigned char>(4 * 6 * 4, shade)};
    for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
    return p;
}

struct GrownUps : SceneTest {
    std::vector<std::string> log;
    void SetUp() override {
        SceneTest::SetUp();
        play_time::reload();
        album::setShelf(album::folderShelf(dir / "pictures" / "Album"));
    }
    void TearDown() override {
        album::setShelf(nullptr);
        SceneTest::TearDown();
    }
    // The desktop host as a headless run with --host-gate answers it.
    void gateAnswers(const char* answer) {
        DesktopHost::Options o;
        o.headless = true;
        ASSERT_EQ(applyHostFlag(o.answers, "--host-gate", answer), "");
        o.log = [this](const std::string& line) { log.push_back(line); };
        o.say = [](const std::string&) {};
        setHostPort(std::make_unique<DesktopHost>(o));
    }
    void restart() {
        settings::store().close();
        settings::open(storePath());
        play_time::reload();
    }
    void holdSettings(float secondsHeld) {
        touch(TouchPhase::Began, {60, 150});
        seconds(secondsHeld);
        touch(TouchPhase::Ended, {60, 150});
        frames(2);
    }
    static Vec2 row(int n) { return {384, 812.5f - 125.0f * float(n)}; }
    bool logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
};

TEST_F(GrownUps, AHoldOpensTheCornerBehindTheGateAndATapMovesTheFan) {
    struct Case {
        const char* name;
        float held;
        const char* gate;
        bool fanMoves, cornerOpens;
    } cases[] = {
        {"a child's tap", 0.1f, "pass", true, false},
        {"a hold short of three seconds", 2.5f, "pass", true, false},
        {"a grown-up's hold, gate passed", 3.3f, "pass", false, true},
        {"a hold, gate answered wrong", 3.3f, "fail", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        gateAnswers(c.gate);
        show([] { return Mainscreen::createScene(); });
        seconds(1.5f);  // the fan has opened by itself and takes taps again
        const bool openBefore = Mainscreen_setting->isOpen();
        holdSettings(c.held);
        EXPECT_EQ(Mainscreen_setting->isOpen() != openBefore, c.fanMoves);
        EXPECT_EQ(grown_ups_corner::showing(), c.cornerOpens);
        EXPECT_EQ(logged("host gate pass") || logged("host gate fail"), c.held >= grown_ups_corner::kHoldSeconds);
        if (grown_ups_corner::showing()) {
            tap({384, 120});  // Close
            EXPECT_FALSE(grown_ups_corner::showing());
        }
    }
    // A hold that slides off the button before it lifts: the next tap still moves the fan.
    gateAnswers("fail");
    show([] { return Mainscreen::createScene(); });
    seconds(1.5f);
    touch(TouchPhase::Began, {60, 150});
    seconds(3.3f);
    touch(TouchPhase::Moved, {300, 600});
    frames();
    touch(TouchPhase::Ended, {300, 600});
    seconds(1.2f);
    const bool open = Mainscreen_setting->isOpen();
    tap({60, 150});
    EXPECT_NE(Mainscreen_setting->isOpen(), open);
}

TEST_F(GrownUps, WhatTheCornerSetsSurvivesARestartAndTheChildsSoundButton) {
    gateAnswers("pass");
    show([] { return Mainscreen::createScene(); });
    grown_ups_corner::open();
    frames(2);
    tap(row(0));  // play time: no limit -> 15
    tap(row(0));  // -> 30
    tap(row(1));  // music 30 % -> the next level, 50 %
    tap(row(2));  // effects 100 % -> round again to 0 %
    tap(row(2));  // -> 25 %
    tap({384, 120});
    EXPECT_EQ(grown_ups::playMinutes(), 30);
    EXPECT_EQ(grown_ups::musicPercent(), 50);
    EXPECT_EQ(grown_ups::effectsPercent(), 25);
    EXPECT_FLOAT_EQ(Audio::getInstance().getBackgroundMusicVolume(), 0.5f);

    // The child's sound button mutes, and unmuting returns to the grown-up's levels.
    seconds(1.5f);
    auto* sound = Mainscreen_setting->getItem(FanPanel::Sound);
    for (bool on : {false, true}) {
        tap(centreOf(sound));
        seconds(1.2f);
        EXPECT_EQ(is_music_on, on);
        EXPECT_FLOAT_EQ(Audio::getInstance().getBackgroundMusicVolume(), on ? 0.5f : 0);
        EXPECT_FLOAT_EQ(Audio::getInstance().getEffectsVolume(), on ? 0.25f : 0);
    }

    restart();
    EXPECT_EQ(grown_ups::playMinutes(), 30);
    EXPECT_EQ(grown_ups::musicPercent(), 50);
    EXPECT_EQ(grown_ups::effectsPercent(), 25);
}

TEST_F(GrownUps, StartingOverLocksTheUnlocksAgainAndKeepsTheAlbumAndTheCorner) {
    ASSERT_TRUE(writeFirstRunDefaultsIfNeeded());
    const auto firstDay = saved();
    // A played game: some unlocks, a grown-up's settings, two looks in the album.
    std::vector<std::string> unlockKeys;
    for (auto& [key, value] : keys::firstRunDefaults())
        if (key != keys::temp && std::holds_alternative<bool>(value) && !std::get<bool>(value)) unlockKeys.push_back(key);
    ASSERT_FALSE(unlockKeys.empty());
    for (size_t i = 0; i < unlockKeys.size(); i += 3) settings::saveBool(unlockKeys[i], true);
    grown_ups::setPlayMinutes(45);
    grown_ups::setMusicPercent(75);
    ASSERT_TRUE(album::keep(plain(10), 1000));
    ASSERT_TRUE(album::keep(plain(20), 2000));
    const auto pictures = album::pictures();

    grown_ups_corner::startOver();
    auto after = saved();
    for (auto& [key, value] : firstDay) EXPECT_EQ(after[key], value) << key << " is back to its first value";
    EXPECT_EQ(grown_ups::playMinutes(), 45);
    EXPECT_EQ(grown_ups::musicPercent(), 75);
    EXPECT_EQ(album::pictures(), pictures);
}

TEST_F(GrownUps, PlayTimeCountsOnlyInFrontAndByDay) {
    grown_ups::setPlayMinutes(15);
    constexpr int today = 20000;
    auto play = [&](double secondsInFront) {
        for (int i = 0; i < int(secondsInFront * 4); ++i) play_time::tick(0.25, today);
    };
    EXPECT_EQ(play_time::phase(today), play_time::Phase::Playing);
    play(12 * 60);
    EXPECT_EQ(play_time::phase(today), play_time::Phase::Playing);

    // In the background nothing counts, however long; coming back, the long first frame
    // counts as a short one.
    play_time::setInFront(false);
    play(30 * 60);
    play_time::setInFront(true);
    play_time::tick(3600, today);
    EXPECT_NEAR(play_time::secondsLeft(today), 3 * 60 - 0.5, 0.1);

    play(61);
    EXPECT_EQ(play_time::phase(today), play_time::Phase::NearTheEnd) << "the small clock shows";
    play(120);
    EXPECT_EQ(play_time::phase(today), play_time::Phase::Over);
    play(120);
    EXPECT_EQ(play_time::phase(today), play_time::Phase::PastGrace);

    // A restart does not give the day back; the gate gives a full period; a new day starts fresh.
    restart();
    EXPECT_EQ(play_time::phase(today), play_time::Phase::PastGrace);
    play_time::anotherPeriod(today);
    EXPECT_NEAR(play_time::secondsLeft(today), 15 * 60, 1);
    EXPECT_EQ(play_time::phase(today + 1), play_time::Phase::Playing);
    EXPECT_NEAR(play_time::secondsLeft(today + 1), 15 * 60, 0.01);
    grown_ups::setPlayMinutes(0);
    EXPECT_EQ(play_time::phase(today), play_time::Phase::Free);
}

TEST_F(GrownUps, WhenTimeIsUpTheGameRestsAndOnlyTheGateLetsPlayGoOn) {
    grown_ups::setPlayMinutes(15);
    const int today = play_time::localDay(std::time(nullptr));
    // Almost all of today's time is played already.
    settings::saveAll({{play_time::kDayKey, today}, {play_time::kSecondsKey, 15 * 60 - 3}});
    restart();
    gateAnswers("fail");
    show([] { return Mainscreen::createScene(); });
    EXPECT_FALSE(nodesShowing("Playtime_Clock.png").empty());
    seconds(5);
    EXPECT_EQ(runningScreen(), "RestingScreen");
    seconds(1);

    // Taps on the sleeper do nothing; the small button asks the gate, and only a pass wakes.
    tap({384, 500});
    EXPECT_EQ(runningScreen(), "RestingScreen");
    tap({60, 60});
    seconds(1);
    EXPECT_TRUE(logged("host gate fail"));
    EXPECT_EQ(runningScreen(), "RestingScreen");
    gateAnswers("pass");
    seconds(11);  // the gate is shut for ten seconds after a wrong answer
    tap({60, 60});
    seconds(1);
    EXPECT_TRUE(logged("host morePlayTime"));
    EXPECT_EQ(runningScreen(), "Mainscreen");
    EXPECT_NEAR(play_time::secondsLeft(today), 15 * 60, 5);
}

TEST_F(GrownUps, AnActivityPastTheTimeEndsAtItsCompletionViewOrTwoMinutesLater) {
    grown_ups::setPlayMinutes(15);
    const int today = play_time::localDay(std::time(nullptr));
    struct Case {
        const char* name;
        bool completes;      // the child finishes the activity a little after the time is up
        float restsWithin;   // seconds after the time is up
    } cases[] = {{"finished: after its balloons", true, 20}, {"not finished: two minutes later", false, 125}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings::saveAll({{play_time::kDayKey, today}, {play_time::kSecondsKey, 15 * 60 - 1}, {play_time::kExtraKey, 0}});
        restart();
        show([] { return Mainscreen::createScene(); });  // from here on screens count
        play_time::reload();
        show([] { return BackSpa::createScene(); });
        seconds(10);
        EXPECT_EQ(runningScreen(), "BackSpa") << "the time is up, but the activity goes on";
        if (c.completes) layer<BackSpa>()->ComleteView(0);
        seconds(c.restsWithin - 10);
        EXPECT_EQ(runningScreen(), "RestingScreen");
    }
}

TEST_F(GrownUps, TheAlbumKeepsTheLatestSixtyAcrossARestart) {
    for (int i = 0; i < 62; ++i) ASSERT_TRUE(album::keep(plain(static_cast<unsigned char>(i)), 1000000 + i));
    auto names = album::pictures();
    ASSERT_EQ(names.size(), album::kKept);
    // A new launch finds the same pictures, the oldest two gone.
    album::setShelf(album::folderShelf(dir / "pictures" / "Album"));
    EXPECT_EQ(album::pictures(), names);
    auto first = album::shelf()->load(names.front());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rgba[0], 2);
    EXPECT_EQ(album::shelf()->load(names.back())->rgba[0], 61);
    EXPECT_FALSE(album::shelf()->remove("../settings.sqlite")) << "only the album's own pictures";
}

TEST_F(GrownUps, PicturesKeptWhileTheViewPlaysAreAllThereInOrderWhenTheAlbumIsLookedAt) {
    // Kept on the album's own thread: the next look at the album waits for every one of them,
    // and they land in the order the child made them.
    for (int i = 0; i < 62; ++i) album::keepSoon(plain(static_cast<unsigned char>(i)), 1000000 + i);
    auto names = album::pictures();
    ASSERT_EQ(names.size(), album::kKept);
    EXPECT_EQ(album::shelf()->load(names.front())->rgba[0], 2);
    EXPECT_EQ(album::shelf()->load(names.back())->rgba[0], 61);
    // A shelf put in place while pictures are still being kept takes over only after them.
    album::keepSoon(plain(99), 2000000);
    album::setShelf(album::folderShelf(dir / "pictures" / "Album"));
    EXPECT_EQ(album::shelf()->load(album::pictures().back())->rgba[0], 99);
}

TEST_F(GrownUps, TheChildsAlbumTurnsButOnlyTheCornerDeletes) {
    for (int i = 0; i < 3; ++i) album::keep(plain(static_cast<unsigned char>(50 * i)), 1000 + i);
    show([] { return Mainscreen::createScene(); });
    seconds(1);
    tap({670, 330});  // the album button, no gate
    ASSERT_TRUE(album_view::showing());
    EXPECT_EQ(album_view::shownIndex(), 2) << "the newest first";
    tap({75, 565});  // back
    EXPECT_EQ(album_view::shownIndex(), 1);
    drag({600, 500}, {200, 500});  // a swipe to the left: the next
    EXPECT_EQ(album_view::shownIndex(), 2);
    tap({384, 95});  // where the corner's delete button is: nothing for a child
    EXPECT_EQ(album::pictures().size(), 3u);
    EXPECT_FALSE(Mainscreen_setting->isOpen() != true) << "the fan under the album did not move";
    tap({703, 959});  // close
    EXPECT_FALSE(album_view::showing());

    // The corner's album deletes the one shown; back in the corner, its line counts again.
    grown_ups_corner::open();
    frames(2);
    EXPECT_FALSE(nodesShowing("text: Album: 3 pictures (see, delete)").empty());
    tap(row(3));
    ASSERT_TRUE(album_view::showing());
    tap({384, 95});
    EXPECT_EQ(album::pictures().size(), 2u);
    EXPECT_EQ(album_view::shownIndex(), 1);
    tap({703, 959});
    EXPECT_TRUE(grown_ups_corner::showing());
    EXPECT_FALSE(nodesShowing("text: Album: 2 pictures (see, delete)").empty());
}

}  // namespace
