// The grown-up gate: its questions (a number as a word, the choices as digits, fresh each time)
// and its place in front of the four operations that lead out of the game, in the desktop host
// as the headless runner answers it.
#include "game_fixture.h"
#include "headless/offscreen_view.h"

#include "bridge/AdmobHelper.h"
#include "bridge/DesktopHost.h"
#include "bridge/GrownUpGate.h"

#include <engine/director.h>
#include <engine/texture.h>

#include <algorithm>
#include <set>

namespace {

TEST(GrownUpGateQuestions, NumbersReadAsTheirWords) {
    const std::pair<int, const char*> words[] = {
        {13, "thirteen"}, {19, "nineteen"}, {20, "twenty"}, {40, "forty"}, {47, "forty-seven"}, {98, "ninety-eight"},
    };
    for (auto [n, word] : words) EXPECT_EQ(GrownUpGate::numberAsWord(n), word);
}

// Many questions in a row: each asks for the number of its right choice, offers four distinct
// two-digit choices, never asks the last number again, and hides the answer at every place.
TEST(GrownUpGateQuestions, EveryQuestionIsFreshAndHasOneRightChoice) {
    GrownUpGate gate(42);
    std::set<size_t> answerPlaces;
    std::set<int> numbers;
    int last = -1;
    for (int i = 0; i < 400; ++i) {
        const GateQuestion q = gate.nextQuestion();
        SCOPED_TRACE(q.text);
        ASSERT_EQ(q.choices.size(), 4u);
        ASSERT_LT(q.answer, q.choices.size());
        const int number = q.choices[q.answer];
        EXPECT_EQ(q.text, "For grown-ups: tap the number " + GrownUpGate::numberAsWord(number));
        EXPECT_EQ(std::set<int>(q.choices.begin(), q.choices.end()).size(), 4u);
        for (int c : q.choices) EXPECT_TRUE(c >= 10 && c <= 99) << c;
        EXPECT_NE(number, last);
        last = number;
        answerPlaces.insert(q.answer);
        numbers.insert(number);

        EXPECT_TRUE(q.accepts(q.answer));
        EXPECT_FALSE(q.accepts(std::nullopt)) << "closed";
        for (size_t other = 0; other < q.choices.size() + 1; ++other)
            if (other != q.answer) {
                EXPECT_FALSE(q.accepts(other));
            }
    }
    EXPECT_EQ(answerPlaces.size(), 4u) << "the right choice is not always at one place";
    EXPECT_GT(numbers.size(), 50u) << "a child cannot learn the few answers by heart";
}

// The gate every host puts in front of a way out: whatever the host shows, only the right
// choice opens it, and the log says so before the operation's own line, also when the answer
// comes later (the web host's in-page dialog).
TEST(GrownUpGateGuard, OnlyTheRightChoiceOpensAndTheLogSaysSoFirst) {
    enum class Tap { Right, Wrong, Close, NoDialog };
    const std::pair<Tap, bool> cases[] = {{Tap::Right, true}, {Tap::Wrong, false}, {Tap::Close, false}, {Tap::NoDialog, false}};
    for (bool later : {false, true}) {
        for (const auto& [tapCase, opens] : cases) {
            const Tap tap = tapCase;  // a lambda may not capture a structured binding before clang 16
            SCOPED_TRACE(std::to_string(int(tap)) + (later ? " later" : " at once"));
            GrownUpGate gate(9);
            std::vector<std::string> log;
            int opened = 0;
            GrownUpGate::Answer pending;
            GrownUpGate::Show show = [&](const GateQuestion& q, GrownUpGate::Answer answer) {
                std::optional<size_t> picked;
                if (tap == Tap::Right) picked = q.answer;
                if (tap == Tap::Wrong) picked = (q.answer + 3) % q.choices.size();
                if (later) pending = [answer, picked](std::optional<size_t>) { answer(picked); };
                else answer(picked);
            };
            gate.guard("shareApp", tap == Tap::NoDialog ? GrownUpGate::Show() : show,
                       [&](const std::string& line) { log.push_back(line); }, [&] { ++opened; });
            if (pending) {
                EXPECT_TRUE(log.empty()) << "nothing happens before the grown-up answers";
                pending(std::nullopt);
            }
            EXPECT_EQ(opened, opens ? 1 : 0);
            const std::vector<std::string> expected = {opens ? "host gate pass" : "host gate fail", "host shareApp"};
            EXPECT_EQ(log, expected);
        }
    }
}

// The desktop host with a GL view to take pictures in, answering as the runner's flags say.
struct GateInFrontOfTheWaysOut : GameFixture {
    std::vector<std::string> log, said;
    std::filesystem::path pictures;

    void SetUp() override {
        ASSERT_TRUE(platform::offscreenGL().ready()) << platform::offscreenGL().error;
        GameFixture::SetUp();
        pictures = dir / "pictures";
        std::filesystem::create_directories(pictures);
        setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
        settings::open(storePath());
        eng::director().setOpenGLView(std::make_unique<platform::OffscreenView>(96, 128));
        eng::director().setDrawingEnabled(false);
        eng::director().runWithScene(eng::Scene::create());
        frames(1);
    }
    void TearDown() override {
        unsetenv("XDG_PICTURES_DIR");
        eng::director().setOpenGLView(nullptr);
        eng::textures::clear();
        GameFixture::TearDown();
    }
    void install(const std::string& gate) {
        DesktopHost::Options o;
        o.headless = true;
        ASSERT_EQ(applyHostFlag(o.answers, "--host-gate", gate), "");
        o.answers.rate = true;
        o.log = [this](const std::string& line) { log.push_back(line); };
        o.say = [this](const std::string& line) { said.push_back(line); };
        setHostPort(std::make_unique<DesktopHost>(o));
    }
    size_t picturesKept() const {
        auto folder = pictures / "Velvarine";
        if (!std::filesystem::is_directory(folder)) return 0;
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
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
        {"RateUS_PopUp", AdmobHelper::RateUS_PopUp},
        {"shareApp", AdmobHelper::shareApp},
    };
    for (const Case& c : cases) {
        for (const std::string gate : {"pass", "fail"}) {
            SCOPED_TRACE(std::string(c.method) + " " + gate);
            log.clear();
            said.clear();
            Is_App_Rated = false;
            const size_t before = picturesKept();
            install(gate);
            c.operation();
            frames(2);  // the rating's answer and the picture take effect in the next frame

            ASSERT_GE(log.size(), 2u);
            EXPECT_EQ(log[0], "host gate " + gate);
            EXPECT_EQ(log[1], std::string("host ") + c.method);
            const bool open = gate == "pass";
            const std::string method = c.method;
            EXPECT_EQ(Is_App_Rated, open && method == "RateUS_PopUp");
            EXPECT_EQ(picturesKept() - before, open && method == "shareApp" ? 1u : 0u);
            EXPECT_EQ(log.size(), open && method == "shareApp" ? 3u : 2u) << "only a kept picture adds a line";
            const bool toldThePhone = method == "moreGames" || method == "rateUs";
            EXPECT_EQ(said.size(), open && (toldThePhone || method == "shareApp") ? 1u : 0u);
        }
    }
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

}  // namespace
