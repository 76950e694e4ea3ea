// The grown-up gate: a number in words typed on a keypad of digits, three in order, then OK; what taps
// do on its layout; that a child tapping at random does not get through; the lock after a
// wrong answer; and the gate as the game draws it and the desktop host puts it in front of
// the ways out.
#include "game_fixture.h"
#include "headless/offscreen_view.h"

#include "bridge/AdmobHelper.h"
#include "bridge/DesktopHost.h"
#include "bridge/GateView.h"
#include "bridge/GrownUpGate.h"

#include <engine/assets.h>
#include <engine/director.h>
#include <engine/text.h>
#include <engine/texture.h>

#include <random>
#include <set>

namespace {

using Kind = gate_layout::Tap::Kind;
using State = GateAttempt::State;

eng::Vec2 centre(eng::Rect r) { return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}; }
eng::Vec2 keyOf(char digit) { return centre(gate_layout::digitKey(digit - '0')); }
const eng::Vec2 kOk = centre(gate_layout::okKey());

TEST(GrownUpGateQuestions, NumbersReadAsTheirWords) {
    const std::pair<int, const char*> words[] = {
        {0, "zero"}, {13, "thirteen"}, {40, "forty"}, {47, "forty-seven"}, {100, "one hundred"},
        {101, "one hundred and one"}, {610, "six hundred and ten"}, {347, "three hundred and forty-seven"},
        {999, "nine hundred and ninety-nine"},
    };
    for (auto [n, word] : words) EXPECT_EQ(GrownUpGate::numberAsWords(n), word);
}

// Many questions in a row: each a three-digit number, in a whole sentence that starts as the
// host asked, never the last number again, and spread over the range.
TEST(GrownUpGateQuestions, EveryQuestionIsAFreshThreeDigitNumberInASentence) {
    GrownUpGate gate(42, [] { return 0.0; });
    std::set<int> numbers;
    int last = -1;
    for (int i = 0; i < 1000; ++i) {
        const GateQuestion q = gate.nextQuestion("To rate the game,");
        SCOPED_TRACE(q.sentence);
        ASSERT_GE(q.number, 100);
        ASSERT_LE(q.number, 999);
        EXPECT_EQ(q.waitSeconds, 0);
        EXPECT_EQ(q.sentence, "To rate the game, please tap the number " + GrownUpGate::numberAsWords(q.number) + ", then OK.");
        EXPECT_NE(q.number, last);
        last = q.number;
        numbers.insert(q.number);
    }
    EXPECT_GT(numbers.size(), 500u) << "a child cannot learn the few answers by heart";
}

// A grown-up aiming at the middle of a key gets that key; the keys lie on the card, apart.
TEST(GrownUpGateLayout, EveryKeyIsWhereItIsDrawnAndNoneOverlaps) {
    const eng::Rect card = gate_layout::card();
    std::vector<std::pair<eng::Rect, gate_layout::Tap>> keys;
    for (int d = 0; d <= 9; ++d) keys.push_back({gate_layout::digitKey(d), {Kind::Digit, d}});
    keys.push_back({gate_layout::closeKey(), {Kind::Close, 0}});
    keys.push_back({gate_layout::okKey(), {Kind::Ok, 0}});
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto [rect, tap] = keys[i];
        SCOPED_TRACE(i);
        const gate_layout::Tap got = gate_layout::at(centre(rect));
        EXPECT_EQ(got.kind, tap.kind);
        EXPECT_EQ(got.digit, tap.digit);
        EXPECT_GE(rect.size.width, 120) << "a fingertip's size and more";
        EXPECT_GE(rect.size.height, 90);
        EXPECT_TRUE(rect.minX() >= card.minX() && rect.maxX() <= card.maxX() && rect.minY() >= card.minY() &&
                    rect.maxY() <= card.maxY());
        for (size_t j = i + 1; j < keys.size(); ++j) {
            const eng::Rect o = keys[j].first;
            EXPECT_TRUE(rect.maxX() <= o.minX() || o.maxX() <= rect.minX() || rect.maxY() <= o.minY() ||
                        o.maxY() <= rect.minY())
                << "keys " << i << " and " << j << " overlap";
        }
    }
}

// Every question's sentence, with the longest ways out the hosts name, stands between the title
// and the typed digits, in type no smaller than a phone can take.
TEST(GrownUpGateLayout, EverySentenceFitsAboveTheTypedDigits) {
    eng::assets::setRoot(VELVARINE_ASSET_DIR);
    const float room = gate_view::kSentenceTop - gate_layout::answerBox(0).maxY();
    for (const char* lead : {"To keep a picture of this look,", "To share a picture of this look,"}) {
        for (int n = 100; n <= 999; ++n) {
            GateQuestion q;
            q.sentence = std::string(lead) + " please tap the number " + GrownUpGate::numberAsWords(n) + ", then OK.";
            const eng::text::Style style = gate_view::sentenceStyle(q.sentence);
            ASSERT_GE(style.size, 34) << q.sentence;
            const auto label = eng::text::label(q.sentence, style);
            ASSERT_LE(label->getContentSize().height, room) << q.sentence;
        }
    }
}

TEST(GrownUpGateAttempt, TapsEndItAsTheGrownUpMeantThem) {
    const eng::Vec2 beside{10, 10}, onTheCardBetweenKeys{384, 900};
    struct Case {
        const char* name;
        std::vector<eng::Vec2> taps;
        State state;
        std::string typed;
    };
    const Case cases[] = {
        {"the digits in order, then OK", {keyOf('3'), keyOf('0'), keyOf('7'), kOk}, State::Passed, "307"},
        {"the digits in order wait for OK", {keyOf('3'), keyOf('0'), keyOf('7')}, State::Open, "307"},
        {"the right digits in another order", {keyOf('7'), keyOf('0'), keyOf('3'), kOk}, State::Wrong, "703"},
        {"one digit wrong", {keyOf('3'), keyOf('0'), keyOf('8'), kOk}, State::Wrong, "308"},
        {"a fourth digit is wrong", {keyOf('3'), keyOf('0'), keyOf('7'), keyOf('1')}, State::Wrong, "307"},
        {"OK before the three digits is wrong", {keyOf('3'), keyOf('0'), kOk}, State::Wrong, "30"},
        {"two digits, then Close", {keyOf('3'), keyOf('0'), centre(gate_layout::closeKey())}, State::Closed, "30"},
        {"a tap beside the card closes", {keyOf('3'), beside, keyOf('0'), keyOf('7'), kOk}, State::Closed, "3"},
        {"a tap on the card between keys does nothing",
         {keyOf('3'), onTheCardBetweenKeys, keyOf('0'), keyOf('7'), kOk}, State::Passed, "307"},
        {"taps after the end change nothing", {keyOf('1'), keyOf('1'), keyOf('1'), kOk, keyOf('3'), keyOf('0'), kOk},
         State::Wrong, "111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GateQuestion q;
        q.number = 307;
        GateAttempt attempt(q);
        for (eng::Vec2 p : c.taps) attempt.tap(p);
        EXPECT_EQ(attempt.state(), c.state);
        EXPECT_EQ(attempt.typed(), c.typed);
    }
    // A gate shut after a wrong answer takes no digits: only Close (or a tap beside it) ends it.
    GateQuestion shut;
    shut.waitSeconds = 5;
    GateAttempt waiting(shut);
    for (char d : std::string("1234567890")) EXPECT_EQ(waiting.tap(keyOf(d)), State::Open);
    EXPECT_EQ(waiting.tap(kOk), State::Open);
    EXPECT_EQ(waiting.tap(beside), State::Closed);
}

// A child tapping at random, up to twenty taps a try, against fresh questions: anywhere on the
// screen, and (as a child who taps what it sees) only ever on the keys. Either way the gate lets
// through at most one try in a thousand.
TEST(GrownUpGateAttempt, RandomTapsAlmostNeverGetThrough) {
    std::vector<eng::Vec2> keys = {kOk, centre(gate_layout::closeKey())};
    for (char d : std::string("0123456789")) keys.push_back(keyOf(d));
    for (bool onlyKeys : {false, true}) {
        SCOPED_TRACE(onlyKeys ? "only the keys" : "the whole screen");
        GrownUpGate gate(7, [] { return 0.0; });
        std::mt19937_64 child(2027);
        std::uniform_real_distribution<float> x(0, 768), y(0, 1024);
        std::uniform_int_distribution<size_t> key(0, keys.size() - 1);
        std::uniform_int_distribution<int> taps(1, 20);
        constexpr int kTries = 100000;
        int passed = 0, wrong = 0, closed = 0;
        for (int i = 0; i < kTries; ++i) {
            GateAttempt attempt(gate.nextQuestion("To share a picture of this look,"));
            for (int n = taps(child); n > 0 && attempt.state() == State::Open; --n)
                attempt.tap(onlyKeys ? keys[key(child)] : eng::Vec2{x(child), y(child)});
            passed += attempt.state() == State::Passed;
            wrong += attempt.state() == State::Wrong;
            closed += attempt.state() == State::Closed;
        }
        std::printf("random taps on %s: %d passed, %d wrong, %d closed of %d tries (%.4f %% passed)\n",
                    onlyKeys ? "the keys" : "the screen", passed, wrong, closed, kTries, 100.0 * passed / kTries);
        EXPECT_LE(passed, kTries / 1000);
        EXPECT_GT(wrong, kTries / 100) << "many tries do reach an answer: the test taps the keypad at all";
    }
}

// The gate every host puts in front of a way out: only a pass opens it, the log says so before
// the operation's own line (also when the answer comes later), and a wrong answer shuts the
// gate for ten seconds on the game's clock, while closing it costs nothing.
TEST(GrownUpGateGuard, OnlyAPassOpensAndAWrongAnswerShutsItForTenSeconds) {
    enum class Then { Pass, Wrong, Close, NoGate };
    struct Case {
        Then first;
        double after;       // seconds later, a second way out is asked for and passed
        bool firstOpens, secondAsks;
    };
    const Case cases[] = {
        {Then::Pass, 1, true, true},     {Then::Close, 1, false, true}, {Then::NoGate, 1, false, true},
        {Then::Wrong, 1, false, false},  {Then::Wrong, 9.5, false, false}, {Then::Wrong, 10, false, true},
    };
    for (bool later : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(int(c.first)) + " then " + std::to_string(c.after) + (later ? " later" : " at once"));
            double now = 100;
            GrownUpGate gate(9, [&] { return now; });
            std::vector<std::string> log;
            int opened = 0;
            GrownUpGate::Answer pending;
            GateResult result = c.first == Then::Pass    ? GateResult::Passed
                                : c.first == Then::Wrong ? GateResult::Wrong
                                                         : GateResult::Closed;
            GrownUpGate::Show show = [&](const GateQuestion&, GrownUpGate::Answer answer) {
                if (later) pending = answer;
                else answer(result);
            };
            auto logLine = [&](const std::string& line) { log.push_back(line); };
            gate.guard("shareApp", "To share,", c.first == Then::NoGate ? GrownUpGate::Show() : show, logLine, [&] { ++opened; });
            if (pending) {
                EXPECT_TRUE(log.empty()) << "nothing happens before the grown-up answers";
                pending(result);
            }
            EXPECT_EQ(opened, c.firstOpens ? 1 : 0);
            const std::vector<std::string> expected = {c.firstOpens ? "host gate pass" : "host gate fail", "host shareApp"};
            EXPECT_EQ(log, expected);

            now += c.after;
            opened = 0;
            GateQuestion seen;
            gate.guard("moreGames", "To see more games,", [&](const GateQuestion& q, const GrownUpGate::Answer& answer) {
                seen = q;
                answer(GateResult::Passed);  // even a pass cannot open a shut gate
            }, logLine, [&] { ++opened; });
            EXPECT_EQ(seen.waitSeconds == 0, c.secondAsks) << seen.sentence;
            EXPECT_EQ(opened, c.secondAsks ? 1 : 0);
            if (!c.secondAsks) {
                EXPECT_NE(seen.sentence.find("try again in"), std::string::npos) << seen.sentence;
            }
        }
    }
}

// The desktop host with a GL view to take pictures in, headless, answering as the runner says.
struct GateInFrontOfTheWaysOut : GameFixture {
    std::vector<std::string> log, said;
    std::filesystem::path pictures;

    void SetUp() override {
        ASSERT_TRUE(platform::offscreenGL().ready()) << platform::offscreenGL().error;
        GameFixture::SetUp();
        pictures = dir / "pictures";
        settings::open(storePath());
        eng::director().setOpenGLView(std::make_unique<platform::OffscreenView>(96, 128));
        eng::director().setDrawingEnabled(false);
        eng::director().runWithScene(eng::Scene::create());
        frames(1);
    }
    void TearDown() override {
        eng::director().setOpenGLView(nullptr);
        eng::textures::clear();
        GameFixture::TearDown();
    }
    // gate: "pass", "fail" or "" (no --host-gate: the drawn gate). keep: --pictures given.
    void install(const std::string& gate, bool keep = true) {
        DesktopHost::Options o;
        o.headless = true;
        if (!gate.empty()) {
            ASSERT_EQ(applyHostFlag(o.answers, "--host-gate", gate), "");
        }
        if (keep) o.pictures = pictures;
        o.log = [this](const std::string& line) { log.push_back(line); };
        o.say = [this](const std::string& line) { said.push_back(line); };
        setHostPort(std::make_unique<DesktopHost>(o));
    }
    size_t picturesKept() const {
        if (!std::filesystem::is_directory(pictures)) return 0;
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(pictures), {}));
    }
    void tap(eng::Vec2 p) {
        eng::director().queueTouch(eng::TouchPhase::Began, 0, p);
        eng::director().queueTouch(eng::TouchPhase::Ended, 0, p);
        frames(1);
    }
};

TEST_F(GateInFrontOfTheWaysOut, EachWayOutHappensOnlyWhenTheGrownUpAnswers) {
    struct Case {
        const char* method;
        void (*operation)();
    };
    const Case cases[] = {
        {"moreGames", AdmobHelper::moreGames},
        {"rateUs", AdmobHelper::rateUs},
        {"shareApp", AdmobHelper::shareApp},
    };
    for (const Case& c : cases) {
        for (const std::string gate : {"pass", "fail"}) {
            SCOPED_TRACE(std::string(c.method) + " " + gate);
            log.clear();
            said.clear();
            const size_t before = picturesKept();
            install(gate);  // a new host: a wrong answer's lock stays with the old one
            c.operation();
            frames(2);  // the picture is taken in the next frame
            keptAndTold();

            ASSERT_GE(log.size(), 2u);
            EXPECT_EQ(log[0], "host gate " + gate);
            EXPECT_EQ(log[1], std::string("host ") + c.method);
            const bool open = gate == "pass";
            const std::string method = c.method;
            EXPECT_EQ(picturesKept() - before, open && method == "shareApp" ? 1u : 0u);
            EXPECT_EQ(log.size(), open && method == "shareApp" ? 3u : 2u) << "only a kept picture adds a line";
            EXPECT_EQ(said.size(), open ? 1u : 0u);
            EXPECT_EQ(gate_view::showing(), nullptr) << "the flag answers: nothing is drawn";
        }
    }
}

TEST_F(GateInFrontOfTheWaysOut, HeadlessKeepsPicturesOnlyInTheFolderGiven) {
    install("pass", false);
    AdmobHelper::shareApp();
    frames(2);
    keptAndTold();
    const std::vector<std::string> expected = {"host gate pass", "host shareApp", "picture not kept: no folder given"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(std::filesystem::exists(pictures));
}

TEST_F(GateInFrontOfTheWaysOut, EverythingElseGoesStraightToTheHost) {
    install("fail");
    AdmobHelper::showAdFullScreen();
    AdmobHelper::keybackNativeAdDialog();
    frames(1);
    const std::vector<std::string> expected = {"host showFullAd", "host keybackNativeAdDialog"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(Is_keyBackClicked);
}

// Without --host-gate the gate is drawn over the scene and answered by taps, as in a window:
// the number typed key by key passes it, a wrong one shuts it; the back key closes it, and
// neither its press nor its release reaches the screen below.
TEST_F(GateInFrontOfTheWaysOut, TheDrawnGateTakesTapsAndTheWholeBackKey) {
    auto below = eng::Node::create();
    int backsBelow = 0;
    auto keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [&](eng::KeyCode, eng::Event*) { ++backsBelow; };
    keys->onKeyReleased = [&](eng::KeyCode, eng::Event*) { ++backsBelow; };
    eng::director().getRunningScene()->addChild(below.get());
    eng::director().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys.get(), below.get());

    install("");
    struct Case {
        const char* name;
        bool right, back;
        const char* logged;
        size_t kept;
    };
    const Case cases[] = {
        {"typed right", true, false, "host gate pass", 1},
        {"closed by the back key", false, true, "host gate fail", 0},
        {"typed wrong", false, false, "host gate fail", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        const size_t before = picturesKept();
        AdmobHelper::shareApp();
        const GateQuestion* q = gate_view::showing();
        ASSERT_NE(q, nullptr);
        ASSERT_GT(q->number, 0);
        EXPECT_TRUE(log.empty()) << "the gate waits for the grown-up";
        if (c.back) {
            eng::director().queueKey(true, eng::KeyCode::Back);
            eng::director().queueKey(false, eng::KeyCode::Back);
            frames(1);
        } else {
            std::string digits = std::to_string(q->number);
            if (!c.right) digits[2] = char('0' + (digits[2] - '0' + 1) % 10);
            for (char d : digits) tap(keyOf(d));
            EXPECT_TRUE(log.empty()) << "three digits wait for OK";
            tap(kOk);
        }
        frames(2);
        keptAndTold();
        EXPECT_EQ(gate_view::showing(), nullptr);
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[0], c.logged);
        EXPECT_EQ(picturesKept() - before, c.kept);
        EXPECT_EQ(backsBelow, 0);
    }
    // Shut after the wrong answer: the gate only says to wait, and a tap beside it closes it.
    log.clear();
    AdmobHelper::shareApp();
    ASSERT_NE(gate_view::showing(), nullptr);
    EXPECT_GT(gate_view::showing()->waitSeconds, 0);
    tap({5, 5});
    EXPECT_EQ(gate_view::showing(), nullptr);
    EXPECT_EQ(log.front(), "host gate fail");
    // With no gate up, the back key is the screen's again.
    eng::director().queueKey(true, eng::KeyCode::Back);
    eng::director().queueKey(false, eng::KeyCode::Back);
    frames(1);
    EXPECT_EQ(backsBelow, 2);
}

}  // namespace
