#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class UIRect;

// Something the UI draws in its node's rect: an image or a text. It can stop pointers.
class Graphic : public Component {
public:
    Color color = Color::White();
    // Pointers stop at this graphic (see Canvas::Raycast).
    bool raycastTarget = true;

    // The rect on the same node (null when missing: then it draws nothing and stops no pointer).
    UIRect* Rect() const;
};

}  // namespace engine
