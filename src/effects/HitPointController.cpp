#include "effects/HitPointController.h"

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
    _hitPointObjects.reserve(static_cast<std::size_t>(std::max(poolSize, 0)) + 8);
    for (int i = 0; i < poolSize; ++i)
        CreateHitPoint();
}

void HitPointController::OnEnable() {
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
    hitPoint->GetNode().SetActive(false);
    _hitPointObjects.push_back(hitPoint);
    return hitPoint;
}

HitPointObject* HitPointController::GetFreeHitPoint() {
    for (HitPointObject* hitPoint : _hitPointObjects) {
        if (!hitPoint->IsBusy()) return hitPoint;
    }
    return CreateHitPoint();
}

std::string HitPointController::CountText(int count) {
    return count > 0 ? "+" + ShortNumber::Format(count) : ShortNumber::Format(count);
}

void HitPointController::PlayHitPoint(glm::vec3 position, int count, engine::Color color,
                                      const engine::Sprite* icon, float scale) {
    if (HitPointObject* hitPoint = GetFreeHitPoint())
        Show(*hitPoint, position, CountText(count), color, icon, scale);
}

void HitPointController::PlayHitPoint(glm::vec3 position, std::string text, engine::Color color,
                                      const engine::Sprite* icon, float scale) {
    if (HitPointObject* hitPoint = GetFreeHitPoint()) Show(*hitPoint, position, text, color, icon, scale);
}

void HitPointController::Show(HitPointObject& hitPoint, glm::vec3 position, const std::string& text,
                              engine::Color color, const engine::Sprite* icon, float scale) {
    if (hitPoint.textMesh != nullptr) hitPoint.textMesh->color = color;
    engine::Node& node = hitPoint.GetNode();
    node.SetPosition(position);
    if (hitPoint.ContentContainer != nullptr)
        hitPoint.ContentContainer->GetNode().SetLocalScale(glm::vec3(scale));
    const CineCameraController* rig =
        dependencyContainerSO != nullptr ? dependencyContainerSO->CameraController : nullptr;
    const engine::Camera* camera = rig != nullptr ? rig->CurrencyCamera() : nullptr;
    if (camera != nullptr) node.LookAt(camera->GetNode().Position());
    node.SetActive(true);
    hitPoint.Play(text, icon);
}
