#pragma once

#include <string>

#include "engine/render/Font.h"

namespace engine {

// The stroke font that ships inside the program (stb_easy_font), for machines without a TrueType
// font. ASCII only; other characters draw as '?'.
class BuiltInFont : public Font {
public:
    const std::string& Name() const override { return name; }
    float Ascent() const override { return 0.8f; }
    float Descent() const override { return -0.3f; }
    float LineGap() const override { return 0.1f; }
    bool HasGlyph(char32_t codepoint) const override { return codepoint >= 32 && codepoint < 127; }
    float Advance(char32_t codepoint) const override;
    float Kerning(char32_t, char32_t) const override { return 0.0f; }
    GlyphBitmap Rasterize(char32_t codepoint, float rasterSize, int padding) const override;

private:
    std::string name = "built-in stroke font";
};

}  // namespace engine
