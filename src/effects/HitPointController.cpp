/*
 * Shows floating numbers and texts from a pool that grows on demand, listening to the two play
 * hooks while enabled. Each PlayHitPoint first asks Joining for a recent copy at the same spot
 * that it can merge with; otherwise it takes the lowest free line there and a free copy. Both
 * paths end in Show, which places and starts the copy and records spot, line, time and look in its
 * `shown` data. Later calls decide from that record, so it must be kept in step with what is on
 * screen.
 */
#include "effects/HitPointController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <glm/geometric.hpp>

#include "ui/ShortNumber.h"
#include "camera/CineCameraController.h"
#include "core/DependencyContainer.h"
#include "effects/HitPointObject.h"
#include "engine/log/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

void HitPointController::Awake() {
    // The clamp matters because a negative size cast to size_t would become a huge reservation.
    // The extra 8 let the pool grow a little before the list reallocates.
    _hitPointObjects.reserve(static_cast<std::size_t>(std::max(poolSize, 0)) + 8);
    for (int i = 0; i < poolSize; ++i)
        CreateHitPoint();
}

void HitPointController::OnEnable() {
    // Both hooks name the same method; the parameter types of each hook select the count or the
    // text overload.
    PlayHitPointAction.Add(this, &HitPointController::PlayHitPoint);
    PlayHitPointStringAction.Add(this, &HitPointController::PlayHitPoint);
}

void HitPointController::OnDisable() {
    PlayHitPointAction.Remove(this, &HitPointController::PlayHitPoint);
    PlayHitPointStringAction.Remove(this, &HitPointController::PlayHitPoint);
}

HitPointObject* HitPointController::CreateHitPoint() {
    if (!hitPointTemplate) {
        engine::Log::Warning("HitPointController: no floating-number template");
        return nullptr;
    }
    engine::Node& copy = GetScene().Instantiate(hitPointTemplate, &GetNode(), "HitPoint");
    auto* hitPoint = copy.GetComponentInChildren<HitPointObject>();
    if (hitPoint == nullptr) {
        engine::Log::Warning("HitPointController: the floating-number template has no HitPointObject");
        GetScene().Destroy(copy);
        return nullptr;
    }
    hitPoint->SetBusy(false);
    // Idle copies are inactive and not busy, the state in which GetFreeHitPoint can hand them out.
    hitPoint->GetNode().SetActive(false);
    _hitPointObjects.push_back(hitPoint);
    return hitPoint;
}

HitPointObject* HitPointController::GetFreeHitPoint() {
    for (HitPointObject* hitPoint : _hitPointObjects) {
        if (!hitPoint->IsBusy()) return hitPoint;
    }
    // With every copy busy the pool grows by one. The result is null when the template is missing
    // or unusable, so callers check it.
    return CreateHitPoint();
}

std::string HitPointController::CountText(int count) {
    // Zero gets no plus sign.
    return count > 0 ? "+" + ShortNumber::Format(count) : ShortNumber::Format(count);
}

glm::vec3 HitPointController::ViewAxis(int axis) const {
    const CineCameraController* rig =
        dependencyContainerSO != nullptr ? dependencyContainerSO->CameraController : nullptr;
    const engine::Camera* camera = rig != nullptr ? rig->CurrencyCamera() : nullptr;
    // Without a camera the world's X and Y axes stand in, so spots can still be compared and lines
    // stacked.
    if (camera == nullptr) return axis == 0 ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    return axis == 0 ? camera->GetNode().Right() : camera->GetNode().Up();
}

bool HitPointController::SameSpot(glm::vec3 a, glm::vec3 b) const {
    const glm::vec3 apart = a - b;
    // Distance is measured only along the view's right and up axes. Two points far apart in depth
    // but overlapping on screen therefore count as one spot.
    return std::abs(glm::dot(apart, ViewAxis(0))) < kSpotWidth &&
           std::abs(glm::dot(apart, ViewAxis(1))) < kLineHeight;
}

bool HitPointController::Young(const HitPointObject& hitPoint) const {
    // Show renews `since`, so a number that keeps being joined stays young and goes on collecting.
    return hitPoint.IsBusy() && GetScene().Time().Time() - hitPoint.shown.since < kYoungSeconds;
}

HitPointObject* HitPointController::Joining(glm::vec3 position, const int* count, const std::string* text,
                                            engine::Color color, const engine::Sprite* icon) const {
    for (HitPointObject* hitPoint : _hitPointObjects) {
        const HitPointObject::Shown& shown = hitPoint->shown;
        if (!Young(*hitPoint) || !SameSpot(shown.spot, position)) continue;
        // `counted` separates numbers from texts, so a text reading "+5" never joins a count of 5.
        // For counts, +3 joins a young +5 to make +8, while -3 gets a line of its own; zero groups
        // with the losses.
        if (shown.color != color || shown.icon != icon || shown.counted != (count != nullptr)) continue;
        // Gains join gains and losses join losses; a text joins only the same text.
        if (count != nullptr && (shown.count > 0) == (*count > 0)) return hitPoint;
        if (text != nullptr && hitPoint->textMesh != nullptr && hitPoint->textMesh->text == *text)
            return hitPoint;
    }
    return nullptr;
}

int HitPointController::FreeSlot(glm::vec3 position) const {
    // Each taken line is held by a copy, so there is a free one within the pool's size.
    for (int slot = 0;; ++slot) {
        bool taken = false;
        for (const HitPointObject* hitPoint : _hitPointObjects) {
            taken = taken || (Young(*hitPoint) && hitPoint->shown.slot == slot &&
                              SameSpot(hitPoint->shown.spot, position));
        }
        if (!taken) return slot;
    }
}

void HitPointController::PlayHitPoint(glm::vec3 position, int count, engine::Color color,
                                      const engine::Sprite* icon, float scale) {
    if (HitPointObject* joined = Joining(position, &count, nullptr, color, icon)) {
        // Summed in 64 bits and held at the int's range: a damaged save can stack huge counts.
        const int total = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{joined->shown.count} + count,
                                                                    std::numeric_limits<int>::min(),
                                                                    std::numeric_limits<int>::max()));
        // The merged number keeps its line, so it does not jump among its neighbours, but moves to
        // the newest position and starts again.
        Show(*joined, position, joined->shown.slot, CountText(total), color, icon, scale);
        joined->shown.count = total;
        return;
    }
    const int slot = FreeSlot(position);
    if (HitPointObject* hitPoint = GetFreeHitPoint()) {
        Show(*hitPoint, position, slot, CountText(count), color, icon, scale);
        // Show leaves these two fields alone, and a reused copy may last have shown a text, so
        // both are set here.
        hitPoint->shown.counted = true;
        hitPoint->shown.count = count;
    }
}

void HitPointController::PlayHitPoint(glm::vec3 position, std::string text, engine::Color color,
                                      const engine::Sprite* icon, float scale) {
    if (HitPointObject* repeated = Joining(position, nullptr, &text, color, icon)) {
        Show(*repeated, position, repeated->shown.slot, text, color, icon, scale);
        return;
    }
    const int slot = FreeSlot(position);
    if (HitPointObject* hitPoint = GetFreeHitPoint()) {
        Show(*hitPoint, position, slot, text, color, icon, scale);
        // Clears what an earlier count left in the copy, which would otherwise let a number join
        // this text.
        hitPoint->shown.counted = false;
        hitPoint->shown.count = 0;
    }
}

void HitPointController::Show(HitPointObject& hitPoint, glm::vec3 spot, int slot, const std::string& text,
                              engine::Color color, const engine::Sprite* icon, float scale) {
    if (hitPoint.textMesh != nullptr) hitPoint.textMesh->color = color;
    engine::Node& node = hitPoint.GetNode();
    const CineCameraController* rig =
        dependencyContainerSO != nullptr ? dependencyContainerSO->CameraController : nullptr;
    const engine::Camera* camera = rig != nullptr ? rig->CurrencyCamera() : nullptr;
    // Up the view, so that the numbers at one spot stand one above the other on the screen.
    node.SetPosition(spot + ViewAxis(1) * (kLineHeight * scale * static_cast<float>(slot)));
    if (hitPoint.ContentContainer != nullptr)
        hitPoint.ContentContainer->GetNode().SetLocalScale(glm::vec3(scale));
    // Comes after the move, since the direction to the camera depends on where the copy stands.
    if (camera != nullptr) node.LookAt(camera->GetNode().Position());
    // Stores the requested spot, not the raised position; otherwise numbers on higher lines would
    // no longer match their own spot.
    hitPoint.shown.spot = spot;
    hitPoint.shown.slot = slot;
    hitPoint.shown.since = GetScene().Time().Time();
    hitPoint.shown.color = color;
    hitPoint.shown.icon = icon;
    node.SetActive(true);
    hitPoint.Play(text, icon);
}
