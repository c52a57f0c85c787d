/*
 * Shifts the level's navigation geometry by the node's position; the node's rotation and scale are
 * not applied.
 */
#include "locations/Level.h"

#include "engine/scene/Node.h"

engine::NavAreaGeometry Level::WorldNavigationGeometry() const {
    return NavigationGeometry.Moved(GetNode().Position());
}
