/*
 * Runs ForgetHandler after the derived destructor, so implementers need no unregistering of their
 * own.
 */
#include "engine/ui/IPointerDownHandler.h"

#include "engine/ui/PointerDispatcher.h"

namespace engine {

IPointerDownHandler::~IPointerDownHandler() {
    PointerDispatcher::ForgetHandler(this);
}

}  // namespace engine
