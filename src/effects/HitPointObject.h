#pragma once

#include <string>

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

    engine::Text* textMesh = nullptr;
    engine::Image* iconHit = nullptr;
    engine::UIRect* ContentContainer = nullptr;

    void Awake() override;
    void OnDisable() override;
    // Hidden while it floats over a head-up display control.
    void LateUpdate() override;

    // Shows the text with the icon (hidden when null) and parks the copy after its life time.
    void Play(const std::string& text, const engine::Sprite* icon);
    bool IsBusy() const { return isBusy; }
    void SetBusy(bool busy) { isBusy = busy; }

private:
    // Room kept for the icon's name, so that showing a floating number in play never allocates.
    static constexpr std::size_t kIconNameRoom = 64;

    engine::Routine HideAfterLife();

    bool isBusy = false;
    bool hasIcon = false;
};
