#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/math/Color.h"
#include "engine/render/RichTextParser.h"

namespace engine {

class Font;

// Places the glyphs of styled runs in a box: line breaks at '\n' and, when wrapping, at spaces
// (a word wider than the box breaks between letters), alignment, and optional shrinking to fit.
// Box coordinates: origin at the bottom left, y up; pens sit on the baseline.
class TextLayout {
public:
    enum class HorizontalAlign { Left, Center, Right };
    enum class VerticalAlign { Top, Middle, Bottom };

    struct Settings {
        glm::vec2 box{0.0f};
        HorizontalAlign horizontal = HorizontalAlign::Center;
        VerticalAlign vertical = VerticalAlign::Middle;
        bool wrap = true;
        // Shrinks every size by one factor until the text fits, down to minSize for the base size.
        bool autoSize = false;
        float minSize = 8.0f;
        float lineSpacing = 0.0f;  // extra space between lines, in ems
    };

    struct Glyph {
        char32_t codepoint = 0;
        bool bold = false;
        float size = 0.0f;
        Color color;
        glm::vec2 pen{0.0f};
    };

    struct Result {
        std::vector<Glyph> glyphs;  // visible glyphs only (no spaces or breaks)
        int lineCount = 0;
        glm::vec2 size{0.0f};  // width of the widest line, height of all lines
        float scale = 1.0f;    // the shrink factor applied
    };

    TextLayout(const Font& regular, const Font& bold) : regular(regular), bold(bold) {}

    // Lays out the runs; the result stays valid until the next call (its buffers are reused).
    const Result& Layout(const std::vector<RichTextParser::Run>& runs, const Settings& settings);

private:
    struct Item {
        char32_t codepoint = 0;
        const RichTextParser::Run* run = nullptr;
        float advance = 0.0f;
        bool space = false;
        bool newline = false;
    };
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;  // one past the last item
        float width = 0.0f;
        float ascent = 0.0f;
        float height = 0.0f;
    };

    const Font& FontFor(bool isBold) const { return isBold ? bold : regular; }
    void BuildItems(const std::vector<RichTextParser::Run>& runs, float scale);
    void BreakLines(const Settings& settings, float scale, float baseSize);
    bool Fits(const Settings& settings) const;
    void Place(const Settings& settings, float scale);

    const Font& regular;
    const Font& bold;
    std::vector<Item> items;
    std::vector<Line> lines;
    Result result;
};

}  // namespace engine
