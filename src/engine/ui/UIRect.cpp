/*
 * Turns anchors, pivot, anchored position and size delta into a node's local x and y, and answers
 * questions about the resulting rectangle. Every setter but the anchored-position one goes through
 * Set, which invalidates cached sizes and then lays out this rect and the rects below it. Sizes
 * are pulled upwards: a rect asks its parent for its local rect, which may ask its own parent, and
 * each stores the result until the shared size version or the scene's hierarchy version moves on.
 */
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <limits>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// The root canvas on this very node (it places the node itself).
const Canvas* RootCanvasOn(const Node& node) {
    const Canvas* canvas = node.GetComponent<Canvas>();
    return canvas != nullptr && canvas->IsRootCanvas() ? canvas : nullptr;
}

// Walks to the top without stopping at the first hit, so the outermost canvas wins; the node
// itself counts too.
const Canvas* RootCanvasAbove(const Node& node) {
    const Canvas* root = nullptr;
    for (const Node* n = &node; n != nullptr; n = n->Parent()) {
        if (const Canvas* c = n->GetComponent<Canvas>()) root = c;
    }
    return root;
}

// Starts from an inverted box so that the first corner replaces both limits; four corners of a
// turned rect give its axis-aligned hull.
Rect Bounds(const std::array<glm::vec2, 4>& corners) {
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const glm::vec2& c : corners) {
        low = glm::min(low, c);
        high = glm::max(high, c);
    }
    return {low, high - low};
}

}  // namespace

void UIRect::SetAnchorMin(const glm::vec2& value) {
    Set(value, anchorMax, pivot, anchoredPosition, sizeDelta);
}
void UIRect::SetAnchorMax(const glm::vec2& value) {
    Set(anchorMin, value, pivot, anchoredPosition, sizeDelta);
}
void UIRect::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
    Set(min, max, pivot, anchoredPosition, sizeDelta);
}
void UIRect::SetPivot(const glm::vec2& value) {
    Set(anchorMin, anchorMax, value, anchoredPosition, sizeDelta);
}
void UIRect::SetSizeDelta(const glm::vec2& value) {
    Set(anchorMin, anchorMax, pivot, anchoredPosition, value);
}

// The reference point lies between the anchors at the pivot's fraction. With a parent min of
// (-540, -960) and size 1080 x 1920, anchors (0, 1) to (1, 1) and pivot (0.5, 1) give (0, 960),
// the middle of the top edge. Local z is kept.
void UIRect::SetAnchoredPosition(const glm::vec2& value) {
    anchoredPosition = value;
    // Moving a rect does not change the rects below it relative to it.
    if (FindPlacers().ownCanvas != nullptr) return;  // the canvas places its own node
    const Rect parent = ParentRect();
    const glm::vec2 reference = parent.min + parent.size * glm::mix(anchorMin, anchorMax, pivot);
    const glm::vec3 local = GetNode().LocalPosition();
    GetNode().SetLocalPosition({reference + anchoredPosition, local.z});
}

void UIRect::Set(const glm::vec2& anchorMinValue, const glm::vec2& anchorMaxValue,
                 const glm::vec2& pivotValue, const glm::vec2& anchoredPositionValue,
                 const glm::vec2& sizeDeltaValue) {
    // When only the position differs, the size caches stay valid and the rects below need no
    // layout; when nothing differs, nothing is written.
    if (anchorMinValue == anchorMin && anchorMaxValue == anchorMax && pivotValue == pivot &&
        sizeDeltaValue == sizeDelta) {
        if (anchoredPositionValue != anchoredPosition) SetAnchoredPosition(anchoredPositionValue);
        return;
    }
    anchorMin = anchorMinValue;
    anchorMax = anchorMaxValue;
    pivot = pivotValue;
    anchoredPosition = anchoredPositionValue;
    sizeDelta = sizeDeltaValue;
    // Must come before Layout: the children read this rect's size through LocalRect, which would
    // still return the cached old one.
    SizesChanged();
    Layout();
}

// The stored pointers are trusted only while the hierarchy version is unchanged, so whatever adds,
// removes or moves components or nodes has to advance it.
const UIRect::Placers& UIRect::FindPlacers() const {
    const std::uint64_t hierarchy = GetScene().HierarchyVersion();
    if (placersVersion == hierarchy) return placers;
    placers = {};
    placers.ownCanvas = RootCanvasOn(GetNode());
    if (const Node* parent = GetNode().Parent()) {
        placers.parentRect = parent->GetComponent<UIRect>();
        if (placers.parentRect == nullptr) placers.parentCanvas = RootCanvasOn(*parent);
    }
    placersVersion = hierarchy;
    return placers;
}

Rect UIRect::ParentRect() const {
    const Placers& found = FindPlacers();
    if (found.parentRect != nullptr) return found.parentRect->LocalRect();
    if (found.parentCanvas != nullptr) return found.parentCanvas->LocalRect();
    // With neither a rect nor a root canvas on the parent node, the parent area is empty: anchors
    // then have no effect and the size is just the size delta.
    return {};
}

Rect UIRect::LocalRect() const {
    const std::uint64_t hierarchy = GetScene().HierarchyVersion();
    if (cachedSizesVersion != sizesVersion || cachedHierarchyVersion != hierarchy) {
        cachedRect = ComputeLocalRect();
        cachedSizesVersion = sizesVersion;
        cachedHierarchyVersion = hierarchy;
    }
    return cachedRect;
}

// An anchor span of 0 to 1 in a parent 1080 wide with a size delta of -40 gives a width of 1040;
// pivot 0.5 then puts the left edge at -520.
Rect UIRect::ComputeLocalRect() const {
    if (const Canvas* canvas = FindPlacers().ownCanvas) return canvas->LocalRect();
    const Rect parent = ParentRect();
    const glm::vec2 size = parent.size * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot * size, size};
}

// Parents are placed before children. The descent ends at a child without a UIRect, so rects under
// such a node are not reached from here.
void UIRect::Layout() {
    Node& node = GetNode();
    SetAnchoredPosition(anchoredPosition);
    for (const auto& child : node.Children()) {
        if (UIRect* rect = child->GetComponent<UIRect>()) rect->Layout();
    }
}

std::array<glm::vec2, 4> UIRect::WorldCorners() const {
    const Rect r = LocalRect();
    const glm::vec2 lo = r.min;
    const glm::vec2 hi = r.Max();
    const Node& node = GetNode();
    const auto world = [&](float x, float y) { return glm::vec2(node.TransformPoint({x, y, 0.0f})); };
    return {world(lo.x, lo.y), world(lo.x, hi.y), world(hi.x, hi.y), world(hi.x, lo.y)};
}

Rect UIRect::ScreenRect() const {
    return Bounds(WorldCorners());
}

Rect UIRect::CanvasRect() const {
    const Canvas* canvas = RootCanvasAbove(GetNode());
    std::array<glm::vec2, 4> corners = WorldCorners();
    if (canvas == nullptr) return Bounds(corners);
    const Node& canvasNode = canvas->GetNode();
    const glm::vec2 half = canvas->Size() * 0.5f;
    // Canvas-local points are measured from the canvas node's origin; adding half the size moves
    // the origin from the centre to the bottom-left corner.
    for (glm::vec2& c : corners)
        c = glm::vec2(canvasNode.InverseTransformPoint({c, 0.0f})) + half;
    return Bounds(corners);
}

bool UIRect::ContainsScreenPoint(const glm::vec2& screenPoint) const {
    const Canvas* canvas = RootCanvasAbove(GetNode());
    if (canvas == nullptr || canvas->renderMode != Canvas::RenderMode::ScreenSpaceOverlay) return false;
    // Through the node's inverse transform, so scaled and turned rects are hit as drawn; a rect scaled to
    // zero has no inverse and is hit nowhere.
    const glm::vec3 local = GetNode().InverseTransformPoint({screenPoint, 0.0f});
    return LocalRect().Contains(glm::vec2(local));
}

// This can differ from the outermost canvas that CanvasRect and ContainsScreenPoint work with when
// canvases are nested.
Canvas* UIRect::GetCanvas() const {
    return Canvas::Enclosing(GetNode());
}

}  // namespace engine
