#pragma once

#include <vector>

#include "engine/input/StickAnchor.h"
#include "ui/FocusRing.h"

class InfoBarController;

// The keyboard's and the gamepad's way through the settings bar: the back key (Escape, the east
// button, a phone's back button) opens its panel when no other panel has the keys and closes it
// when open, as a tap on the settings button does; while it is open, up and down move the focus
// over the toggles and the submit key switches the focused one. While it is open the arrows (which
// also steer) and the pad's stick drag on the panel's empty margin, so stepping through the
// toggles neither walks the hero nor, let go, throws the harpoon.
class SettingsFocus : public FocusRing, public engine::StickAnchor {
public:
    InfoBarController* bar = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    bool GetStickAnchor(glm::vec2& centre, float& radius) const override;

protected:
    bool GatherStops(std::vector<Stop>& out) override;

private:
    void BackPressed();
};
