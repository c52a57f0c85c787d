#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Graphic;
class Node;
class Scene;

// The root of a UI tree. A screen canvas covers the screen: it scales its canvas units so that the
// reference resolution (1080 x 1920 portrait) fits the screen, by default matching the screen's
// shorter side to the reference's (a landscape window keeps the HUD's size), or else matching the
// width (0), the height (1) or a blend, and places its node so that world units are screen pixels (so keep it
// under unscaled, unturned parents, usually at the root). A world-space canvas is `referenceResolution` units
// large and placed by its node's transform. Canvases inside another canvas are part of that canvas (their own
// settings are not used).
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
    enum class ScaleMode { ShorterSide, MatchWidthOrHeight };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    ScaleMode scaleMode = ScaleMode::ShorterSide;
    float matchWidthOrHeight = 0.0f;  // with MatchWidthOrHeight
    // Higher sort orders draw (and take pointers) on top of lower ones.
    int sortOrder = 0;
    // World-space only: drawn turned to the camera whatever its node's rotation (a billboard).
    bool facesCamera = false;
    // World-space only: drawn after the other world canvases and without the depth test, so nothing
    // in front hides it (floating texts).
    bool drawnOverWorld = false;

    // Canvas units to screen pixels (1 on world-space canvases).
    float ScaleFactor() const { return scaleFactor; }
    // The canvas rect in canvas units.
    glm::vec2 Size() const { return size; }
    // The canvas rect around its node's origin, as its children are laid out in it.
    Rect LocalRect() const { return {-size * 0.5f, size}; }
    // No canvas above it (cached until the tree changes).
    bool IsRootCanvas() const;
    // Follows the screen size and the settings above: lays out the UI tree when any changed.
    // Runs when enabled and every frame; call it after changing a setting to see it at once.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Refresh(); }

    // The canvas on this node or the nearest above it (null when none).
    static Canvas* Enclosing(const Node& node);
    // The topmost raycast target under a screen point across the enabled screen canvases (null when
    // none): higher sort order first, then later in the tree (later siblings, children over their
    // parents). Only graphics that are active, enabled and marked raycastTarget count. With a scene,
    // only that scene's canvases take part.
    static Graphic* Raycast(const glm::vec2& screenPoint, const Scene* scene = nullptr);
    // The enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& EnabledCanvases() { return enabled; }

private:
    static Graphic* RaycastTree(const Node& node, const glm::vec2& screenPoint);

    // What the last Refresh worked from, to skip the work while none of it changes.
    struct Inputs {
        glm::vec2 screen{-1.0f};
        glm::vec2 referenceResolution{-1.0f};
        float matchWidthOrHeight = -1.0f;
        RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
        ScaleMode scaleMode = ScaleMode::ShorterSide;
        bool operator==(const Inputs&) const = default;
    };

    float scaleFactor = 1.0f;
    glm::vec2 size{1080.0f, 1920.0f};
    glm::vec2 appliedScreen{-1.0f};
    Inputs refreshedFrom;
    mutable bool rootCanvas = true;
    mutable std::uint64_t rootCheckedAt = ~std::uint64_t{0};  // the scene's hierarchy version
    static std::vector<Canvas*> enabled;
};

}  // namespace engine
