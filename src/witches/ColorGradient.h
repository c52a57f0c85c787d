#pragma once

#include <vector>

#include "engine/math/Color.h"

// Colours along 0..1, blended linearly between keys and held beyond the ends.
class ColorGradient {
public:
    struct Key {
        float time = 0.0f;
        engine::Color color;
    };

    ColorGradient() = default;
    // Keys in increasing time.
    explicit ColorGradient(std::vector<Key> keys) : keys(std::move(keys)) {}

    // White when no key is authored.
    engine::Color Evaluate(float time) const;

private:
    std::vector<Key> keys;
};
