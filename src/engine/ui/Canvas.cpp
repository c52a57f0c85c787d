/*
 * Fits screen canvases to the screen and finds the graphic under a pointer. Refresh runs when a
 * canvas is enabled and on each update; on a root canvas it derives scale and size from the
 * settings, places a screen canvas's node and lays out the child rects. OnEnable and OnDisable
 * keep the shared `enabled` list, whose order breaks ties in Raycast. Raycast searches the node
 * tree of each eligible root canvas through RaycastTree.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIRect.h"

namespace engine {

// Room for every pooled world canvas (floating numbers, bars) from the start, so that showing one in
// play does not allocate.
std::vector<Canvas*> Canvas::enabled = [] {
    std::vector<Canvas*> room;
    room.reserve(128);
    return room;
}();

// Walks up only when the scene's hierarchy version differs from the one of the last answer, and
// stops at the first canvas found above.
bool Canvas::IsRootCanvas() const {
    const std::uint64_t version = GetScene().HierarchyVersion();
    if (rootCheckedAt == version) return rootCanvas;
    rootCanvas = true;
    for (const Node* n = GetNode().Parent(); n != nullptr && rootCanvas; n = n->Parent())
        rootCanvas = n->GetComponent<Canvas>() == nullptr;
    rootCheckedAt = version;
    return rootCanvas;
}

void Canvas::Refresh() {
    if (!IsRootCanvas()) return;
    // World-space canvases get a fixed (-1, -1), so a resized screen leaves their inputs equal and
    // costs no layout.
    const glm::vec2 screen = renderMode == RenderMode::ScreenSpaceOverlay ? Screen::Size() : glm::vec2(-1.0f);
    const Inputs inputs{screen, referenceResolution, matchWidthOrHeight, renderMode, scaleMode};
    if (inputs == refreshedFrom) return;
    refreshedFrom = inputs;
    Node& node = GetNode();
    float factor = 1.0f;
    glm::vec2 newSize = referenceResolution;
    if (renderMode == RenderMode::ScreenSpaceOverlay) {
        if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f &&
            scaleMode == ScaleMode::ShorterSide) {
            // A 1920 x 1080 screen with the 1080 x 1920 reference gives 1080 / 1080 = 1, so the
            // canvas becomes 1920 x 1080 units.
            factor = std::min(screen.x, screen.y) / std::min(referenceResolution.x, referenceResolution.y);
        } else if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f) {
            // Blend in log space, so that a screen twice as wide and half as high scales by 1 at 0.5.
            const float logWidth = std::log2(screen.x / referenceResolution.x);
            const float logHeight = std::log2(screen.y / referenceResolution.y);
            const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            factor = std::exp2(logWidth + (logHeight - logWidth) * match);
        }
        newSize = screen / factor;
    }
    // Changed settings can still give the same result, such as a new match value under
    // ShorterSide.
    if (screen == appliedScreen && factor == scaleFactor && newSize == size) return;
    appliedScreen = screen;
    scaleFactor = factor;
    size = newSize;
    UIRect::SizesChanged();
    if (renderMode == RenderMode::ScreenSpaceOverlay) {
        // The canvas rect is centred on its node, so half the screen puts its lower-left corner at
        // world (0, 0).
        node.SetPosition({screen * 0.5f, 0.0f});
        node.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        node.SetLocalScale({factor, factor, 1.0f});
    }
    for (const auto& child : node.Children()) {
        if (UIRect* rect = child->GetComponent<UIRect>()) rect->Layout();
    }
}

void Canvas::OnEnable() {
    if (std::find(enabled.begin(), enabled.end(), this) == enabled.end()) enabled.push_back(this);
    Refresh();
}

void Canvas::OnDisable() {
    enabled.erase(std::remove(enabled.begin(), enabled.end(), this), enabled.end());
}

Canvas* Canvas::Enclosing(const Node& node) {
    for (const Node* n = &node; n != nullptr; n = n->Parent()) {
        if (Canvas* canvas = n->GetComponent<Canvas>()) return canvas;
    }
    return nullptr;
}

// Later finds overwrite earlier ones, so the last match in draw order wins. An active node without
// a hit still has its children searched, even where they lie outside its rect.
Graphic* Canvas::RaycastTree(const Node& node, const glm::vec2& screenPoint) {
    if (!node.ActiveInHierarchy()) return nullptr;
    Graphic* found = nullptr;
    for (const auto& component : node.Components()) {
        if (!component->Is<Graphic>()) continue;
        auto* graphic = static_cast<Graphic*>(component.get());
        if (!graphic->raycastTarget || !graphic->IsActiveAndEnabled()) continue;
        const UIRect* rect = graphic->Rect();
        if (rect != nullptr && rect->ContainsScreenPoint(screenPoint)) found = graphic;
    }
    // Children draw over their parent, later siblings over earlier ones.
    for (const auto& child : node.Children()) {
        if (Graphic* hit = RaycastTree(*child, screenPoint)) found = hit;
    }
    return found;
}

Graphic* Canvas::Raycast(const glm::vec2& screenPoint, const Scene* scene) {
    Graphic* best = nullptr;
    int bestOrder = 0;
    for (Canvas* canvas : enabled) {
        // A nested canvas is skipped because its root's walk already covers its graphics, under
        // the root's sort order.
        if ((scene != nullptr && &canvas->GetScene() != scene) ||
            canvas->renderMode != RenderMode::ScreenSpaceOverlay || !canvas->IsActiveAndEnabled() ||
            !canvas->IsRootCanvas()) {
            continue;
        }
        Graphic* hit = RaycastTree(canvas->GetNode(), screenPoint);
        // Equal sort orders: the canvas enabled later is on top.
        if (hit != nullptr && (best == nullptr || canvas->sortOrder >= bestOrder)) {
            best = hit;
            bestOrder = canvas->sortOrder;
        }
    }
    return best;
}

}  // namespace engine
