/*
 * Lays out styled runs in stages that share the items and lines buffers: BuildItems turns text
 * into measured items, BreakLines groups them into lines, and Place turns the lines into pens.
 * Layout runs the first two again for each trial scale when the text must shrink, because advances
 * and break positions both depend on the scale. Items point into the caller's runs, so the runs
 * must stay unchanged until Place has finished.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/render/Utf8.h"

namespace engine {

void TextLayout::BuildItems(const std::vector<RichTextParser::Run>& runs, float scale) {
    items.clear();
    for (const RichTextParser::Run& run : runs) {
        const Font& font = FontFor(run.bold);
        const float size = run.size * scale;
        // Zero means no left neighbour, so no kerning pair is looked up at the start of a run or
        // after a line break.
        char32_t previous = 0;
        for (std::size_t i = 0; i < run.text.size();) {
            char32_t cp = Utf8::Next(run.text, i);
            Item item;
            item.run = &run;
            if (cp == '\r') continue;
            if (cp == '\n') {
                item.newline = true;
                items.push_back(item);
                previous = 0;
                continue;
            }
            if (cp == '\t') cp = ' ';
            // A character the font lacks is shown as a question mark; a space passes even without
            // a glyph because it is never drawn.
            if (!font.HasGlyph(cp) && cp != ' ') cp = '?';
            item.codepoint = cp;
            item.space = cp == ' ';
            item.advance = (font.Advance(cp) + (previous != 0 ? font.Kerning(previous, cp) : 0.0f)) * size;
            items.push_back(item);
            previous = cp;
        }
    }
}

void TextLayout::BreakLines(const Settings& settings, float scale, float baseSize) {
    lines.clear();
    const bool limitWidth = settings.wrap && settings.box.x > 0.0f;
    Line line;
    // Finishes the current line at end, measures it, and starts the next one at next. Passing a
    // larger next drops the items between them, which is how the newline or space at a break
    // disappears.
    auto close = [&](std::size_t end, std::size_t next) {
        line.end = end;
        line.width = 0.0f;
        line.ascent = 0.0f;
        line.height = 0.0f;
        float trailing = 0.0f;
        for (std::size_t k = line.begin; k < end; ++k) {
            const Item& it = items[k];
            const Font& font = FontFor(it.run->bold);
            const float size = it.run->size * scale;
            line.width += it.advance;
            // Sums only the unbroken tail of spaces, since a visible item resets it; subtracting
            // it below keeps trailing spaces from shifting centred or right-aligned lines.
            trailing = it.space ? trailing + it.advance : 0.0f;
            line.ascent = std::max(line.ascent, font.Ascent() * size);
            line.height = std::max(line.height, (font.LineHeight() + settings.lineSpacing) * size);
        }
        line.width -= trailing;
        if (line.height == 0.0f) {
            // An empty line keeps the height of the base size.
            line.ascent = regular.Ascent() * baseSize * scale;
            line.height = (regular.LineHeight() + settings.lineSpacing) * baseSize * scale;
        }
        lines.push_back(line);
        line = Line{};
        line.begin = next;
    };
    float x = 0.0f;
    std::size_t lastSpace = SIZE_MAX;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const Item& it = items[k];
        if (it.newline) {
            close(k, k + 1);
            x = 0.0f;
            lastSpace = SIZE_MAX;
            continue;
        }
        // A space never starts a new line itself, and k > line.begin keeps at least one item on
        // each wrapped line, so a box narrower than a letter cannot yield endless empty lines.
        if (limitWidth && !it.space && x + it.advance > settings.box.x && k > line.begin) {
            if (lastSpace != SIZE_MAX && lastSpace >= line.begin) {
                close(lastSpace, lastSpace + 1);
            } else {
                close(k, k);
            }
            // The part of the word already passed moves to the new line, so its width is counted
            // again. With advances of 10, "aa bb" in a box of 45 overflows at the last b: the line
            // closes at the space and x restarts at 10 for the first b.
            x = 0.0f;
            for (std::size_t j = line.begin; j < k; ++j)
                x += items[j].advance;
            lastSpace = SIZE_MAX;
        }
        if (it.space) lastSpace = k;
        x += it.advance;
    }
    // Runs even with no items left, so empty text and text ending in a newline still get a last,
    // empty line.
    close(items.size(), items.size());
}

// A box side of zero or less counts as unlimited, and the 0.01 slack absorbs rounding in the
// summed advances and heights.
bool TextLayout::Fits(const Settings& settings) const {
    float height = 0.0f;
    for (const Line& line : lines) {
        if (settings.box.x > 0.0f && line.width > settings.box.x + 0.01f) return false;
        height += line.height;
    }
    return settings.box.y <= 0.0f || height <= settings.box.y + 0.01f;
}

void TextLayout::Place(const Settings& settings, float scale) {
    result.glyphs.clear();
    result.lineCount = static_cast<int>(lines.size());
    result.scale = scale;
    float total = 0.0f;
    float widest = 0.0f;
    for (const Line& line : lines) {
        total += line.height;
        widest = std::max(widest, line.width);
    }
    result.size = {widest, total};
    // This is the upper edge of the text block, with y up. For a box 100 high and text 40 high,
    // Top gives 100, Middle 70 (30 free above and below) and Bottom 40.
    float top = settings.box.y;
    if (settings.vertical == VerticalAlign::Middle) top = 0.5f * (settings.box.y + total);
    if (settings.vertical == VerticalAlign::Bottom) top = total;
    for (const Line& line : lines) {
        float x = 0.0f;
        if (settings.horizontal == HorizontalAlign::Center) x = 0.5f * (settings.box.x - line.width);
        if (settings.horizontal == HorizontalAlign::Right) x = settings.box.x - line.width;
        const float baseline = top - line.ascent;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            const Item& it = items[k];
            if (!it.space && !it.newline) {
                result.glyphs.push_back(
                    {it.codepoint, it.run->bold, it.run->size * scale, it.run->color, {x, baseline}});
            }
            x += it.advance;
        }
        top -= line.height;
    }
}

const TextLayout::Result& TextLayout::Layout(const std::vector<RichTextParser::Run>& runs,
                                             const Settings& settings) {
    const float baseSize = runs.empty() ? 0.0f : runs.front().size;
    float scale = 1.0f;
    BuildItems(runs, scale);
    BreakLines(settings, scale, baseSize);
    if (settings.autoSize && !Fits(settings) && baseSize > 0.0f) {
        // Binary search for the largest shrink factor that fits.
        float low = std::min(1.0f, settings.minSize / baseSize);
        float high = 1.0f;
        for (int step = 0; step < 10; ++step) {
            const float mid = 0.5f * (low + high);
            BuildItems(runs, mid);
            BreakLines(settings, mid, baseSize);
            if (Fits(settings)) {
                low = mid;
            } else {
                high = mid;
            }
        }
        scale = low;
        // The last trial may have been one that did not fit, so the buffers are rebuilt for the
        // chosen scale before placing.
        BuildItems(runs, scale);
        BreakLines(settings, scale, baseSize);
    }
    Place(settings, scale);
    return result;
}

}  // namespace engine
