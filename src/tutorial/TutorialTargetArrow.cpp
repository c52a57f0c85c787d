/*
 * Moves a marker node to given positions and switches its body on or off, touching the active flag
 * only when it differs. Awake detaches the node so that a moving parent can't carry the marker
 * along.
 */
#include "tutorial/TutorialTargetArrow.h"

#include "engine/scene/Node.h"

void TutorialTargetArrow::Awake() {
    GetNode().SetParent(nullptr, true);
    Hide();
}

void TutorialTargetArrow::Set(const glm::vec3& position) {
    if (bodyContainer != nullptr && !bodyContainer->ActiveSelf()) bodyContainer->SetActive(true);
    GetNode().SetPosition(position);
}

void TutorialTargetArrow::Hide() {
    if (bodyContainer != nullptr && bodyContainer->ActiveSelf()) bodyContainer->SetActive(false);
}

bool TutorialTargetArrow::IsShown() const {
    return bodyContainer != nullptr && bodyContainer->ActiveInHierarchy();
}
