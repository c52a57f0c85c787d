#pragma once

#include "hub/BarEventZone.h"

namespace engine {
class Node;
class UIRect;
}  // namespace engine

// A rectangular floor zone: a fill rect slides up from `emptyYPosition` (empty) to 0 (full).
class BarEventZoneRectangle : public BarEventZone {
public:
    engine::Node* canvasContainer = nullptr;
    engine::UIRect* fillTransform = nullptr;
    float emptyYPosition = -792.0f;

    void DropFill(float scale) override;
    void PlayPulsation() override;
    void ChangeFilling(float fillAmount) override;
    void RevertFilling(std::function<void()> onCompleted) override;
};
