#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/math/Color.h"
#include "engine/random/Random.h"
#include "engine/scene/Component.h"

namespace engine {

// Emits and moves particles: bursts at set times and a steady rate during a main duration, which
// ends or loops. Sizes, speeds and the emitter shape follow the node's scale. Particles live in
// world space, so a moved emitter leaves its running particles behind.
class ParticleSystem : public Component {
public:
    struct Burst {
        float time = 0.0f;
        int count = 10;
    };
    enum class Shape { Point, Sphere, Hemisphere, Cone, Circle };

    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        Color color;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f;
        float rotation = 0.0f;  // degrees, in the view plane
        float spin = 0.0f;      // degrees per second
    };

    // The main module.
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    bool useUnscaledTime = false;
    int maxParticles = 64;
    glm::vec2 startLifetime{0.5f, 1.0f};
    glm::vec2 startSpeed{1.0f, 3.0f};
    glm::vec2 startSize{0.1f, 0.3f};
    glm::vec2 startSpin{0.0f, 0.0f};
    Color startColor = Color::White();
    Color startColorAlt = Color::White();  // each particle picks a colour between the two
    std::vector<Color> startColors;        // when set: each particle takes one of these instead
    float gravity = 0.0f;                  // units per second squared, downwards
    float drag = 0.0f;                     // fraction of speed lost per second

    // Emission.
    float rateOverTime = 0.0f;
    std::vector<Burst> bursts;

    // Shape: where particles start and which way they fly (the node's up axis for cones).
    Shape shape = Shape::Sphere;
    float shapeRadius = 0.1f;
    float coneAngle = 25.0f;

    // Over each particle's life: size from growIn to 1 in the first fifth, then to sizeEnd; colour
    // tinted evenly towards endColor, and faded towards its alpha mostly near the end.
    float sizeGrowIn = 1.0f;
    float sizeEnd = 1.0f;
    Color endColor = Color::White().WithAlpha(0.0f);
    // Emitted sizes grow linearly over the main duration up to this factor (a fire that builds).
    float growOverDuration = 1.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Play();
    // Stops emitting; running particles finish unless `clear`.
    void Stop(bool clear = false);
    void Clear() { count = 0; }
    // Emitting (within the duration, or looping).
    bool IsPlaying() const { return playing; }
    // Emitting or with particles still alive.
    bool IsAlive() const { return playing || count > 0; }
    int ParticleCount() const { return count; }
    const Particle& ParticleAt(int index) const { return particles[static_cast<std::size_t>(index)]; }

    // Advances by dt seconds (Update does it with the frame's time).
    void Simulate(float dt);

private:
    void Emit(int n);
    void Reserve();
    glm::vec3 ShapeDirection(glm::vec3& offset);

    std::vector<Particle> particles;
    int count = 0;
    bool playing = false;
    float time = 0.0f;
    float emitDebt = 0.0f;
    std::size_t nextBurst = 0;
    Random random{1};
    static std::uint32_t seeds;
};

}  // namespace engine
