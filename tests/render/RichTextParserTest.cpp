/*
 * Feeds marked-up strings to the rich text parser and compares the styled runs, colours and plain
 * text that come back. Tags act as nested styles: an opening tag changes the style for the text
 * after it and its closer restores the one before. Text that is not a valid tag must survive as
 * visible characters, both when parsing and when stripping.
 */
#include <gtest/gtest.h>

#include "engine/render/RichTextParser.h"

namespace {

using engine::Color;
using engine::RichTextParser;
using Run = RichTextParser::Run;

const Color kWhite = Color::White();
const Color kRed = Color::Hex(0xFF0000);
const Color kGold = Color::Hex(0xFFC83D);

// Pairs an input with the runs expected for a base size of 40 and white, not bold text.
struct ParseCase {
    const char* text;
    std::vector<Run> runs;
};

// Relative sizes build on the enclosing size: +10 makes 40 into 50, a nested -20 makes 30, and its
// closer returns to 50. A percentage multiplies, so 150% of 40 is 60. Neighbouring text with the
// same style joins into one run, as "ab" does around dropped closers.
TEST(RichTextParser, RunsFromTagsTable) {
    const std::vector<ParseCase> cases = {
        {"plain", {{"plain", 40, kWhite, false}}},
        {"", {}},
        {"x<size=60>150</size>", {{"x", 40, kWhite, false}, {"150", 60, kWhite, false}}},
        {"<color=#FFC83D>+5</color> coins", {{"+5", 40, kGold, false}, {" coins", 40, kWhite, false}}},
        {"<b>MAX</b>", {{"MAX", 40, kWhite, true}}},
        {"<size=150%>big", {{"big", 60, kWhite, false}}},
        {"<size=+10>a<size=-20>b</size>c",
         {{"a", 50, kWhite, false}, {"b", 30, kWhite, false}, {"c", 50, kWhite, false}}},
        // Nested colours pop back to the outer one.
        {"<color=red>a<color=#FFC83D>b</color>c</color>d",
         {{"a", 40, kRed, false}, {"b", 40, kGold, false}, {"c", 40, kRed, false}, {"d", 40, kWhite, false}}},
        // Unbalanced: stray closers are dropped, unclosed tags run to the end.
        {"</color>a</b></size>b", {{"ab", 40, kWhite, false}}},
        {"<b><color=red>open", {{"open", 40, kRed, true}}},
        // Unknown tags, bad values and lone brackets stay visible.
        {"<i>x</i>", {{"<i>x</i>", 40, kWhite, false}}},
        {"<color=#12>x", {{"<color=#12>x", 40, kWhite, false}}},
        {"<size=big>x", {{"<size=big>x", 40, kWhite, false}}},
        {"a < b", {{"a < b", 40, kWhite, false}}},
        {"1 <2 <b>3", {{"1 <2 ", 40, kWhite, false}, {"3", 40, kWhite, true}}},
        {"<COLOR=\"#FF0000\">q", {{"q", 40, kRed, false}}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto runs = RichTextParser::Parse(c.text, 40.0f, kWhite);
        // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << i;
            EXPECT_FLOAT_EQ(runs[i].size, c.runs[i].size) << i;
            EXPECT_EQ(runs[i].bold, c.runs[i].bold) << i;
            EXPECT_NEAR(runs[i].color.r, c.runs[i].color.r, 1e-3f) << i;
            EXPECT_NEAR(runs[i].color.g, c.runs[i].color.g, 1e-3f) << i;
            EXPECT_NEAR(runs[i].color.b, c.runs[i].color.b, 1e-3f) << i;
        }
    }
}

// Short forms double each digit, so the 8 in #F008 becomes 0x88. Names ignore case, and a missing
// alpha means opaque.
TEST(RichTextParser, ColourForms) {
    struct ColorCase {
        const char* value;
        bool valid;
        Color color;
    };
    const std::vector<ColorCase> cases = {
        {"#FFF", true, {1, 1, 1, 1}},
        {"#F008", true, {1, 0, 0, 0x88 / 255.0f}},
        {"#00FF00", true, {0, 1, 0, 1}},
        {"#0000FF80", true, {0, 0, 1, 0x80 / 255.0f}},
        {"Yellow", true, {1, 1, 0, 1}},
        {"#GG0000", false, {}},
        {"#", false, {}},
        {"mauve", false, {}},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.value);
        const auto color = RichTextParser::ParseColor(c.value);
        ASSERT_EQ(color.has_value(), c.valid);
        // A rejected value holds no colour, so reading it below would be undefined.
        if (!c.valid) continue;
        EXPECT_NEAR(color->r, c.color.r, 1e-3f);
        EXPECT_NEAR(color->g, c.color.g, 1e-3f);
        EXPECT_NEAR(color->b, c.color.b, 1e-3f);
        EXPECT_NEAR(color->a, c.color.a, 1e-3f);
    }
}

TEST(RichTextParser, StripTagsKeepsUnknownText) {
    // The "<3" is no known tag and stays, while the size and bold tags go.
    EXPECT_EQ(RichTextParser::StripTags("<b>x<size=60>150</size></b> <3"), "x150 <3");
}

}  // namespace
