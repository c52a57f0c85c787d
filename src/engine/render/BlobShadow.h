#pragma once

#include "engine/scene/Component.h"

namespace engine {

// A soft dark disc on the ground under a character; the node's origin is at its feet.
class BlobShadow : public Component {
public:
    float radius = 0.5f;
    float opacity = 0.35f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
