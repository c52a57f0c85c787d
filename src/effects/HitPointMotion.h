#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
class UIRect;
}  // namespace engine

// How a floating number moves while it is shown: it pops in, rises and fades out over its life.
// With an icon the two sit side by side around the centre; without one the text is centred.
class HitPointMotion : public engine::Component {
public:
    engine::UIRect* motion = nullptr;  // the part that rises and pops
    engine::Text* text = nullptr;
    engine::Image* icon = nullptr;
    float rise = 90.0f;  // canvas units over the whole life
    float life = 2.4f;   // seconds
    float popSeconds = 0.18f;

    void OnEnable() override;
    void Update() override;
    // From the start again, fading from the text colour's alpha as it is now.
    void Restart();

private:
    void Apply();

    float age = 0.0f;
    float textAlpha = 1.0f;
};
