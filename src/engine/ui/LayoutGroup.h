#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class UIRect;

// Lines up the active child rects of its node in a column (Vertical, top to bottom) or a row
// (Horizontal, left to right), inside the padding, with `spacing` between them. A child's size along
// an axis comes from its LayoutElement (min, preferred, flexible) when the group controls that axis,
// otherwise it keeps its own. Leftover space goes to flexible children (all of them with force
// expand); the rest places the content by `childAlignment`. Children with ignoreLayout are skipped.
// It lays out after the frame's updates and tweens (LateUpdate), or at once with Rebuild.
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
    // Off for a group whose owner calls Rebuild whenever it changes the children.
    bool rebuildEachFrame = true;

    void LateUpdate() override {
        if (rebuildEachFrame) Rebuild();
    }

private:
    struct Sizes {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    Sizes ChildSizes(const UIRect& child, int axisIndex) const;
    bool Controls(int axisIndex) const;
    bool ForceExpands(int axisIndex) const;
};

}  // namespace engine
