/*
 * Attaches meshes and UI widgets to scene nodes and fills in their settings, so that authored
 * content can be written as short calls. Mesh parts and stretched rects create their own child
 * node; the other steps add one component to a node the caller supplies. The rect helpers all end
 * in the six-argument AddRect, which holds the one UIRect::Set call here. No state is kept between
 * calls: results come back as references, through which a caller can adjust whatever has no
 * parameter.
 */
#include "content/ContentParts.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

// The size goes to the renderer and the node's scale is left alone, so children hung under a part
// are not stretched by its dimensions.
engine::Node& ContentParts::MeshPart(engine::Node& parent, std::string name, engine::MeshKind mesh,
                                     engine::Color color, glm::vec3 position, glm::vec3 size, bool lit) {
    engine::Node& node = parent.CreateChild(std::move(name));
    node.SetLocalPosition(position);
    AddMesh(node, mesh, color, size, lit);
    return node;
}

engine::MeshRenderer& ContentParts::AddMesh(engine::Node& node, engine::MeshKind mesh, engine::Color color,
                                            glm::vec3 size, bool lit) {
    auto& renderer = node.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.color = color;
    renderer.size = size;
    renderer.lit = lit;
    return renderer;
}

engine::UIRect& ContentParts::AddRect(engine::Node& node, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                      glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    auto& rect = node.AddComponent<engine::UIRect>();
    rect.Set(anchorMin, anchorMax, pivot, position, size);
    return rect;
}

engine::UIRect& ContentParts::AddRect(engine::Node& node, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                      glm::vec2 position, glm::vec2 size) {
    return AddRect(node, anchorMin, anchorMax, {0.5f, 0.5f}, position, size);
}

// Both anchors are the same point, so the rect does not stretch with its parent and `size` is its
// whole size.
engine::UIRect& ContentParts::Placed(engine::Node& node, glm::vec2 anchor, glm::vec2 position,
                                     glm::vec2 size) {
    return AddRect(node, anchor, anchor, {0.5f, 0.5f}, position, size);
}

engine::Node& ContentParts::Stretched(engine::Node& parent, std::string name) {
    engine::Node& node = parent.CreateChild(std::move(name));
    AddRect(node, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    return node;
}

engine::Image& ContentParts::AddImage(engine::Node& node, engine::Color color, const char* sprite,
                                      bool raycastTarget) {
    auto& image = node.AddComponent<engine::Image>();
    image.color = color;
    image.sprite = sprite;
    image.raycastTarget = raycastTarget;
    return image;
}

engine::Text& ContentParts::AddLabel(engine::Node& node, float fontSize, engine::Color color,
                                     std::string text, engine::TextAnchor alignment) {
    auto& label = node.AddComponent<engine::Text>();
    label.fontSize = fontSize;
    label.color = color;
    label.text = std::move(text);
    label.alignment = alignment;
    label.raycastTarget = false;
    return label;
}
