#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/math/Color.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Font;
class QuadBatch;
class Text;

// Turns text labels into glyph quads. A label is laid out again only when its text, size, box,
// alignment or colour changed.
class TextDrawer {
public:
    TextDrawer();
    ~TextDrawer();

    GlyphAtlas& Atlas() { return *atlas; }
    const GlyphAtlas& Atlas() const { return *atlas; }

    // Appends the label, laid out in `localRect` and carried by `toWorld`, with its alpha scaled.
    void Draw(const Text& text, const Rect& localRect, const glm::mat4& toWorld, float alpha,
              QuadBatch& batch, bool depthTest);
    // Forgets the layouts of labels not drawn for a while.
    void EndFrame();

    static TextLayout::Settings SettingsFor(TextAnchor anchor, glm::vec2 box);
    // Light text gets a dark outline so it reads over the world.
    static float OutlineFor(const Color& color);

private:
    struct Glyph {
        glm::vec2 min{0.0f}, max{0.0f};
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        Color color;
        float outline = 0.0f;
    };
    struct Cached {
        std::string text;
        float fontSize = 0.0f;
        glm::vec2 box{0.0f};
        TextAnchor anchor = TextAnchor::MiddleCenter;
        bool rich = true;
        Color color;
        std::vector<Glyph> glyphs;
        std::uint64_t lastFrame = 0;
    };

    void Relayout(const Text& text, glm::vec2 box, Cached& cached);

    std::unique_ptr<Font> regular;
    std::unique_ptr<Font> bold;
    std::unique_ptr<GlyphAtlas> atlas;
    std::unique_ptr<TextLayout> layout;
    std::unordered_map<const Text*, Cached> cache;
    std::vector<RichTextParser::Run> runs;
    std::uint64_t frame = 0;
};

}  // namespace engine
