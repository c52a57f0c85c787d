/*
 * Draws occupancy as a row of pooled slots that turns towards the camera. Each Set parks the whole
 * pool, takes one slot per unit of the maximum and colours the first ones, growing the pool when
 * it runs short. Prepare has to find a camera before LateUpdate turns anything.
 */
#include "hub/CapacityBar.h"

#include "camera/CineCameraController.h"
#include "core/DependencyContainer.h"
#include "engine/log/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIRect.h"
#include "hub/CapacityBarPlace.h"
#include "hub/WorldBarFacing.h"

void CapacityBar::Awake() {
    for (int i = 0; i < kInitialPlaces; ++i)
        CreateNewCapacityBarPlace();
}

void CapacityBar::Prepare() {
    const CineCameraController* rig =
        dependencyContainerSO != nullptr ? dependencyContainerSO->CameraController : nullptr;
    if (rig == nullptr || rig->CurrencyCamera() == nullptr) {
        engine::Log::Error("CapacityBar found no camera to face");
        return;
    }
    cameraTransform = &rig->CurrencyCamera()->GetNode();
}

// With 4 slots pooled, Set(2, 6) reuses the four, creates two more, fills the first two and
// empties the other four. A value above the maximum just fills every slot taken.
void CapacityBar::Set(int value, int maxValue) {
    for (CapacityBarPlace* place : capacityBarPlacesPool)
        place->Reserve();
    for (int i = 0; i < maxValue; ++i) {
        CapacityBarPlace* place = GetFreeCapacityPlace();
        if (place == nullptr) break;
        // Marks the slot busy before the next search, which would otherwise return the same one.
        // The pool is searched from the front, so slots come out in creation order.
        place->Release();
        if (i < value) {
            place->SetFill();
        } else {
            place->SetEmpty();
        }
    }
    // The row only changes here, so it is laid out here rather than every frame.
    if (contentContainer != nullptr) {
        if (auto* row = contentContainer->GetNode().GetComponent<engine::LayoutGroup>()) row->Rebuild();
    }
}

CapacityBarPlace* CapacityBar::GetFreeCapacityPlace() {
    for (CapacityBarPlace* place : capacityBarPlacesPool) {
        if (!place->IsBusy) return place;
    }
    return CreateNewCapacityBarPlace();
}

CapacityBarPlace* CapacityBar::CreateNewCapacityBarPlace() {
    if (contentContainer == nullptr || !capacityBarPlaceTemplate) {
        engine::Log::Error("CapacityBar has no slot template or row to put slots in");
        return nullptr;
    }
    engine::Node& node =
        GetScene().Instantiate(capacityBarPlaceTemplate, &contentContainer->GetNode(), "capacity-place");
    CapacityBarPlace* place = node.GetComponent<CapacityBarPlace>();
    if (place == nullptr) {
        engine::Log::Error("CapacityBar slot template has no CapacityBarPlace");
        GetScene().Destroy(node);
        return nullptr;
    }
    capacityBarPlacesPool.push_back(place);
    // A new slot starts parked like the rest; the Release in Set is what shows it.
    place->Reserve();
    return place;
}

void CapacityBar::LateUpdate() {
    if (cameraTransform == nullptr) return;
    facing.Face(GetNode(), cameraTransform->Position(), true);
}
