/*
 * Looks the rect up on each call, so a UIRect added or removed later is noticed.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/Node.h"
#include "engine/ui/UIRect.h"

namespace engine {

UIRect* Graphic::Rect() const {
    return GetNode().GetComponent<UIRect>();
}

}  // namespace engine
