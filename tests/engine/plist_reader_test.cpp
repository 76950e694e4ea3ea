// The particle files' XML reader: what it takes from a property list, and what it refuses.
#include "plist_reader.h"

#include <gtest/gtest.h>

namespace {

using eng::plist::readDict;
using Values = std::map<std::string, std::string>;

TEST(PlistReader, ReadsTheTopDictionary) {
    struct Case {
        const char* name;
        const char* xml;
        Values want;
    };
    const Case cases[] = {
        {"declaration, document type, comments",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE plist PUBLIC \"-//x//EN\" \"x.dtd\">\n<!-- made by hand -->\n"
         "<plist version=\"1.0\"><dict>\n\t<key>a</key>\n\t<real>1.5</real><!-- between -->\n"
         "<key>b</key><string>x y</string></dict></plist>",
         {{"a", "1.5"}, {"b", "x y"}}},
        {"true and false", "<plist><dict><key>on</key><true/><key>off</key><false /></dict></plist>",
         {{"on", "1"}, {"off", "0"}}},
        {"entities and CDATA",
         "<dict><key>t</key><string>&lt;&amp;&gt;&quot;&apos;&#65;&#x42;</string>"
         "<key>c</key><string><![CDATA[a<b]]></string></dict>",
         {{"t", "<&>\"'AB"}, {"c", "a<b"}}},
        {"nested values read as empty; a last key without value is dropped",
         "<plist><dict><key>d</key><dict><key>x</key><real>1</real></dict><key>e</key><array/>"
         "<key>last</key></dict></plist>",
         {{"d", ""}, {"e", ""}}},
        {"a later key wins", "<dict><key>k</key><real>1</real><key>k</key><real>2</real></dict>", {{"k", "2"}}},
        {"base64 over lines keeps its text", "<dict><key>p</key><data>\n  QUJD\n  REVG\n</data></dict>",
         {{"p", "\n  QUJD\n  REVG\n"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto got = readDict(c.xml);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.want);
    }
}

TEST(PlistReader, RefusesWhatIsNotAWellFormedPropertyList) {
    const char* cases[] = {
        "",
        "this is not a plist <<<",
        "<plist><dict><key>a</key><real>1</real></plist>",       // end tag of the wrong element
        "<plist><dict><key>a</key><real>1</real></dict>",        // never closed
        "<plist><array><real>1</real></array></plist>",          // no dictionary
        "<dict><key>a</key><string>&bogus;</string></dict>",     // unknown entity
        "<dict></dict><dict></dict>",                            // two roots
        "<dict><key a=1>x</key></dict>",                         // attribute without quotes
        "<dict><key>a</key><string><![CDATA[open</string></dict>",
    };
    for (const char* xml : cases) EXPECT_FALSE(readDict(xml).has_value()) << xml;
    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += "<a>";
    EXPECT_FALSE(readDict("<dict><key>k</key>" + deep).has_value());
}

}  // namespace
