/*
 * Passes the up interface's pointer to ForgetHandler; a class with several handler bases makes one
 * call per base.
 */
#include "engine/ui/IPointerUpHandler.h"

#include "engine/ui/PointerDispatcher.h"

namespace engine {

IPointerUpHandler::~IPointerUpHandler() {
    PointerDispatcher::ForgetHandler(this);
}

}  // namespace engine
