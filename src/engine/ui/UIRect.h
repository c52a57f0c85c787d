#pragma once

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// The rectangle of a UI node, placed in its parent's rectangle (the canvas at the top):
// anchors (fractions of the parent rect), pivot (fraction of its own rect), anchored position (pivot
// relative to the anchors' reference point) and size delta (size beyond the anchors' span).
// It writes the node's local x and y, so the node transform maps the rect into the canvas (for a
// screen canvas, world units are screen pixels). Setting the node's position directly moves it until
// the next layout of this rect.
class UIRect : public Component {
public:
    glm::vec2 AnchorMin() const { return anchorMin; }
    glm::vec2 AnchorMax() const { return anchorMax; }
    glm::vec2 Pivot() const { return pivot; }
    glm::vec2 AnchoredPosition() const { return anchoredPosition; }
    glm::vec2 SizeDelta() const { return sizeDelta; }
    // Each setter keeps the other values and lays this rect and the rects below it out again.
    void SetAnchorMin(const glm::vec2& value);
    void SetAnchorMax(const glm::vec2& value);
    void SetAnchors(const glm::vec2& min, const glm::vec2& max);
    void SetPivot(const glm::vec2& value);
    void SetAnchoredPosition(const glm::vec2& value);
    void SetSizeDelta(const glm::vec2& value);
    // Anchors and pivot at once (one layout pass), as templates set them up.
    void Set(const glm::vec2& anchorMinValue, const glm::vec2& anchorMaxValue, const glm::vec2& pivotValue,
             const glm::vec2& anchoredPositionValue, const glm::vec2& sizeDeltaValue);

    // The rect in its own space (origin at the pivot), canvas units.
    Rect LocalRect() const;
    glm::vec2 Size() const { return LocalRect().size; }
    // Bounds in the canvas, canvas units from its bottom-left corner (node scale and rotation applied).
    Rect CanvasRect() const;
    // Bounds in screen pixels; for rects on screen canvases.
    Rect ScreenRect() const;
    // Corners in world space: bottom left, top left, top right, bottom right.
    std::array<glm::vec2, 4> WorldCorners() const;
    // Whether a screen point falls inside the rect (as drawn: node scale and rotation count). Always
    // false on world-space canvases, which take no pointer input.
    bool ContainsScreenPoint(const glm::vec2& screenPoint) const;

    // The nearest enclosing canvas (null when none).
    Canvas* GetCanvas() const;
    // Writes this rect's node position from its values, then does the same below it. The setters and
    // canvases call it; call it yourself after moving the node under another parent.
    void Layout();

    void Awake() override { Layout(); }

    // Tells every rect that a canvas size changed, so their cached rects are worked out again.
    static void SizesChanged() { ++sizesVersion; }

private:
    // What places this rect: a root canvas on its own node, else its parent's rect or root canvas.
    struct Placers {
        const Canvas* ownCanvas = nullptr;
        const UIRect* parentRect = nullptr;
        const Canvas* parentCanvas = nullptr;
    };
    // Looked up again only when the tree changes (a move, an added or destroyed component).
    const Placers& FindPlacers() const;
    Rect ParentRect() const;
    Rect ComputeLocalRect() const;

    // Rect sizes change only through the setters and canvas sizes, the parent chain only with the tree.
    static inline std::uint64_t sizesVersion = 0;
    mutable Rect cachedRect;
    mutable std::uint64_t cachedSizesVersion = ~std::uint64_t{0};
    mutable std::uint64_t cachedHierarchyVersion = ~std::uint64_t{0};
    mutable Placers placers;
    mutable std::uint64_t placersVersion = ~std::uint64_t{0};

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
};

}  // namespace engine
