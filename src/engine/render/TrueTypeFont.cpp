/*
 * Reads a font file into memory and answers metric and bitmap queries through stb_truetype.
 * FromFile loads the bytes, initialises the font info and converts the vertical metrics; the query
 * methods rely on that setup. The info keeps pointing into the loaded bytes, so that buffer must
 * live as long as the font and never be reallocated.
 */
#include "engine/render/TrueTypeFont.h"

#include <cstring>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/log/Log.h"

namespace engine {

// Defined here because destroying the info needs the complete stbtt_fontinfo type, which the
// header only declares.
TrueTypeFont::~TrueTypeFont() = default;

std::unique_ptr<TrueTypeFont> TrueTypeFont::FromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    std::unique_ptr<TrueTypeFont> font(new TrueTypeFont());
    font->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    font->info = std::make_unique<stbtt_fontinfo>();
    const int offset = stbtt_GetFontOffsetForIndex(font->data.data(), 0);
    if (font->data.size() < 12 || offset < 0 ||
        !stbtt_InitFont(font->info.get(), font->data.data(), offset)) {
        Log::Warning("Font: " + path + " is not a TrueType font");
        return nullptr;
    }
    font->name = path;
    // Mapping one em to one pixel makes each scaled metric a fraction of an em: with 1000 units
    // per em, an advance of 500 becomes 0.5. Callers multiply by the text size.
    font->emScale = stbtt_ScaleForMappingEmToPixels(font->info.get(), 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(font->info.get(), &ascent, &descent, &gap);
    font->ascent = static_cast<float>(ascent) * font->emScale;
    font->descent = static_cast<float>(descent) * font->emScale;
    font->lineGap = static_cast<float>(gap) * font->emScale;
    return font;
}

bool TrueTypeFont::HasGlyph(char32_t codepoint) const {
    // Index 0 is the font's missing-glyph entry.
    return stbtt_FindGlyphIndex(info.get(), static_cast<int>(codepoint)) != 0;
}

float TrueTypeFont::Advance(char32_t codepoint) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(info.get(), static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * emScale;
}

float TrueTypeFont::Kerning(char32_t left, char32_t right) const {
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(info.get(), static_cast<int>(left), static_cast<int>(right))) *
           emScale;
}

Font::GlyphBitmap TrueTypeFont::Rasterize(char32_t codepoint, float rasterSize, int padding) const {
    GlyphBitmap glyph;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    const float scale = stbtt_ScaleForMappingEmToPixels(info.get(), rasterSize);
    // The outline sits at value 128 and the distance falls by 128 / padding per pixel, so with a
    // padding of 8 it drops 16 per pixel and reaches 0 at 8 pixels outside. Padding must be above
    // zero.
    unsigned char* sdf = stbtt_GetCodepointSDF(info.get(), scale, static_cast<int>(codepoint), padding, 128,
                                               128.0f / static_cast<float>(padding), &w, &h, &xoff, &yoff);
    if (sdf == nullptr) return glyph;  // blank glyphs such as the space
    glyph.width = w;
    glyph.height = h;
    glyph.left = static_cast<float>(xoff);
    // The library measures this offset downwards from the baseline; negating it gives a top edge
    // with y up.
    glyph.top = static_cast<float>(-yoff);
    glyph.distance.assign(sdf, sdf + static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    stbtt_FreeSDF(sdf, nullptr);
    return glyph;
}

}  // namespace engine
