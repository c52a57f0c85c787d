/*
 * Hands its own interface pointer to ForgetHandler on destruction, so no drag goes to a dead
 * object.
 */
#include "engine/ui/IDragHandler.h"

#include "engine/ui/PointerDispatcher.h"

namespace engine {

IDragHandler::~IDragHandler() {
    PointerDispatcher::ForgetHandler(this);
}

}  // namespace engine
