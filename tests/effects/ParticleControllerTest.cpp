/*
 * Tests the particle pool: copies prepared for each type, growth when all of a type are busy, and
 * no effect for a type without a template. A static event names a point and a type, and the
 * controller answers with a free copy of that type. New copies start out busy, since each is
 * played once far below as a warm-up, so tests that need free ones step frames until that has
 * ended. Teardown clears the event, which would otherwise outlive the scene.
 */
#include <gtest/gtest.h>

#include "effects/ParticleController.h"
#include "effects/ParticleObject.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

// The duration sets how long a copy counts as busy, and the single burst gives the five particles
// that the warm-up check looks for.
engine::Template Effect(float duration) {
    return [duration](engine::Node& node) {
        auto& system = node.AddComponent<engine::ParticleSystem>();
        system.duration = duration;
        system.bursts = {{0.0f, 5}};
        node.AddComponent<engine::ParticleRenderer>();
        node.AddComponent<ParticleObject>();
    };
}

struct ParticleControllerTest : ::testing::Test {
    engine::Scene scene;
    ParticleController* controller = nullptr;

    void Create(std::vector<ParticleController::ParticleTemplate> templates, int poolSize = 10) {
        scene.Instantiate([&](engine::Node& root) {
            controller = &root.AddComponent<ParticleController>();
            // Pool size and templates are set inside the callback, because the pool is filled by
            // the time Instantiate returns.
            controller->particlePoolSize = poolSize;
            controller->particleTemplates = std::move(templates);
        });
    }
    void TearDown() override {
        scene.DestroyAll();
        ParticleController::PlayParticleAction.Clear();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(engine::Clock::kFixedStep);
    }
    // The pool is one flat list for all types, so the counts have to filter by type.
    int Busy(ParticleType type) const {
        int busy = 0;
        for (auto* p : controller->ParticleObjects())
            busy += p->particleType == type && p->IsBusy ? 1 : 0;
        return busy;
    }
    int Count(ParticleType type) const {
        int n = 0;
        for (auto* p : controller->ParticleObjects())
            n += p->particleType == type ? 1 : 0;
        return n;
    }
};

TEST_F(ParticleControllerTest, PoolsTenPerTypeInOrderAndWarmsEveryCopyUpFarBelow) {
    Create({{ParticleType::PlayerUpgrade, Effect(1.0f)},
            {ParticleType::WitchHit, Effect(0.5f)},
            {ParticleType::WitchHit, Effect(9.0f)},  // only the first of a type counts
            {ParticleType::WitchDestruct, Effect(0.5f)},
            {ParticleType::FireExplosition, Effect(2.0f)}});
    const auto& pool = controller->ParticleObjects();
    // Five templates but four distinct types, ten copies each. The second WitchHit entry adds
    // none, and its 9 s duration must not replace the 0.5 s.
    ASSERT_EQ(pool.size(), 40u);
    for (std::size_t i = 0; i < pool.size(); ++i) {
        // Copies lie in blocks of ten in the order of the type values: index 23 belongs to the
        // type with value 2.
        EXPECT_EQ(static_cast<int>(pool[i]->particleType), static_cast<int>(i / 10)) << i;
        EXPECT_TRUE(pool[i]->IsBusy) << i;
        EXPECT_FLOAT_EQ(pool[i]->GetNode().Position().y, -100.0f);
        EXPECT_EQ(pool[i]->ParticleSys()->ParticleCount(), 5);
        EXPECT_NE(pool[i]->ParticleSystemRenderer(), nullptr);
    }
    EXPECT_EQ(pool[10]->ParticleSys()->duration, 0.5f);
    // Busy for the main duration of real time, unaffected by the game's time scale.
    scene.Time().SetTimeScale(0.0f);
    // 31 frames are 0.52 s, just past the half-second effect. The 30 after them make 1.02 s in
    // all, past the one-second effect but short of the two-second one.
    Frames(31);
    EXPECT_EQ(Busy(ParticleType::WitchHit), 0);
    EXPECT_EQ(Busy(ParticleType::PlayerUpgrade), 10);
    Frames(30);
    EXPECT_EQ(Busy(ParticleType::PlayerUpgrade), 0);
    EXPECT_EQ(Busy(ParticleType::FireExplosition), 10);
}

TEST_F(ParticleControllerTest, PlaysAtThePointAndGrowsWhenAllAreBusy) {
    Create({{ParticleType::WitchHit, Effect(0.5f)}}, 2);
    // 40 frames are 0.67 s and outlast the 0.5 s warm-up, so both copies are free.
    Frames(40);
    ASSERT_EQ(Busy(ParticleType::WitchHit), 0);
    const glm::vec3 at(3.0f, 2.5f, -1.0f);
    ParticleController::PlayParticleAction.Raise(at, ParticleType::WitchHit);
    // Refers to the controller's own list, so the copy added below can be read through it as well.
    const auto& pool = controller->ParticleObjects();
    EXPECT_TRUE(pool[0]->IsBusy);
    EXPECT_FALSE(pool[1]->IsBusy);
    EXPECT_FLOAT_EQ(pool[0]->GetNode().Position().x, 3.0f);
    ParticleController::PlayParticleAction.Raise(at, ParticleType::WitchHit);
    // The request before this one took the second copy, so this one finds none free and adds a
    // third.
    ParticleController::PlayParticleAction.Raise(at, ParticleType::WitchHit);
    EXPECT_EQ(Count(ParticleType::WitchHit), 3);
    EXPECT_EQ(Busy(ParticleType::WitchHit), 3);
    Frames(40);
    EXPECT_EQ(Count(ParticleType::WitchHit), 3);   // the pool keeps its copies
    EXPECT_TRUE(pool[2]->GetNode().ActiveSelf());  // and they stay active
}

TEST_F(ParticleControllerTest, ATypeWithoutATemplatePlaysNothing) {
    Create({{ParticleType::WitchHit, Effect(0.5f)}});
    EXPECT_EQ(controller->ParticleObjects().size(), 10u);
    ParticleController::PlayParticleAction.Raise({0, 0, 0}, ParticleType::PlayerUpgrade);
    // Asking directly gives null for such a type, so a caller has to check the result; no copy is
    // made either way.
    EXPECT_EQ(controller->GetFreeParticle(ParticleType::PlayerUpgrade), nullptr);
    EXPECT_EQ(controller->ParticleObjects().size(), 10u);
}

TEST_F(ParticleControllerTest, ListensOnlyWhileEnabled) {
    Create({{ParticleType::WitchHit, Effect(0.5f)}}, 1);
    Frames(40);
    controller->SetEnabled(false);
    ParticleController::PlayParticleAction.Raise({0, 0, 0}, ParticleType::WitchHit);
    // The only copy is free at this point, so a listener still attached would have made it busy.
    EXPECT_EQ(Busy(ParticleType::WitchHit), 0);
    controller->SetEnabled(true);
    ParticleController::PlayParticleAction.Raise({0, 0, 0}, ParticleType::WitchHit);
    EXPECT_EQ(Busy(ParticleType::WitchHit), 1);
}

}  // namespace
