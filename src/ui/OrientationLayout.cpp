/*
 * Checks the screen's shape every frame but moves the rects only when it turns from portrait to
 * landscape or back. Between turns, changes made to the rects elsewhere are left alone.
 */
#include "ui/OrientationLayout.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Node.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIRect.h"

void OrientationLayout::OnEnable() {
    // Forces one Apply on enabling, even when the orientation is the one stored before.
    applied = false;
    Update();
}

void OrientationLayout::Update() {
    // A square screen counts as portrait.
    const bool wide = engine::Screen::Width() > engine::Screen::Height();
    if (applied && wide == landscape) return;
    landscape = wide;
    applied = true;
    Apply();
}

void OrientationLayout::Apply() {
    for (const Entry& entry : entries) {
        if (entry.rect == nullptr) continue;
        const Place& place = landscape ? entry.landscape : entry.portrait;
        entry.rect->SetAnchors(place.anchor, place.anchor);
        entry.rect->SetAnchoredPosition(place.position);
        entry.rect->SetSizeDelta(place.size);
        entry.rect->GetNode().SetLocalRotation(
            glm::angleAxis(glm::radians(place.turnDegrees), glm::vec3(0.0f, 0.0f, 1.0f)));
    }
}
