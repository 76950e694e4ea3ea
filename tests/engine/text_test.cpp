// Words set in a font from the assets: lines break between words to fit the width, the label's
// size is the block's in design units whatever the screen's density, a missing font is
// reported and draws nothing, and a missing letter is reported.
#include <engine/assets.h>
#include <engine/director.h>
#include <engine/text.h>
#include <engine/texture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

struct Text : ::testing::Test {
    std::string oldRoot;
    std::vector<std::string> missing;
    text::Style style;

    void SetUp() override {
        oldRoot = assets::root();
        assets::setRoot("/usr/share/fonts/truetype/dejavu");  // Debian's fonts-dejavu-core
        assets::resetReported();
        assets::setMissingHook([this](const std::string& f) { missing.push_back(f); });
        text::forgetFonts();
        style.font = "DejaVuSans-Bold.ttf";
        style.size = 40;
    }
    void TearDown() override {
        assets::setMissingHook(nullptr);
        assets::setRoot(oldRoot);
        text::forgetFonts();
    }
};

TEST_F(Text, LinesBreakBetweenWordsToFitTheWidth) {
    const float wide = text::width("three hundred", style);
    struct Case {
        const char* name;
        std::string words;
        float maxWidth;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"no width: one line", "three hundred and four", 0, {"three hundred and four"}},
        {"breaks where the next word would not fit", "three hundred and four", wide + 1, {"three hundred", "and four"}},
        {"spaces between words do not count twice", "three   hundred  and four", wide + 1, {"three hundred", "and four"}},
        {"a word wider than the width stands alone", "seventeen", 10, {"seventeen"}},
        {"a new line starts a line", "For grown-ups\nthree", 0, {"For grown-ups", "three"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        style.maxWidth = c.maxWidth;
        EXPECT_EQ(text::lines(c.words, style), c.lines);
        for (const std::string& line : text::lines(c.words, style)) {
            if (line.find(' ') == std::string::npos || c.maxWidth <= 0) continue;
            EXPECT_LE(text::width(line, style), c.maxWidth);
        }
    }
    EXPECT_GT(text::width("three hundred and four", style), wide);
    style.size = 80;
    EXPECT_NEAR(text::width("three hundred", style), 2 * wide, 2) << "the width grows with the size";
}

TEST_F(Text, ALabelIsItsBlockInDesignUnitsAndCoversItsLetters) {
    style.maxWidth = text::width("three hundred", style) + 1;
    auto one = text::label("three", style);
    auto two = text::label("three hundred and four", style);
    ASSERT_NE(one->getTexture(), nullptr);
    EXPECT_NEAR(one->getContentSize().width, text::width("three", style), 3);
    EXPECT_NEAR(two->getContentSize().height - one->getContentSize().height, style.size * style.lineSpacing, 2)
        << "two lines stand one line pitch taller than one";
    EXPECT_EQ(one->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    EXPECT_TRUE(missing.empty());
}

TEST_F(Text, AMissingFontIsReportedOnceAndDrawsNothing) {
    style.font = "no-such-font.ttf";
    EXPECT_TRUE(text::lines("three", style).empty());
    auto label = text::label("three", style);
    auto again = text::label("four", style);
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), (Size{0, 0}));
    EXPECT_EQ(missing, std::vector<std::string>{"no-such-font.ttf"});
}

TEST_F(Text, ALetterTheFontLacksIsReportedOnceByItsCodePoint) {
    // DejaVu has the accented and typographic letters but no Chinese.
    auto label = text::label("Caf\u00e9 \u2019\u4e00\u2014 \u4e00", style);
    text::label("\u4e00", style);
    EXPECT_NE(label->getTexture(), nullptr) << "the rest of the words are drawn";
    EXPECT_EQ(missing, std::vector<std::string>{"DejaVuSans-Bold.ttf U+4E00"});
}

}  // namespace
