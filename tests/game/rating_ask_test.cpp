// When the desktop and browser hosts ask a grown-up for a rating: completion views, dates and
// earlier answers decide, the keys are the hosts' own, and the question waits for the
// completion view's screen to go.
#include "game_fixture.h"

#include "app/SettingsKeys.h"
#include "bridge/RatingAsk.h"

#include <engine/director.h>

namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kToday = 20000 * kDay;  // a day in 2024

TEST(RatingAsk, CompletionsDatesAndEarlierAnswersDecide) {
    struct Case {
        const char* name;
        rating::Record record;
        int64_t now;
        std::string why;  // "" : asked
    };
    const int today = int(kToday / kDay);
    const Case cases[] = {
        {"the first completion view", {1, 0, 0, false}, kToday, "completion view 1 of the first 2"},
        {"the second", {2, 0, 0, false}, kToday, "completion view 2 of the first 2"},
        {"the third, never asked", {3, 0, 0, false}, kToday, ""},
        {"later on, never asked", {40, 0, 0, false}, kToday, ""},
        {"asked today", {4, today, 0, false}, kToday, "asked within seven days"},
        {"asked six days ago", {4, today - 6, 1, false}, kToday + kDay - 1, "asked within seven days"},
        {"asked seven days ago", {4, today - 7, 1, false}, kToday, ""},
        {"rated", {9, 0, 0, true}, kToday, "rated already"},
        {"rated, long ago asked", {9, today - 100, 1, true}, kToday, "rated already"},
        {"one later", {9, today - 30, 1, false}, kToday, ""},
        {"two laters", {9, today - 30, 2, false}, kToday, "answered later twice"},
        {"two laters, not yet three views", {2, 0, 2, false}, kToday, "answered later twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rating::whyNotAsk(c.record, c.now), c.why);
    }
}

struct RatingAtCompletionViews : GameFixture {
    std::vector<std::string> log;
    int asked = 0;

    void SetUp() override {
        GameFixture::SetUp();
        settings::open(storePath());
        eng::director().runWithScene(eng::Scene::create());
        frames(1);
    }
    // One completion view on day `day`; the child then leaves its screen, and the grown-up
    // (when asked) answers: 'r' rated, 'l' later, 'g' the gate closed or wrong (no answer).
    std::string view(int64_t day, char answer) {
        log.clear();
        const int before = asked;
        rating::atCompletionView([this](const std::string& line) { log.push_back(line); },
                                 [this, answer] {
                                     ++asked;
                                     if (answer != 'g') rating::answered(answer == 'r');
                                 },
                                 kToday + day * kDay);
        frames(2);
        EXPECT_EQ(asked, before) << "never over the completion view";
        eng::director().replaceScene(eng::Scene::create());
        frames(2);
        EXPECT_EQ(asked - before, log == std::vector<std::string>{"rate asked"} ? 1 : 0);
        return log.size() == 1 ? log[0] : "";
    }
};

TEST_F(RatingAtCompletionViews, TheGrownUpIsAskedRarelyAndNeverAfterSayingSo) {
    struct Step {
        int64_t day;
        char answer;
        const char* logged;
    };
    const std::vector<std::vector<Step>> stories = {
        {{0, 'l', "rate not asked: completion view 1 of the first 2"},
         {0, 'l', "rate not asked: completion view 2 of the first 2"},
         {0, 'l', "rate asked"},
         {3, 'l', "rate not asked: asked within seven days"},
         {7, 'g', "rate asked"},  // the gate closed: no decline
         {14, 'l', "rate asked"},
         {60, 'l', "rate not asked: answered later twice"}},
        {{0, 'g', "rate not asked: completion view 1 of the first 2"},
         {1, 'g', "rate not asked: completion view 2 of the first 2"},
         {2, 'r', "rate asked"},
         {30, 'r', "rate not asked: rated already"},
         {400, 'r', "rate not asked: rated already"}},
    };
    for (size_t s = 0; s < stories.size(); ++s) {
        settings::store().close();
        std::filesystem::remove(storePath());
        settings::open(storePath());
        for (size_t i = 0; i < stories[s].size(); ++i) {
            SCOPED_TRACE("story " + std::to_string(s) + " step " + std::to_string(i));
            EXPECT_EQ(view(stories[s][i].day, stories[s][i].answer), stories[s][i].logged);
        }
    }
}

// The keys are written when first needed, never among the first-run defaults.
TEST_F(RatingAtCompletionViews, ItsKeysAreItsOwnAndWrittenWhenFirstNeeded) {
    const char* own[] = {rating::kCompletionViews, rating::kAskedDay, rating::kDeclines, rating::kRated};
    for (const auto& [key, value] : keys::firstRunDefaults())
        for (const char* k : own) EXPECT_NE(key, k);
    for (const char* k : own) EXPECT_EQ(saved().count(k), 0u) << k;
    view(0, 'l');
    EXPECT_EQ(saved().count(rating::kCompletionViews), 1u);
    EXPECT_EQ(saved().count(rating::kAskedDay), 0u);
}

}  // namespace
