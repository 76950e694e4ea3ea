// JSON string literals of the dumps: any node, picture or setting name gives text a JSON reader takes.
#include <engine/json.h>

#include <gtest/gtest.h>

namespace {

TEST(JsonQuote, EscapesWhatAStringLiteralMayNotHoldAndKeepsTheRest) {
    struct Case {
        std::string in;
        const char* want;
    };
    const Case cases[] = {
        {"", "\"\""},
        {"Back_Spa_MainTool_1.png", "\"Back_Spa_MainTool_1.png\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\art", "\"C:\\\\art\""},
        {"a\nb\rc\td", "\"a\\nb\\rc\\td\""},
        {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\x7f\""},
        {std::string("nul\0end", 7), "\"nul\\u0000end\""},
        {"cr\xc3\xa8me \xe2\x9c\xa8", "\"cr\xc3\xa8me \xe2\x9c\xa8\""},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::json::quote(c.in), c.want) << c.in;
}

}  // namespace
