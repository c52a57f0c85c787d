#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A typeface. Metrics are for a size of 1 (one em); glyphs rasterise as signed distance fields so
// that one atlas serves every size.
class Font {
public:
    struct GlyphBitmap {
        int width = 0;
        int height = 0;
        // From the pen on the baseline to the bitmap's left and top edges, in raster pixels, y up.
        float left = 0.0f;
        float top = 0.0f;
        std::vector<std::uint8_t> distance;  // 128 on the outline, rows from the top
    };

    virtual ~Font() = default;

    virtual const std::string& Name() const = 0;
    virtual float Ascent() const = 0;
    virtual float Descent() const = 0;  // below the baseline, negative
    virtual float LineGap() const = 0;
    virtual bool HasGlyph(char32_t codepoint) const = 0;
    virtual float Advance(char32_t codepoint) const = 0;
    virtual float Kerning(char32_t left, char32_t right) const = 0;
    virtual GlyphBitmap Rasterize(char32_t codepoint, float rasterSize, int padding) const = 0;

    float LineHeight() const { return Ascent() - Descent() + LineGap(); }

    // The game's regular or bold face: the first TrueType font found in the system's font folders,
    // else the built-in stroke font (a log line says which).
    static std::unique_ptr<Font> LoadDefault(bool bold);
    // The search order LoadDefault uses.
    static const std::vector<std::string>& Candidates(bool bold);
};

}  // namespace engine
