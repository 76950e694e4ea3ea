// The game ships its font cut down to the letters its words can use (tools/assets/font): every
// word it sets for grown-ups (the gate's questions for every number and every way out, the
// wait after a wrong answer, the corner's rows at every setting, starting over, the album's
// keys, the resting screen's question) has all its letters in the shipped font, and is set as
// wide as Debian's whole font sets it, so the cut keeps the kerning too.
#include "scene_test_fixture.h"

#include "app/FirstRun.h"
#include "app/GrownUpsSettings.h"
#include "app/PlayTime.h"
#include "app/SettingsKeys.h"
#include "bridge/AdmobHelper.h"
#include "bridge/Album.h"
#include "bridge/DesktopHost.h"
#include "bridge/GateView.h"
#include "bridge/GrownUpGate.h"
#include "bridge/HostMethods.h"
#include "bridge/WebHost.h"
#include "screens/AlbumView.h"
#include "screens/GrownUpsCorner.h"
#include "screens/Mainscreen.h"

#include <engine/text.h>

#include <ctime>
#include <set>

using namespace eng;

namespace {

constexpr const char* kWholeFontDir = "/usr/share/fonts/truetype/dejavu";  // Debian's fonts-dejavu-core

struct ShippedFont : SceneTest {
    std::set<std::string> seen;  // every text drawn so far

    void SetUp() override {
        SceneTest::SetUp();
        text::forgetFonts();
        album::setShelf(album::folderShelf(dir / "pictures" / "Album"));
    }
    void TearDown() override {
        album::setSharer(nullptr);
        album::setShelf(nullptr);
        text::forgetFonts();
        SceneTest::TearDown();
    }
    // Notes the words every label on the screen shows (a label's texture is named "text: WORDS").
    void look() {
        frames(2);
        for (Node* n : allNodes())
            if (const std::string* p = n->pictureFile(); p && p->rfind("text: ", 0) == 0) seen.insert(p->substr(6));
    }
    // The desktop host with the gate drawn, waiting for taps.
    static void drawnGate() {
        DesktopHost::Options o;
        o.headless = true;
        o.say = [](const std::string&) {};
        setHostPort(std::make_unique<DesktopHost>(o));
    }
    static void tapKey(Rect r) { tap({r.midX(), r.midY()}); }
    void answerGate() {
        const GateQuestion* q = gate_view::showing();
        ASSERT_NE(q, nullptr);
        for (char c : std::to_string(q->number)) tapKey(gate_layout::digitKey(c - '0'));
        tapKey(gate_layout::okKey());
    }
    static Vec2 row(int n) { return {384, 812.5f - 125.0f * float(n)}; }
    std::vector<std::string> lettersMissing() const {
        std::vector<std::string> out;
        for (const std::string& m : missingAssets)
            if (m.rfind(gate_view::kFont, 0) == 0) out.push_back(m);
        return out;
    }
};

TEST_F(ShippedFont, EveryWordTheGrownUpsSeeHasItsLettersAndItsWidth) {
    ASSERT_TRUE(writeFirstRunDefaultsIfNeeded());
    drawnGate();
    ASSERT_TRUE(album::keep(Picture{4, 6, std::vector<unsigned char>(4 * 6 * 4, 200)}, 1000));
    album::setSharer([](const Picture&) {});
    show([] { return Mainscreen::createScene(); });

    // The gate before each way out, and its wait after a wrong answer, second by second.
    for (void (*way)() : {AdmobHelper::moreGames, AdmobHelper::rateUs, AdmobHelper::shareApp}) {
        way();
        look();
        tapKey(gate_layout::closeKey());
    }
    grown_ups_corner::askAndOpen();
    look();
    tapKey(gate_layout::okKey());  // nothing typed: a wrong answer
    for (int wait = 0; wait < 11; ++wait) {
        grown_ups_corner::askAndOpen();
        look();
        tapKey(gate_layout::closeKey());
        seconds(1);
    }

    // The corner: each row round all its settings, the album's keys, starting over.
    grown_ups_corner::askAndOpen();
    answerGate();
    ASSERT_TRUE(grown_ups_corner::showing());
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 5; ++i) {
            look();
            tap(row(r));
        }
    tap(row(3));
    ASSERT_TRUE(album_view::showing());
    look();
    tap({703, 959});  // the album's close
    tap(row(4));
    look();
    tap({384, 285});  // no, keep everything
    tap(row(4));
    tap({384, 435});  // yes, start over
    look();
    tap({384, 120});
    EXPECT_FALSE(grown_ups_corner::showing());

    // The resting screen's question, for every day's play time it can ask more of.
    const int today = play_time::localDay(std::time(nullptr));
    for (int minutes : grown_ups::kPlayMinuteChoices) {
        if (minutes == 0) continue;
        grown_ups::setPlayMinutes(minutes);
        settings::saveAll({{play_time::kDayKey, today}, {play_time::kSecondsKey, minutes * 60}});
        settings::store().close();
        settings::open(storePath());
        play_time::reload();
        show([] { return Mainscreen::createScene(); });
        seconds(2);
        ASSERT_EQ(runningScreen(), "RestingScreen");
        tap({60, 60});
        look();
        tapKey(gate_layout::closeKey());
    }

    // The web's gate says "share" where the desktop says "keep".
    std::vector<std::string> webSentences;
    WebHost::Options web;
    web.askGrownUp = [&](const GateQuestion& q, const GrownUpGate::Answer& answer) {
        webSentences.push_back(q.sentence);
        answer(GateResult::Closed);
    };
    WebHost webHost(web);
    for (const auto& way : {host_methods::moreGames, host_methods::rateUs, host_methods::shareApp}) webHost.callVoid(way);
    std::vector<std::string> words(seen.begin(), seen.end());
    words.insert(words.end(), webSentences.begin(), webSentences.end());
    // Every number the gate can ask, in words and in digits (their letters set once, below).
    std::set<char> numberLetters;
    for (int n = 100; n <= 999; ++n) {
        words.push_back(GrownUpGate::numberAsWords(n) + " " + std::to_string(n));
        numberLetters.insert(words.back().begin(), words.back().end());
    }
    for (const char* expected : {"Close", "OK", "Start over?", "Delete", "Share", "Music: 75%", "Play time a day: no limit",
                                 "Done: the game starts over."})
        EXPECT_TRUE(seen.count(expected)) << "not seen: " << expected;
    ASSERT_GT(seen.size(), 30u) << "the walk above reached the screens";

    text::Style style;
    style.font = gate_view::kFont;
    std::vector<float> widths;
    for (const std::string& w : seen) text::label(w, style);
    for (const std::string& w : webSentences) text::label(w, style);
    text::label(std::string(numberLetters.begin(), numberLetters.end()), style);
    for (const std::string& w : words) widths.push_back(text::width(w, style));
    EXPECT_EQ(lettersMissing(), std::vector<std::string>{}) << "letters the shipped font lacks";

    assets::setRoot(kWholeFontDir);
    text::forgetFonts();
    for (size_t i = 0; i < words.size(); ++i) EXPECT_FLOAT_EQ(widths[i], text::width(words[i], style)) << words[i];
}

}  // namespace
