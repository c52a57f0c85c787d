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

// Shows pooled floating numbers and short texts in the world, turned towards the main camera. A
// quick series at one spot stays readable: a count joins a young count of the same kind there ("+5"
// then "+5" shows "+10"), a repeated text starts over instead of doubling, and anything else steps
// above what is still rising there, a line at a time.
class HitPointController : public engine::Component {
public:
    // Two floating numbers are at one spot when, as the camera shows them, they lie less than this
    // apart across the view and less than a line of text up or down it (world units at scale 1).
    static constexpr float kSpotWidth = 2.4f;
    static constexpr float kLineHeight = 0.9f;
    // Shown for less than this, a number is still in the way of a new one there: it rises less than
    // its own height over its life and begins to fade only in the last 30 % of it.
    static constexpr float kYoungSeconds = 1.65f;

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
    // A young one at the same spot that the new count joins, or the new text repeats (null: none).
    HitPointObject* Joining(glm::vec3 position, const int* count, const std::string* text,
                            engine::Color color, const engine::Sprite* icon) const;
    // The lowest line at the spot that no young one there holds: 0 on the spot, 1 a line above, ...
    int FreeSlot(glm::vec3 position) const;
    bool Young(const HitPointObject& hitPoint) const;
    bool SameSpot(glm::vec3 a, glm::vec3 b) const;
    // The view's right and up axes (the world's without a camera).
    glm::vec3 ViewAxis(int axis) const;
    void Show(HitPointObject& hitPoint, glm::vec3 spot, int slot, const std::string& text,
              engine::Color color, const engine::Sprite* icon, float scale);

    std::vector<HitPointObject*> _hitPointObjects;
};
