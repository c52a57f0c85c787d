/*
 * Switches a pooled node on and off together with its busy flag.
 */
#include "hub/EmptyObject.h"

#include "engine/scene/Node.h"

void EmptyObject::SetBusy(bool busy) {
    IsBusy = busy;
    Object->SetActive(busy);
}
