/*
 * Draws labels by caching laid-out glyph boxes per label and turning them into world-space quads
 * on each draw. A draw compares the label with its cached copy, lays it out again on a difference,
 * then applies the rect position, matrix and alpha, so moving or fading a label costs no new
 * layout. EndFrame advances the frame counter that the cache uses to age its entries.
 */
#include "engine/render/TextDrawer.h"

#include "engine/render/Font.h"
#include "engine/render/QuadBatch.h"
#include "engine/ui/Text.h"

namespace engine {

TextDrawer::TextDrawer()
    : regular(Font::LoadDefault(false)),
      bold(Font::LoadDefault(true)),
      atlas(std::make_unique<GlyphAtlas>(*regular, *bold)),
      layout(std::make_unique<TextLayout>(*regular, *bold)) {}

TextDrawer::~TextDrawer() = default;

// Splits the anchor's number into a column and a row of a three-wide grid: 5 gives 5 % 3 = 2,
// Right, and 5 / 3 = 1, Middle. The order of TextAnchor and of both align enums must therefore
// stay matched.
TextLayout::Settings TextDrawer::SettingsFor(TextAnchor anchor, glm::vec2 box) {
    TextLayout::Settings s;
    s.box = box;
    const int index = static_cast<int>(anchor);
    s.horizontal = static_cast<TextLayout::HorizontalAlign>(index % 3);
    s.vertical = static_cast<TextLayout::VerticalAlign>(index / 3);
    s.wrap = true;
    s.autoSize = true;
    s.minSize = 10.0f;
    return s;
}

float TextDrawer::OutlineFor(const Color& color) {
    const float luma = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    return luma > 0.55f ? 0.22f : 0.0f;
}

void TextDrawer::Relayout(const Text& text, glm::vec2 box, Cached& cached) {
    cached.text = text.text;
    cached.fontSize = text.fontSize;
    cached.box = box;
    cached.anchor = text.alignment;
    cached.rich = text.richText;
    cached.color = text.color;
    cached.glyphs.clear();
    if (text.richText) {
        runs = RichTextParser::Parse(text.text, text.fontSize, text.color);
    } else {
        runs.assign(1, RichTextParser::Run{text.text, text.fontSize, text.color, false});
    }
    const TextLayout::Result& result = layout->Layout(runs, SettingsFor(text.alignment, box));
    for (const TextLayout::Glyph& g : result.glyphs) {
        const GlyphAtlas::Entry& e = atlas->Get(g.bold, g.codepoint);
        if (e.blank) continue;
        // Atlas metrics are in pixels at the raster size, so k brings them to the glyph's laid-out
        // size.
        const float k = g.size / GlyphAtlas::kRasterSize;
        Glyph out;
        out.min = {g.pen.x + e.left * k, g.pen.y + (e.top - e.height) * k};
        out.max = {g.pen.x + (e.left + e.width) * k, g.pen.y + e.top * k};
        // The box has y up while v runs down the atlas, so the lower corner takes v1 and the upper
        // one v0.
        out.uvMin = {e.u0, e.v1};
        out.uvMax = {e.u1, e.v0};
        out.color = g.color;
        out.outline = OutlineFor(g.color);
        cached.glyphs.push_back(out);
    }
}

void TextDrawer::Draw(const Text& text, const Rect& localRect, const glm::mat4& toWorld, float alpha,
                      QuadBatch& batch, bool depthTest) {
    if (text.text.empty() || text.fontSize <= 0.0f) return;
    // A first draw creates the entry with lastFrame 0, which forces a layout below even if every
    // compared field happens to equal its default.
    Cached& cached = cache[&text];
    if (cached.text != text.text || cached.fontSize != text.fontSize || cached.box != localRect.size ||
        cached.anchor != text.alignment || cached.rich != text.richText || !(cached.color == text.color) ||
        cached.lastFrame == 0) {
        Relayout(text, localRect.size, cached);
    }
    // Storing frame + 1 keeps a drawn entry's stamp above zero, the value reserved for entries not
    // laid out yet.
    cached.lastFrame = frame + 1;
    for (const Glyph& g : cached.glyphs) {
        const glm::vec2 a = localRect.min + g.min;
        const glm::vec2 b = localRect.min + g.max;
        const glm::vec3 corners[4] = {
            glm::vec3(toWorld * glm::vec4(a.x, a.y, 0, 1)), glm::vec3(toWorld * glm::vec4(a.x, b.y, 0, 1)),
            glm::vec3(toWorld * glm::vec4(b.x, b.y, 0, 1)), glm::vec3(toWorld * glm::vec4(b.x, a.y, 0, 1))};
        const glm::vec2 uvs[4] = {
            {g.uvMin.x, g.uvMin.y}, {g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}};
        const glm::vec4 color(g.color.r, g.color.g, g.color.b, g.color.a * alpha);
        batch.AddQuad(corners, uvs, color, {static_cast<float>(QuadMode::Text), g.outline, 0, 0}, nullptr,
                      depthTest);
    }
}

void TextDrawer::EndFrame() {
    ++frame;
    // Every few seconds, drop layouts of labels that were not drawn in the last second.
    if (frame % 300 != 0) return;
    for (auto it = cache.begin(); it != cache.end();) {
        // At frame 300, an entry goes if its stamp is below 240.
        it = it->second.lastFrame + 60 < frame ? cache.erase(it) : std::next(it);
    }
}

}  // namespace engine
