#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Sprite;

// How the 2-D shader paints one vertex's triangle (QuadVertex::mode).
enum class QuadMode : int {
    Solid = 0,       // the colour
    Sprite = 1,      // the bound sprite, tinted
    Text = 2,        // a distance-field glyph; param = outline width
    SoftCircle = 3,  // a round glow
    Dashed = 4,      // dashes along u
    Star = 5,
    Ring = 6,
    Flame = 7,
    Square = 8,
};

// One vertex of the batched 2-D geometry: UI, lines, sprites and particles.
struct QuadVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
    // x: QuadMode, y: mode parameter, z: 1 for additive blending, w: unused.
    glm::vec4 params{0.0f};
};

// A run of vertices drawn with one texture and one depth setting.
struct QuadRange {
    int first = 0;
    int count = 0;
    const Sprite* sprite = nullptr;
    bool depthTest = false;
};

}  // namespace engine
