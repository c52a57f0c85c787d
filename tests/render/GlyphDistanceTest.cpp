#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stb_truetype.h>

#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TrueTypeFont.h"

namespace {

// The distance field the atlas is made of, held against stb_truetype's analytic one (exact to the
// curves, and far slower): same box and placement, values within a step or two of the 8-bit scale.
TEST(GlyphDistance, MatchesTheAnalyticFieldOfBothFaces) {
    for (const bool bold : {false, true}) {
        std::string path;
        for (const std::string& candidate : engine::Font::Candidates(bold)) {
            if (std::ifstream(candidate)) {
                path = candidate;
                break;
            }
        }
        if (path.empty()) GTEST_SKIP() << "no TrueType font installed";
        std::ifstream file(path, std::ios::binary);
        const std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        stbtt_fontinfo info;
        ASSERT_TRUE(stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)));
        const auto font = engine::TrueTypeFont::FromFile(path);
        ASSERT_NE(font, nullptr);
        const float size = engine::GlyphAtlas::kRasterSize;
        const int padding = engine::GlyphAtlas::kPadding;
        const float scale = stbtt_ScaleForMappingEmToPixels(&info, size);
        // Straight stems, round bowls, holes, crossing strokes, thin dots, a blank.
        for (const char32_t c : {U'A', U'O', U'g', U'8', U'&', U'%', U'i', U'@', U'?', U'W', U' '}) {
            SCOPED_TRACE(std::string(bold ? "bold " : "regular ") + static_cast<char>(c));
            int w = 0, h = 0, xoff = 0, yoff = 0;
            unsigned char* exact = stbtt_GetCodepointSDF(&info, scale, static_cast<int>(c), padding, 128,
                                                         128.0f / static_cast<float>(padding), &w, &h, &xoff, &yoff);
            const engine::Font::GlyphBitmap glyph = font->Rasterize(c, size, padding);
            if (exact == nullptr) {
                EXPECT_EQ(glyph.width, 0);
                EXPECT_TRUE(glyph.distance.empty());
                continue;
            }
            ASSERT_EQ(glyph.width, w);
            ASSERT_EQ(glyph.height, h);
            EXPECT_EQ(glyph.left, static_cast<float>(xoff));
            EXPECT_EQ(glyph.top, static_cast<float>(-yoff));
            ASSERT_EQ(glyph.distance.size(), static_cast<std::size_t>(w * h));
            int worst = 0, inside = 0;
            for (int i = 0; i < w * h; ++i) {
                worst = std::max(worst, std::abs(static_cast<int>(glyph.distance[i]) - static_cast<int>(exact[i])));
                inside += glyph.distance[i] >= 128;
            }
            stbtt_FreeSDF(exact, nullptr);
            EXPECT_LE(worst, 3);
            EXPECT_GT(inside, w * h / 20);
        }
    }
}

// Play must never wait for a glyph: the characters of the game's texts are all in the atlas once it
// is made, so asking for them changes nothing the renderer would upload again.
TEST(GlyphAtlas, HoldsEveryPrintableAsciiGlyphOfBothFacesFromTheStart) {
    const auto regular = engine::Font::LoadDefault(false);
    const auto bold = engine::Font::LoadDefault(true);
    engine::GlyphAtlas atlas(*regular, *bold);
    const std::uint64_t revision = atlas.Revision();
    for (char32_t c = 32; c < 127; ++c) {
        EXPECT_EQ(atlas.Get(false, c).blank, c == ' ');
        EXPECT_EQ(atlas.Get(true, c).blank, c == ' ');
    }
    EXPECT_EQ(atlas.Revision(), revision);
    atlas.Get(false, U'\u00e9');  // a character outside them still comes on first use
    EXPECT_GT(atlas.Revision(), revision);
}

}  // namespace
