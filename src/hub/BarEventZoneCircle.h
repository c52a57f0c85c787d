#pragma once

#include "hub/BarEventZone.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

// A round floor zone: the drawing grows while armed and a radial fill shows the countdown.
class BarEventZoneCircle : public BarEventZone {
public:
    engine::Node* canvasContainer = nullptr;
    engine::Image* fillImage = nullptr;

    void DropFill(float scale) override;
    void PlayPulsation() override;
    void ChangeFilling(float fillAmount) override;
    void RevertFilling(std::function<void()> onCompleted) override;
};
