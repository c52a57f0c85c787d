/*
 * Runs a pool of particles on the CPU: the array is sized once, and its first `count` slots are
 * the living ones. Play rewinds the clock and the burst cursor, then runs a zero-length step. Each
 * Simulate step first ages and moves the living, then advances the clock and lets Emit fill free
 * slots from due bursts and the steady rate. Once nothing emits or lives, Update puts itself to
 * idle, and Play must wake it again.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/RenderList.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

// Shared by the systems and raised at each Awake, so two systems with equal settings still scatter
// differently. The multiplication wraps in 32 bits and spreads neighbouring seeds far apart.
std::uint32_t ParticleSystem::seeds = 7;

void ParticleSystem::Awake() {
    // Each system draws from its own generator, so effects never move the game's random sequence.
    random.InitState(seeds++ * 2654435761u);
    Reserve();
    if (playOnAwake) {
        Play();
    } else if (!IsAlive()) {
        // Skipped when a Play came before Awake, since that run still needs its frame updates.
        SetUpdateIdle(true);  // most effects wait for a Play
    }
}

void ParticleSystem::OnEnable() {
    RenderList<ParticleSystem>::Add(this);
}
void ParticleSystem::OnDisable() {
    RenderList<ParticleSystem>::Remove(this);
}

// Brings the array to maxParticles, which is raised to at least 1. Living particles keep their
// slots; when the limit shrinks, those beyond it are dropped. Emit indexes the array up to
// maxParticles, so this has to run after that value changes.
void ParticleSystem::Reserve() {
    maxParticles = std::max(maxParticles, 1);
    if (particles.size() != static_cast<std::size_t>(maxParticles)) {
        particles.resize(static_cast<std::size_t>(maxParticles));
        count = std::min(count, maxParticles);
    }
}

void ParticleSystem::Update() {
    const Clock& clock = GetScene().Time();
    Simulate(useUnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
    // Nothing emitting and nothing alive: no frame call until the next Play.
    if (!IsAlive()) SetUpdateIdle(true);
}

// Restarts emission from time 0 without removing particles left from an earlier run.
void ParticleSystem::Play() {
    Reserve();
    SetUpdateIdle(false);
    playing = true;
    time = 0.0f;
    emitDebt = 0.0f;
    nextBurst = 0;
    // Simulate walks the bursts forward with one cursor, so they must be in time order; the list
    // is public and may have changed since the last Play.
    std::sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
    // Bursts at time 0 show on the frame of the request.
    Simulate(0.0f);
}

void ParticleSystem::Stop(bool clear) {
    playing = false;
    if (clear) count = 0;
}

// Picks a random start offset and a unit flight direction, both in the node's own frame; Emit
// rotates them and scales the offset. Near-zero random vectors get a fixed direction instead, as
// normalizing them would divide by almost nothing.
glm::vec3 ParticleSystem::ShapeDirection(glm::vec3& offset) {
    offset = glm::vec3(0.0f);
    switch (shape) {
        case Shape::Point: {
            glm::vec3 d = random.InsideUnitSphere();
            return glm::length(d) > 1e-4f ? glm::normalize(d) : glm::vec3(0, 1, 0);
        }
        case Shape::Sphere:
        case Shape::Hemisphere: {
            glm::vec3 d = random.InsideUnitSphere();
            if (glm::length(d) < 1e-4f) d = glm::vec3(0, 1, 0);
            d = glm::normalize(d);
            if (shape == Shape::Hemisphere) d.y = std::abs(d.y);
            offset = d * shapeRadius * random.Value();
            return d;
        }
        case Shape::Cone: {
            const glm::vec2 disc = random.InsideUnitCircle();
            // The tangent grows without bound at 90 degrees, hence the limit of 89. One disc point
            // gives both offset and tilt: the middle flies straight up, the rim at the full cone
            // angle.
            const float spread = std::tan(glm::radians(std::clamp(coneAngle, 0.0f, 89.0f)));
            offset = glm::vec3(disc.x, 0.0f, disc.y) * shapeRadius;
            return glm::normalize(glm::vec3(disc.x * spread, 1.0f, disc.y * spread));
        }
        case Shape::Circle: {
            const glm::vec2 disc = random.InsideUnitCircle();
            const float len = glm::length(disc);
            const glm::vec3 d = len > 1e-4f ? glm::vec3(disc.x, 0.0f, disc.y) / len : glm::vec3(1, 0, 0);
            offset = glm::vec3(disc.x, 0.0f, disc.y) * shapeRadius;
            return d;
        }
    }
    return {0, 1, 0};
}

// Adds up to n particles at the node's present place; what does not fit in the pool is dropped,
// not postponed.
void ParticleSystem::Emit(int n) {
    const Node& node = GetNode();
    const glm::vec3 scale3 = node.LossyScale();
    // One factor stands for a possibly uneven scale: the mean of the absolute axes, so (1, 2, -3)
    // gives 2 and mirroring never turns sizes negative.
    const float scale = (std::abs(scale3.x) + std::abs(scale3.y) + std::abs(scale3.z)) / 3.0f;
    const glm::quat rotation = node.Rotation();
    const glm::vec3 origin = node.Position();
    // With duration 2, time 1 and growOverDuration 3, this is 1 + 2 * 0.5 = 2.
    const float grow =
        duration > 0.0f ? 1.0f + (growOverDuration - 1.0f) * std::clamp(time / duration, 0.0f, 1.0f) : 1.0f;
    for (int i = 0; i < n && count < maxParticles; ++i) {
        Particle& p = particles[static_cast<std::size_t>(count++)];
        glm::vec3 offset;
        const glm::vec3 direction = rotation * ShapeDirection(offset);
        p.position = origin + rotation * offset * scale;
        p.velocity = direction * random.Range(startSpeed.x, startSpeed.y) * scale;
        p.lifetime = std::max(random.Range(startLifetime.x, startLifetime.y), 0.01f);
        p.age = 0.0f;
        p.size = random.Range(startSize.x, startSize.y) * scale * grow;
        p.rotation = random.Range(0.0f, 360.0f);
        p.spin = random.Range(startSpin.x, startSpin.y);
        p.color = startColors.empty() ? Color::Lerp(startColor, startColorAlt, random.Value())
                                      : startColors[static_cast<std::size_t>(
                                            random.Range(0, static_cast<int>(startColors.size())))];
    }
}

void ParticleSystem::Simulate(float dt) {
    dt = std::max(dt, 0.0f);
    // Age and move what is alive; the dead are swapped out.
    for (int i = 0; i < count;) {
        Particle& p = particles[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last living particle takes this slot, and i stays put so that it gets its own
            // step too. Order in the array is therefore not stable.
            p = particles[static_cast<std::size_t>(--count)];
            continue;
        }
        p.velocity.y -= gravity * dt;
        // Held at zero because a long step would otherwise reverse the motion: drag 2 over 0.6 s
        // gives 1 - 1.2 = -0.2.
        if (drag > 0.0f) p.velocity *= std::max(0.0f, 1.0f - drag * dt);
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    if (!playing) return;
    const float before = time;
    time += dt;
    const float end = std::min(time, duration);
    // Fires bursts in the window (before, end]. The window leaves out its start, so a burst at 0
    // needs the extra test to fire on the first step.
    while (nextBurst < bursts.size() && bursts[nextBurst].time <= end &&
           (bursts[nextBurst].time > before || (before == 0.0f && bursts[nextBurst].time == 0.0f))) {
        Emit(bursts[nextBurst].count);
        ++nextBurst;
    }
    if (rateOverTime > 0.0f) {
        // Fractions carry over between steps: at rate 20, a step of 0.03 s owes 0.6 and emits
        // nothing, the next makes 1.2, emits one and keeps 0.2. Time past the duration earns
        // nothing.
        emitDebt += rateOverTime * (end - std::min(before, duration));
        const int n = static_cast<int>(emitDebt);
        emitDebt -= static_cast<float>(n);
        Emit(n);
    }
    if (time >= duration) {
        // A zero duration cannot loop, as fmod by zero has no result; such a system fires its
        // bursts at 0 and stops.
        if (loop && duration > 0.0f) {
            // The next pass begins: its bursts up to the time already run fire now.
            time = std::fmod(time, duration);
            // With duration 1 and time 1.02 the clock is now 0.02: a burst at 0 fires here, and
            // the next window starts after 0.02, so it does not fire twice.
            nextBurst = 0;
            while (nextBurst < bursts.size() && bursts[nextBurst].time <= time)
                Emit(bursts[nextBurst++].count);
        } else {
            playing = false;
        }
    }
}

}  // namespace engine
