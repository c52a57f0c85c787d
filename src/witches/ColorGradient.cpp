/*
 * Finds the colour at a given time by scanning the keys for the first one not earlier than it.
 */
#include "witches/ColorGradient.h"

engine::Color ColorGradient::Evaluate(float time) const {
    if (keys.empty()) return engine::Color::White();
    if (time <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& to = keys[i];
        if (time <= to.time) {
            const Key& from = keys[i - 1];
            const float span = to.time - from.time;
            // Keys at 0.2 and 0.6 with time 0.3 give 0.1 / 0.4 = 0.25.
            const float t = span > 0.0f ? (time - from.time) / span : 1.0f;
            return engine::Color::Lerp(from.color, to.color, t);
        }
    }
    return keys.back().color;
}
