#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/events/Hook.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace engine {
class Sprite;
}
class DependencyContainer;
class HitPointObject;

// Shows pooled floating numbers and short texts in the world, turned towards the main camera.
class HitPointController : public engine::Component {
public:
    // Position, amount, text colour, icon (null: none), scale of the content.
    static inline engine::Hook<glm::vec3, int, engine::Color, const engine::Sprite*, float>
        PlayHitPointAction;
    // Position, text, text colour, icon (null: none), scale of the content.
    static inline engine::Hook<glm::vec3, std::string, engine::Color, const engine::Sprite*, float>
        PlayHitPointStringAction;

    DependencyContainer* dependencyContainerSO = nullptr;
    int poolSize = 15;
    engine::Template hitPointTemplate;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // "+N" for a positive amount, the bare number otherwise.
    void PlayHitPoint(glm::vec3 position, int count, engine::Color color, const engine::Sprite* icon,
                      float scale);
    void PlayHitPoint(glm::vec3 position, std::string text, engine::Color color, const engine::Sprite* icon,
                      float scale);
    // The first copy that is not shown; a new copy when all are.
    HitPointObject* GetFreeHitPoint();

    const std::vector<HitPointObject*>& HitPointObjects() const { return _hitPointObjects; }

    static std::string CountText(int count);

private:
    HitPointObject* CreateHitPoint();
    void Show(HitPointObject& hitPoint, glm::vec3 position, const std::string& text, engine::Color color,
              const engine::Sprite* icon, float scale);

    std::vector<HitPointObject*> _hitPointObjects;
};
