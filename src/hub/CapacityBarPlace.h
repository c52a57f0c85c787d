#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

// One slot of a capacity bar. Reserve parks it (hidden, free); Release takes it into use.
class CapacityBarPlace : public engine::Component {
public:
    static constexpr float kColorSeconds = 0.3f;

    engine::Color colorFill = engine::Color::White();
    engine::Image* fillImage = nullptr;
    bool IsBusy = false;

    void Reserve();
    void Release();
    void SetFill();
    void SetEmpty();

private:
    void TweenColor(const engine::Color& color);
};
