#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Sprite;
class Text;
class UIRect;
}  // namespace engine

// One pooled floating number: shown for a fixed time of game time, then parked inactive.
class HitPointObject : public engine::Component {
public:
    static constexpr float kLifeSeconds = 2.4f;

    // What the copy shows now, for the controller to merge or spread the next one at the same spot.
    struct Shown {
        glm::vec3 spot{0.0f};  // where it was asked for, before any spreading
        int slot = 0;          // the sideways step it was spread to (0: on the spot)
        double since = 0.0;    // game time of the (last) show
        bool counted = false;  // a count rather than a text
        int count = 0;
        engine::Color color;
        const engine::Sprite* icon = nullptr;
    };

    engine::Text* textMesh = nullptr;
    engine::Image* iconHit = nullptr;
    engine::UIRect* ContentContainer = nullptr;

    void Awake() override;
    void OnDisable() override;
    // Hidden while it floats over a head-up display control.
    void LateUpdate() override;

    // Shows the text with the icon (hidden when null) and parks the copy after its life time; played
    // again while shown, it starts its motion and its life time over.
    void Play(const std::string& text, const engine::Sprite* icon);
    bool IsBusy() const { return isBusy; }
    void SetBusy(bool busy) { isBusy = busy; }

    Shown shown;

private:
    // Room kept for the icon's name, so that showing a floating number in play never allocates.
    static constexpr std::size_t kIconNameRoom = 64;

    engine::Routine HideAfterLife();

    bool isBusy = false;
    bool hasIcon = false;
    engine::RoutineHandle hiding;
};
