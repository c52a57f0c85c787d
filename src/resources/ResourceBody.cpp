/*
 * Parks a body under its first parent between uses; Awake must save that parent before Reserve
 * restores it.
 */
#include "resources/ResourceBody.h"

#include "engine/scene/Node.h"

void ResourceBody::Awake() {
    saveParent = GetNode().Parent();
}

void ResourceBody::Config() {
    isBusy = true;
    GetNode().SetActive(true);
}

void ResourceBody::Reserve() {
    isBusy = false;
    engine::Node& node = GetNode();
    node.SetActive(false);
    node.SetParent(saveParent, false);
}
