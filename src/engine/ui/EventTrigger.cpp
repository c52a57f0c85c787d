/*
 * Empties the down and up hooks together, so neither keeps listeners the other lost.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::Clear() {
    PointerDownAction.Clear();
    PointerUpAction.Clear();
}

}  // namespace engine
