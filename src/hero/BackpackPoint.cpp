/*
 * Hangs a body on this slot's node with zero local offset and no rotation; RemoveBody calls the
 * body's Reserve and empties the slot.
 */
#include "hero/BackpackPoint.h"

#include "engine/scene/Node.h"
#include "resources/ResourceBody.h"

void BackpackPoint::SetBody(ResourceBody& body) {
    parentBody = &body;
    body.Config();
    engine::Node& bodyNode = body.GetNode();
    bodyNode.SetParent(&GetNode(), false);
    bodyNode.SetLocalPosition(glm::vec3(0.0f));
    bodyNode.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void BackpackPoint::RemoveBody() {
    if (parentBody != nullptr) parentBody->Reserve();
    parentBody = nullptr;
}
