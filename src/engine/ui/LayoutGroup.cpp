#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {

// Fractions of the free space before the content: x from the left, y from the top.
glm::vec2 AlignmentFraction(TextAnchor anchor) {
    // Relies on TextAnchor counting in rows of three: index 5 gives 5 % 3 = 2 and 5 / 3 = 1, so
    // (1.0, 0.5).
    const int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

// A disabled element counts as none, so its ignoreLayout and its sizes drop out together.
const LayoutElement* ElementOf(const UIRect& rect) {
    const LayoutElement* element = rect.GetNode().GetComponent<LayoutElement>();
    return element != nullptr && element->Enabled() ? element : nullptr;
}

// The child's rect when it takes part in the layout.
UIRect* Member(const Node& child) {
    if (!child.ActiveSelf()) return nullptr;
    UIRect* rect = child.GetComponent<UIRect>();
    if (rect == nullptr) return nullptr;
    const LayoutElement* element = ElementOf(*rect);
    return element == nullptr || !element->ignoreLayout ? rect : nullptr;
}

}  // namespace

bool LayoutGroup::Controls(int axisIndex) const {
    return axisIndex == 0 ? childControlWidth : childControlHeight;
}

bool LayoutGroup::ForceExpands(int axisIndex) const {
    return axisIndex == 0 ? childForceExpandWidth : childForceExpandHeight;
}

LayoutGroup::Sizes LayoutGroup::ChildSizes(const UIRect& child, int axisIndex) const {
    const float current = child.Size()[axisIndex];
    // Minimum and preferred both equal the current size and nothing flexes, so Layout neither
    // shrinks nor stretches this axis, even with force expand.
    if (!Controls(axisIndex)) return {current, current, 0.0f};
    const LayoutElement* element = ElementOf(child);
    Sizes sizes;
    if (element != nullptr) {
        const float min = axisIndex == 0 ? element->minWidth : element->minHeight;
        const float preferred = axisIndex == 0 ? element->preferredWidth : element->preferredHeight;
        const float flexible = axisIndex == 0 ? element->flexibleWidth : element->flexibleHeight;
        sizes.min = std::max(0.0f, min);
        sizes.preferred = preferred >= 0.0f ? preferred : sizes.min;
        sizes.flexible = std::max(0.0f, flexible);
    }
    // Keeps preferred from falling under the minimum (100 and 60 give 100), so the shrink range in
    // Layout is not negative.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    if (ForceExpands(axisIndex)) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void LayoutGroup::LookUpComponents() const {
    const Node& node = GetNode();
    const auto& children = node.Children();
    bool same = lookedUpAt == GetScene().HierarchyVersion() && childComponents.size() == children.size();
    for (std::size_t i = 0; same && i < children.size(); ++i)
        same = childComponents[i].node == children[i].get();
    if (same) return;
    lookedUpAt = GetScene().HierarchyVersion();
    ownRect = node.GetComponent<UIRect>();
    childComponents.clear();
    for (const auto& child : children) {
        const UIRect* rect = child->GetComponent<UIRect>();
        childComponents.push_back(
            {child.get(), rect, rect != nullptr ? child->GetComponent<LayoutElement>() : nullptr});
    }
}

void LayoutGroup::Capture(Inputs& own, std::vector<ChildInputs>& children) const {
    LookUpComponents();
    own = {axis, padding.left, padding.right, padding.top, padding.bottom, spacing, childAlignment,
           childControlWidth, childControlHeight, childForceExpandWidth, childForceExpandHeight};
    if (ownRect != nullptr) {
        const Rect area = ownRect->LocalRect();
        own.areaMin = area.min;
        own.areaSize = area.size;
    }
    children.clear();
    for (const ChildComponents& found : childComponents) {
        ChildInputs in;
        in.node = found.node;
        in.active = found.node->ActiveSelf();
        if (const UIRect* rect = found.rect) {
            in.rect = rect;
            in.anchorMin = rect->AnchorMin();
            in.anchorMax = rect->AnchorMax();
            in.pivot = rect->Pivot();
            in.anchoredPosition = rect->AnchoredPosition();
            in.sizeDelta = rect->SizeDelta();
            if (const LayoutElement* element = found.element; element != nullptr && element->Enabled()) {
                in.hasElement = true;
                in.ignoreLayout = element->ignoreLayout;
                in.minWidth = element->minWidth;
                in.minHeight = element->minHeight;
                in.preferredWidth = element->preferredWidth;
                in.preferredHeight = element->preferredHeight;
                in.flexibleWidth = element->flexibleWidth;
                in.flexibleHeight = element->flexibleHeight;
            }
        }
        children.push_back(in);
    }
}

// The children's positions and sizes are compared as well, so a member moved by other code is put
// back in place here.
void LayoutGroup::LateUpdate() {
    Capture(current, currentChildren);
    if (laidOut && current == laidOutFrom && currentChildren == childrenLaidOutFrom) return;
    Rebuild();
}

void LayoutGroup::Rebuild() {
    Layout();
    // What the children look like after this layout is what the next frame compares against.
    Capture(laidOutFrom, childrenLaidOutFrom);
    laidOut = true;
}

void LayoutGroup::Layout() {
    const UIRect* own = GetNode().GetComponent<UIRect>();
    if (own == nullptr) return;
    const int main = axis == Axis::Horizontal ? 0 : 1;
    const int cross = 1 - main;
    const Rect area = own->LocalRect();
    const glm::vec2 inner(std::max(0.0f, area.size.x - padding.left - padding.right),
                          std::max(0.0f, area.size.y - padding.top - padding.bottom));

    // First pass: what the children need along the line.
    int count = 0;
    Sizes total;
    for (const auto& child : GetNode().Children()) {
        const UIRect* rect = Member(*child);
        if (rect == nullptr) continue;
        const Sizes sizes = ChildSizes(*rect, main);
        total.min += sizes.min;
        total.preferred += sizes.preferred;
        total.flexible += sizes.flexible;
        ++count;
    }
    if (count == 0) return;
    const float gaps = spacing * static_cast<float>(count - 1);
    const float available = inner[main] - gaps;
    // Between the minimum and the preferred sizes, shrink everyone alike; beyond the preferred sizes,
    // the flexible children share the rest.
    float shrink = 1.0f;
    float extraPerFlexible = 0.0f;
    if (available < total.preferred) {
        const float range = total.preferred - total.min;
        // Minimums 50 and 100 with preferred 200 and 150 total 150 and 350. With 250 available,
        // shrink is (250 - 150) / 200 = 0.5 and both children get 125. Below the total minimum it
        // stays 0 and the children overflow; an empty range would divide by zero.
        shrink = range > 0.0f ? std::clamp((available - total.min) / range, 0.0f, 1.0f) : 0.0f;
    } else if (total.flexible > 0.0f) {
        // With 500 available, 350 preferred and flexible shares 1 and 2, each share is 50, so the
        // children grow by 50 and 100.
        extraPerFlexible = (available - total.preferred) / total.flexible;
    }
    float used = gaps;
    for (const auto& child : GetNode().Children()) {
        const UIRect* rect = Member(*child);
        if (rect == nullptr) continue;
        const Sizes sizes = ChildSizes(*rect, main);
        // Must stay the same formula as `size[main]` in the second pass, or the alignment offset
        // no longer fits the line.
        used += sizes.min + (sizes.preferred - sizes.min) * shrink + sizes.flexible * extraPerFlexible;
    }

    // Second pass: place them, from the top-left corner of the padded area.
    const glm::vec2 alignment = AlignmentFraction(childAlignment);
    const glm::vec2 topLeft(area.min.x + padding.left, area.Max().y - padding.top);
    // Space is left over only when no flexible child took it. An overflowing line starts at the
    // padded corner whatever the alignment and runs out at the far end.
    float cursor = std::max(0.0f, inner[main] - used) * alignment[main];
    for (const auto& child : GetNode().Children()) {
        UIRect* member = Member(*child);
        if (member == nullptr) continue;
        UIRect& rect = *member;
        const Sizes along = ChildSizes(rect, main);
        const Sizes across = ChildSizes(rect, cross);
        glm::vec2 size;
        size[main] = along.min + (along.preferred - along.min) * shrink + along.flexible * extraPerFlexible;
        if (Controls(cross)) {
            // A flexible child fills the padded area; others take their preferred size up to that
            // area. The minimum wins over both: area 100, preferred 160 and minimum 120 give 120.
            size[cross] = across.flexible > 0.0f
                              ? std::max(inner[cross], across.min)
                              : std::max(across.min, std::min(inner[cross], across.preferred));
        } else {
            size[cross] = across.preferred;
        }
        glm::vec2 offset;  // of the child's top-left corner, right and down from the padded corner
        offset[main] = cursor;
        // Not clamped, so an oversized child spills by its alignment: area 100, size 140 and
        // fraction 0.5 give -20, which is 20 over on both sides.
        offset[cross] = (inner[cross] - size[cross]) * alignment[cross];
        cursor += size[main] + spacing;

        // Anchored at the parent's top-left corner, so the anchored position is the pivot's offset from it.
        const glm::vec2 pivot = rect.Pivot();
        const glm::vec2 corner(topLeft.x + offset.x, topLeft.y - offset.y);
        // Y points up and the pivot is measured from the bottom: corner (10, 90), size (40, 20)
        // and pivot (0.5, 0.5) give (30, 80).
        const glm::vec2 pivotPoint(corner.x + pivot.x * size.x, corner.y - (1.0f - pivot.y) * size.y);
        // The anchor is the corner of the whole rect, without padding, so the padding ends up in
        // the anchored position.
        const glm::vec2 anchor(area.min.x, area.Max().y);
        // With point anchors the size delta is the size (an uncontrolled axis keeps its current size).
        rect.Set({0.0f, 1.0f}, {0.0f, 1.0f}, pivot, pivotPoint - anchor, size);
    }
}

}  // namespace engine
