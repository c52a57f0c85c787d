#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class LayoutElement;
class UIRect;

// Lines up the active child rects of its node in a column (Vertical, top to bottom) or a row
// (Horizontal, left to right), inside the padding, with `spacing` between them. A child's size along
// an axis comes from its LayoutElement (min, preferred, flexible) when the group controls that axis,
// otherwise it keeps its own. Leftover space goes to flexible children (all of them with force
// expand); the rest places the content by `childAlignment`. Children with ignoreLayout are skipped.
// It lays out after the frame's updates and tweens (LateUpdate) when something the layout reads has
// changed since it last laid out (its settings and rect, the children, their rects and layout
// elements), or at once with Rebuild.
class LayoutGroup : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    struct Padding {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    Axis axis = Axis::Vertical;
    Padding padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void Rebuild();

    void LateUpdate() override;

private:
    // Everything a layout reads, to tell whether laying out again would change anything.
    struct ChildInputs {
        const Node* node = nullptr;
        bool active = false;
        const UIRect* rect = nullptr;
        glm::vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, anchoredPosition{0.0f}, sizeDelta{0.0f};
        bool hasElement = false;
        bool ignoreLayout = false;
        float minWidth = 0.0f, minHeight = 0.0f, preferredWidth = 0.0f, preferredHeight = 0.0f;
        float flexibleWidth = 0.0f, flexibleHeight = 0.0f;
        bool operator==(const ChildInputs&) const = default;
    };
    struct Inputs {
        Axis axis = Axis::Vertical;
        float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f, spacing = 0.0f;
        TextAnchor childAlignment = TextAnchor::UpperLeft;
        bool controlWidth = false, controlHeight = false, expandWidth = false, expandHeight = false;
        glm::vec2 areaMin{0.0f}, areaSize{-1.0f};
        bool operator==(const Inputs&) const = default;
    };
    // Reads the current inputs into the given storage (kept, so a steady frame allocates nothing).
    void Capture(Inputs& own, std::vector<ChildInputs>& children) const;
    // The rects and layout elements of the node and its children, looked up again only when the
    // tree or the components in it changed (a frame then reads the values without searching).
    void LookUpComponents() const;
    void Layout();

    struct Sizes {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    Sizes ChildSizes(const UIRect& child, int axisIndex) const;
    bool Controls(int axisIndex) const;
    bool ForceExpands(int axisIndex) const;

    Inputs laidOutFrom;
    std::vector<ChildInputs> childrenLaidOutFrom;
    Inputs current;
    std::vector<ChildInputs> currentChildren;
    bool laidOut = false;

    struct ChildComponents {
        const Node* node = nullptr;
        const UIRect* rect = nullptr;
        const LayoutElement* element = nullptr;  // enabled or not
    };
    mutable const UIRect* ownRect = nullptr;
    mutable std::vector<ChildComponents> childComponents;
    mutable std::uint64_t lookedUpAt = ~std::uint64_t{0};  // the scene's hierarchy version
};

}  // namespace engine
