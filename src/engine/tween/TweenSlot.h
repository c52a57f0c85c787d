#pragma once

#include <functional>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/math/Color.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenProperty.h"

namespace engine {

// One pooled tween (engine-internal). Values of every kind travel as four floats. What a step reads
// (the property, start, change and setter) comes first.
struct TweenSlot : TweenCore {
    template <class T>
    struct Access {
        std::function<void(T)> set;  // every step
        std::function<T()> get;      // once, at the start
    };
    // Getter and setter tweens of the other kinds, and the getter of float tweens.
    using CustomAccess = std::variant<std::monostate, std::function<float()>, Access<int>, Access<glm::vec2>,
                                      Access<glm::vec3>, Access<glm::quat>, Access<Color>>;

    TweenProperty property = TweenProperty::Float;
    RotateMode rotateMode = RotateMode::Fast;
    unsigned axisMask = 0b111;  // x, y, z bits of the vector written
    void* object = nullptr;     // the node or component written
    glm::vec4 start{0.0f};
    glm::vec4 change{0.0f};  // end - start, as played
    // The setter of a float tween (its getter is in `custom`), in the engine's dense store of them: a
    // frame of plain steps reads that store and the active list only.
    std::function<void(float)>* setFloat = nullptr;
    // A float tween on a plain field instead (To(float&, ...)): read at the start, stored every step.
    float* field = nullptr;
    CustomAccess custom;
    glm::vec4 end{0.0f};  // as given

    // Jump.
    float jumpPower = 0.0f;
    int jumpCount = 1;
    // Shake and punch.
    glm::vec3 strength{0.0f};
    int vibrato = 10;
    float randomness = 90.0f;
    float elasticity = 1.0f;
    bool fadeOut = true;
    std::vector<glm::vec3> offsets;  // path points after the start; keeps its capacity across reuse
    float segment = 0.0f;            // the time between two path points

    TweenCallbacks callbacks;

    void Reset() {
        ResetCore();
        property = TweenProperty::Float;
        object = nullptr;
        if (setFloat != nullptr) *setFloat = nullptr;
        field = nullptr;
        custom = std::monostate{};
        axisMask = 0b111;
        rotateMode = RotateMode::Fast;
        start = end = change = glm::vec4(0.0f);
        jumpPower = 0.0f;
        jumpCount = 1;
        strength = glm::vec3(0.0f);
        vibrato = 10;
        randomness = 90.0f;
        elasticity = 1.0f;
        fadeOut = true;
        offsets.clear();
        segment = 0.0f;
        callbacks.Reset();
    }
};

}  // namespace engine
