#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Button;
}

// Marks the button a keyboard or gamepad player presses with the submit key (Enter, Space, the
// south button) on a panel: HOME on the level-end panel, the shop's close. It listens while its
// panel shows it; of several shown at once the one shown last is pressed, and only while it is
// interactable and no panel with a focus (FocusRing) is open over it.
class PanelMainButton : public engine::Component {
public:
    engine::Button* button = nullptr;

    void OnEnable() override;
    void OnDisable() override;

private:
    void SubmitPressed();

    static std::vector<PanelMainButton*>& Shown();
};
