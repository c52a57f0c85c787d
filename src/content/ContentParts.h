#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/math/Color.h"
#include "engine/render/MeshKind.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Image;
class MeshRenderer;
class Node;
class Text;
class UIRect;
}  // namespace engine

// The small building steps every piece of authored content uses: low-poly parts and UI rects.
class ContentParts {
public:
    // A child node at `position` showing one mesh of `size`.
    static engine::Node& MeshPart(engine::Node& parent, std::string name, engine::MeshKind mesh,
                                  engine::Color color, glm::vec3 position, glm::vec3 size, bool lit = true);
    // A mesh on the node itself.
    static engine::MeshRenderer& AddMesh(engine::Node& node, engine::MeshKind mesh, engine::Color color,
                                         glm::vec3 size, bool lit = true);

    static engine::UIRect& AddRect(engine::Node& node, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                   glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
    // Pivot in the middle.
    static engine::UIRect& AddRect(engine::Node& node, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                   glm::vec2 position, glm::vec2 size);
    // Anchored at one point of the parent, pivot in the middle.
    static engine::UIRect& Placed(engine::Node& node, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    // A child filling its parent's rect.
    static engine::Node& Stretched(engine::Node& parent, std::string name);
    // Decoration by default: it does not stop the thumb.
    static engine::Image& AddImage(engine::Node& node, engine::Color color, const char* sprite = "",
                                   bool raycastTarget = false);
    // Text that does not stop the thumb either.
    static engine::Text& AddLabel(engine::Node& node, float fontSize, engine::Color color, std::string text,
                                  engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
};
