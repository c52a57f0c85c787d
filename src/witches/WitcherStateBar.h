#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "witches/PresetColor.h"
#include "witches/StateBarType.h"

namespace engine {
class Image;
class UIRect;
}  // namespace engine
class DependencyContainer;

// The badge above a witch: hidden, a warning or a danger sign, turned towards the camera.
class WitcherStateBar : public engine::Component {
public:
    using StateBarType = ::StateBarType;
    static constexpr float kColorSeconds = 0.3f;

    DependencyContainer* dependencyContainerSO = nullptr;
    std::vector<PresetColor> presetColors;
    engine::UIRect* container = nullptr;
    engine::Image* stateImage = nullptr;
    // Drawn behind the badge, offset; its colour is the preset's shadow colour.
    engine::Image* stateImageShadow = nullptr;

    void LateUpdate() override;

    void SetState(bool _show, StateBarType _stateBarType);
    StateBarType CurrencyStateBarType() const { return currencyStateBarType; }
    bool IsShown() const;

private:
    engine::Tween stateTween;
    StateBarType currencyStateBarType = StateBarType::Good;
};
