#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"

struct stbtt_fontinfo;

namespace engine {

// A TrueType file read through stb_truetype.
class TrueTypeFont : public Font {
public:
    ~TrueTypeFont() override;

    // Null (and a log line) when the file is missing or not a font.
    static std::unique_ptr<TrueTypeFont> FromFile(const std::string& path);

    const std::string& Name() const override { return name; }
    float Ascent() const override { return ascent; }
    float Descent() const override { return descent; }
    float LineGap() const override { return lineGap; }
    bool HasGlyph(char32_t codepoint) const override;
    float Advance(char32_t codepoint) const override;
    float Kerning(char32_t left, char32_t right) const override;
    GlyphBitmap Rasterize(char32_t codepoint, float rasterSize, int padding) const override;

private:
    TrueTypeFont() = default;

    std::string name;
    std::vector<unsigned char> data;
    std::unique_ptr<stbtt_fontinfo> info;
    float emScale = 1.0f;  // font units to one em
    float ascent = 0.8f;
    float descent = -0.2f;
    float lineGap = 0.0f;
};

}  // namespace engine
