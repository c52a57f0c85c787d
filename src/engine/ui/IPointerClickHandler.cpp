/*
 * Destroying a click handler, pressed or not, calls ForgetHandler with its click interface
 * pointer.
 */
#include "engine/ui/IPointerClickHandler.h"

#include "engine/ui/PointerDispatcher.h"

namespace engine {

IPointerClickHandler::~IPointerClickHandler() {
    PointerDispatcher::ForgetHandler(this);
}

}  // namespace engine
