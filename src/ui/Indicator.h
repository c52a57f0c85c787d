#pragma once

#include "engine/scene/Component.h"
#include "ui/IndicatorType.h"

namespace engine {
class Text;
}

// One marker widget (a box or an edge arrow) with the distance to its target. It is in use exactly
// while its node is active.
class Indicator : public engine::Component {
public:
    ::IndicatorType indicatorType = ::IndicatorType::BOX;
    engine::Text* distanceText = nullptr;

    ::IndicatorType Type() const { return indicatorType; }
    bool Active() const;
    void Activate(bool value);

    // Whole metres, rounded down: "7 m".
    void SetDistanceText(float value);
    // For targets that show no distance.
    void ClearDistanceText();

    // The arrow turns towards its target; its distance stays upright.
    void LateUpdate() override;
};
