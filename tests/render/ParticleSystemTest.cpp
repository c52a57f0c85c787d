/*
 * Drives particle systems through whole scene steps and reads back their counts, sizes, speeds,
 * colours and ages. The fixture gives a test its own scene with one system whose particles outlive
 * the test by default; the test sets the fields, calls Play and then steps. The expected numbers
 * rest on 60 steps to a second. The last test builds its own scenes and uses a particle's age to
 * tell whether a system that had been idle missed a frame after Play.
 */
#include <gtest/gtest.h>

#include <functional>

#include <glm/geometric.hpp>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using engine::ParticleSystem;

struct ParticleSystemTest : ::testing::Test {
    engine::Scene scene;
    // Points into the scene, which owns the component, so it is good for as long as the fixture
    // is.
    ParticleSystem* system = nullptr;

    void SetUp() override {
        system = &scene.CreateNode("Fx").AddComponent<ParticleSystem>();
        system->startLifetime = {10.0f, 10.0f};  // nothing dies unless a test says so
    }
    // Steps the whole scene, not the system alone, so particles move only if the scene calls the
    // system: 30 frames are half a second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(engine::Clock::kFixedStep);
    }
};

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesAndAgainEachLoop) {
    system->duration = 1.0f;
    // Listed out of time order on purpose of the check: the later burst comes first in the list,
    // yet the one at time 0 must fire first.
    system->bursts = {{0.5f, 3}, {0.0f, 5}};
    system->maxParticles = 100;
    system->Play();
    EXPECT_EQ(system->ParticleCount(), 5);  // the time-0 burst shows on the frame of the request
    // 29 steps reach 0.483 s, just short of the second burst; the 30th reaches 0.5 s and adds its
    // 3.
    Frames(29);
    EXPECT_EQ(system->ParticleCount(), 5);
    Frames(1);
    EXPECT_EQ(system->ParticleCount(), 8);
    Frames(40);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->ParticleCount(), 8);

    system->loop = true;
    // Playing again keeps the 8 particles still alive. The first pass adds 5 + 3, and the 61st
    // step, just past the 1 s duration, adds the next pass's 5, for 21.
    system->Play();
    Frames(61);  // the first pass and the start of the second
    EXPECT_EQ(system->ParticleCount(), 8 + 8 + 5);
    EXPECT_TRUE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, RateEmitsOverTheDurationUpToTheCap) {
    system->duration = 2.0f;
    system->rateOverTime = 30.0f;
    system->maxParticles = 1000;
    system->Play();
    Frames(60);
    EXPECT_NEAR(system->ParticleCount(), 30, 1);
    Frames(90);
    EXPECT_NEAR(system->ParticleCount(), 60, 1);  // nothing after the 2 s duration

    // The 60 particles of the first run are only a few seconds into their 10 s life, so the count
    // has to come down to the new cap, not merely stop growing.
    system->maxParticles = 10;
    system->Play();
    Frames(60);
    EXPECT_EQ(system->ParticleCount(), 10);
}

TEST_F(ParticleSystemTest, ParticlesAgeOutStopKeepsThemStopClearDropsThem) {
    system->startLifetime = {0.5f, 0.5f};
    system->bursts = {{0.0f, 4}};
    system->Play();
    // A plain Stop leaves the burst's particles to age on: they last 30 steps, and the 31st leaves
    // room for rounding. Stop(true) further down empties the system without a step.
    system->Stop();
    EXPECT_EQ(system->ParticleCount(), 4);
    EXPECT_TRUE(system->IsAlive());
    Frames(31);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsAlive());
    system->Play();
    system->Stop(true);
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, NodeScaleScalesSizeAndSpeedAndFireGrowsOverItsDuration) {
    system->startSize = {1.0f, 1.0f};
    system->startSpeed = {2.0f, 2.0f};
    system->duration = 2.0f;
    system->rateOverTime = 10.0f;
    system->growOverDuration = 3.0f;
    system->maxParticles = 100;
    system->GetNode().SetLocalScale(glm::vec3(0.5f));
    system->Play();
    // At 10 particles a second the first is due after 6 steps, when growth has brought the size to
    // about 1.1 times 0.5; the tolerance of 0.06 allows for that.
    Frames(9);
    ASSERT_GT(system->ParticleCount(), 0);
    const ParticleSystem::Particle& first = system->ParticleAt(0);
    EXPECT_NEAR(first.size, 0.5f, 0.06f);
    EXPECT_NEAR(glm::length(first.velocity), 1.0f, 1e-4f);
    Frames(107);
    // No particle has died, so the last index holds the newest one. It is due at 1.9 s of 2 s,
    // where growth from 1 to 3 has reached 1 + 2 * 0.95 = 2.9.
    const ParticleSystem::Particle& late = system->ParticleAt(system->ParticleCount() - 1);
    EXPECT_NEAR(late.size, 0.5f * 2.9f, 0.1f);  // near the end of the duration: almost three times
}

TEST_F(ParticleSystemTest, ColoursComeFromTheListWhenOneIsGiven) {
    system->startColors = {engine::Color::Red(), engine::Color::Green()};
    system->bursts = {{0.0f, 40}};
    system->Play();
    int red = 0, green = 0;
    for (int i = 0; i < system->ParticleCount(); ++i) {
        const engine::Color c = system->ParticleAt(i).color;
        red += c == engine::Color::Red();
        green += c == engine::Color::Green();
    }
    // The sum shows that no particle has a blend or a colour outside the list; the loose lower
    // bounds leave room for an uneven split.
    EXPECT_EQ(red + green, 40);
    EXPECT_GT(red, 5);
    EXPECT_GT(green, 5);
}

// Plays its target from its first Update: it woke before the target, so it is called first.
struct PlaysFromItsUpdate : engine::Component {
    ParticleSystem* target = nullptr;
    void Update() override {
        if (target != nullptr) target->Play();
        // Cleared so that Play is called once; a second call would fire the burst again and spoil
        // the count.
        target = nullptr;
    }
};

// An effect with nothing to play leaves the frame calls; however it is played again, it moves
// from the frame of the Play on, as one that never left would.
TEST(ParticleSystemIdle, APlayedSystemMovesWithTheFramesHoweverItWasIdle) {
    struct Case {
        const char* name;
        std::function<ParticleSystem&(engine::Scene&)> prepare;  // returns the system, played or about to be
    };
    // The return type is spelled out because a lambda would otherwise deduce a value and not a
    // reference to the scene's component.
    const auto make = [](engine::Scene& scene) -> ParticleSystem& {
        auto& system = scene.CreateNode("Fx").AddComponent<ParticleSystem>();
        system.startLifetime = {10.0f, 10.0f};
        system.bursts = {{0.0f, 1}};
        return system;
    };
    const Case cases[] = {
        {"after its particles died",
         [&](engine::Scene& scene) -> ParticleSystem& {
             ParticleSystem& system = make(scene);
             system.duration = 0.05f;
             system.startLifetime = {0.05f, 0.05f};
             system.Play();
             for (int i = 0; i < 10; ++i)
                 scene.Step(engine::Clock::kFixedStep);
             EXPECT_FALSE(system.IsAlive());
             // Set back before the second Play, or the new particle would also die after 0.05 s,
             // within the three steps that follow.
             system.startLifetime = {10.0f, 10.0f};
             system.Play();
             return system;
         }},
        {"disabled and enabled while idle",
         [&](engine::Scene& scene) -> ParticleSystem& {
             ParticleSystem& system = make(scene);
             scene.Step(engine::Clock::kFixedStep);
             system.SetEnabled(false);
             system.SetEnabled(true);
             system.Play();
             return system;
         }},
        {"played before it woke",
         [&](engine::Scene& scene) -> ParticleSystem& {
             engine::Node& node = scene.CreateNode("Fx");
             node.SetActive(false);
             auto& system = node.AddComponent<ParticleSystem>();
             system.startLifetime = {10.0f, 10.0f};
             system.bursts = {{0.0f, 1}};
             system.Play();
             node.SetActive(true);
             return system;
         }},
        {"played by a component called before it in the frame",
         [&](engine::Scene& scene) -> ParticleSystem& {
             auto& player = scene.CreateNode("Player").AddComponent<PlaysFromItsUpdate>();
             ParticleSystem& system = make(scene);
             // The target is set only after this step, so that Play arrives in the middle of a
             // later frame, before the system's own turn in it.
             scene.Step(engine::Clock::kFixedStep);  // both started; the system idle
             player.target = &system;
             return system;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene scene;
        ParticleSystem& system = c.prepare(scene);
        for (int i = 0; i < 3; ++i)
            scene.Step(engine::Clock::kFixedStep);
        ASSERT_EQ(system.ParticleCount(), 1);
        // A system that joined one frame late would show an age of two steps, about 0.033 s and
        // not 0.05 s, far outside the tolerance.
        EXPECT_NEAR(system.ParticleAt(0).age, 3.0f * engine::Clock::kFixedStep, 1e-6f);
    }
}

}  // namespace
