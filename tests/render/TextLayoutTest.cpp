/*
 * Checks where the text layout puts glyphs, using a made-up font whose metrics are simple enough
 * to work out by hand, and then checks real fonts separately. Text goes through the rich text
 * parser into runs, and the layout turns those into glyphs with pen positions inside a box. The
 * box origin is its bottom left and y grows upwards, so later lines have smaller y values. With
 * the usual size of 10, a glyph advances 5 and a line is 10 high.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/BuiltInFont.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TrueTypeFont.h"

namespace {

using engine::Color;
using engine::RichTextParser;
using engine::TextLayout;

// Every glyph half an em wide, one em per line, baseline 0.8 em below the line top.
class MonoFont : public engine::Font {
public:
    const std::string& Name() const override { return name; }
    float Ascent() const override { return 0.8f; }
    float Descent() const override { return -0.2f; }
    float LineGap() const override { return 0.0f; }
    bool HasGlyph(char32_t c) const override { return c < 128; }
    float Advance(char32_t) const override { return 0.5f; }
    float Kerning(char32_t, char32_t) const override { return 0.0f; }
    // An empty bitmap is enough, because these layout tests look at metrics and positions and not
    // at pixels.
    GlyphBitmap Rasterize(char32_t, float, int) const override { return {}; }

private:
    std::string name = "mono";
};

struct TextLayoutTest : ::testing::Test {
    MonoFont font;
    TextLayout layout{font, font};

    // The parsed runs are kept in a member, so they live on after this call along with the
    // returned reference.
    const TextLayout::Result& Lay(const std::string& text, TextLayout::Settings settings,
                                  float size = 10.0f) {
        runs = RichTextParser::Parse(text, size, Color::White());
        return layout.Layout(runs, settings);
    }
    // Picks out one line by its baseline. Spaces yield no glyph, so the words of a line come back
    // joined, and the cast to char suits the ASCII test text.
    std::string LineText(const TextLayout::Result& r, float baseline) {
        std::string s;
        for (const auto& g : r.glyphs) {
            if (std::abs(g.pen.y - baseline) < 0.01f) s += static_cast<char>(g.codepoint);
        }
        return s;
    }
    std::vector<RichTextParser::Run> runs;
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksLongWords) {
    TextLayout::Settings s;
    s.box = {25, 100};
    s.horizontal = TextLayout::HorizontalAlign::Left;
    s.vertical = TextLayout::VerticalAlign::Top;
    const auto& r = Lay("aa bb cc", s);
    // "aa bb" is 5 glyphs * 5 = 25 wide and just fits the box, so the break falls before "cc". The
    // first baseline is 100 - 8 = 92 and the next is 10 lower.
    EXPECT_EQ(r.lineCount, 2);
    EXPECT_EQ(LineText(r, 92), "aabb");
    EXPECT_EQ(LineText(r, 82), "cc");
    EXPECT_FLOAT_EQ(r.glyphs[2].pen.x, 15.0f);  // after "aa "
    EXPECT_FLOAT_EQ(r.glyphs[4].pen.x, 0.0f);   // "cc" starts the second line

    const auto& longWord = Lay("abcdefgh", s);
    // Eight letters need 40 and there is no space to break at, so the word splits after the 5 that
    // fit in 25.
    EXPECT_EQ(longWord.lineCount, 2);
    EXPECT_EQ(LineText(longWord, 92), "abcde");
    EXPECT_EQ(LineText(longWord, 82), "fgh");

    s.wrap = false;
    EXPECT_EQ(Lay("aa bb cc", s).lineCount, 1);
}

TEST_F(TextLayoutTest, NewlinesKeepEmptyLines) {
    TextLayout::Settings s;
    s.box = {100, 100};
    const auto& r = Lay("a\n\nb", s);
    EXPECT_EQ(r.lineCount, 3);
    // The empty middle line still takes its full 10, so the height is 30 and "b" sits 20 below
    // "a".
    EXPECT_FLOAT_EQ(r.size.y, 30.0f);
    ASSERT_EQ(r.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(r.glyphs[0].pen.y - r.glyphs[1].pen.y, 20.0f);
}

TEST_F(TextLayoutTest, AlignmentTable) {
    using H = TextLayout::HorizontalAlign;
    using V = TextLayout::VerticalAlign;
    struct Case {
        H h;
        V v;
        float x;
        float baseline;
    };
    // "ab" is 10 wide and one 10-high line in a 100 x 50 box.
    const std::vector<Case> cases = {
        {H::Left, V::Top, 0, 42},    {H::Center, V::Top, 45, 42},   {H::Right, V::Top, 90, 42},
        {H::Left, V::Middle, 0, 22}, {H::Center, V::Bottom, 45, 2}, {H::Right, V::Bottom, 90, 2},
    };
    for (const Case& c : cases) {
        TextLayout::Settings s;
        s.box = {100, 50};
        s.horizontal = c.h;
        s.vertical = c.v;
        const auto& r = Lay("ab", s);
        ASSERT_EQ(r.glyphs.size(), 2u);
        EXPECT_FLOAT_EQ(r.glyphs[0].pen.x, c.x) << int(c.h) << int(c.v);
        EXPECT_FLOAT_EQ(r.glyphs[0].pen.y, c.baseline) << int(c.h) << int(c.v);
    }
}

TEST_F(TextLayoutTest, TrailingSpacesDoNotShiftCentredLines) {
    TextLayout::Settings s;
    s.box = {100, 50};
    const auto& r = Lay("ab   ", s);
    EXPECT_FLOAT_EQ(r.glyphs[0].pen.x, 45.0f);
}

TEST_F(TextLayoutTest, LargestRunSetsTheLineHeightAndSizesFollowTags) {
    TextLayout::Settings s;
    s.box = {200, 100};
    s.vertical = TextLayout::VerticalAlign::Top;
    s.horizontal = TextLayout::HorizontalAlign::Left;
    const auto& r = Lay("x<size=30>150</size>", s);
    ASSERT_EQ(r.glyphs.size(), 4u);
    EXPECT_FLOAT_EQ(r.size.y, 30.0f);
    EXPECT_FLOAT_EQ(r.glyphs[0].size, 10.0f);
    EXPECT_FLOAT_EQ(r.glyphs[1].size, 30.0f);
    EXPECT_FLOAT_EQ(r.glyphs[1].pen.x, 5.0f);
    // The small "x" advances 5 and the "1" at size 30 advances 15, so the "5" starts at 20.
    EXPECT_FLOAT_EQ(r.glyphs[2].pen.x, 20.0f);
    EXPECT_FLOAT_EQ(r.glyphs[0].pen.y, 100.0f - 24.0f);  // both share the big run's baseline
}

TEST_F(TextLayoutTest, AutoSizeShrinksToFitButNotBelowTheMinimum) {
    TextLayout::Settings s;
    s.box = {50, 20};
    s.wrap = false;
    s.autoSize = true;
    s.minSize = 4.0f;
    const auto& fits = Lay("abcdefghij", s, 20.0f);  // 100 wide at 20: needs about half
    EXPECT_NEAR(fits.scale, 0.5f, 0.01f);
    EXPECT_LE(fits.size.x, 50.01f);

    s.minSize = 16.0f;
    const auto& floor = Lay("abcdefghij", s, 20.0f);
    // The limit is a font size, not a factor: 16 / 20 = 0.8. The text is then 80 wide in a box of
    // 50, so the minimum wins over fitting.
    EXPECT_FLOAT_EQ(floor.scale, 0.8f);
}

TEST(Fonts, SystemFontOrBuiltInMeasureAndRasterise) {
    std::vector<std::unique_ptr<engine::Font>> fonts;
    fonts.push_back(engine::Font::LoadDefault(false));
    fonts.push_back(std::make_unique<engine::BuiltInFont>());
    for (const auto& font : fonts) {
        SCOPED_TRACE(font->Name());
        // A proportional font is expected here, unlike the fixed-width one above.
        EXPECT_GT(font->Advance('W'), font->Advance('i'));
        EXPECT_GT(font->Ascent(), 0.0f);
        EXPECT_LT(font->Descent(), 0.0f);
        const auto glyph = font->Rasterize('H', 48.0f, 6);
        ASSERT_GT(glyph.width, 0);
        ASSERT_EQ(glyph.distance.size(), static_cast<std::size_t>(glyph.width * glyph.height));
        // Values of 128 and up count as inside the letter shape. Asking for some of both catches a
        // bitmap that is all one side.
        int inside = 0, outside = 0;
        for (auto d : glyph.distance)
            (d >= 128 ? inside : outside)++;
        EXPECT_GT(inside, 20);
        EXPECT_GT(outside, 20);
        // A space has an advance but no shape, so callers have to accept an empty bitmap.
        EXPECT_TRUE(font->Rasterize(' ', 48.0f, 6).distance.empty());
    }
}

// One path does not exist and the other is a text file at best; both must give null and not a
// half-loaded font.
TEST(Fonts, MissingOrBrokenFileGivesNoFont) {
    EXPECT_EQ(engine::TrueTypeFont::FromFile("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(engine::TrueTypeFont::FromFile("/etc/hostname"), nullptr);
}

}  // namespace
