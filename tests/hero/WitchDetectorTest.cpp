/*
 * Drives the witch detector, and the hero's pointer to a distant witch, through a HuntRig whose
 * clock is stepped by hand. Witches reach the candidate list either by a direct call of the
 * trigger handler or by standing in the sphere while frames run. A frame first chooses the nearest
 * candidate and then prunes the list, so a lost target shows one frame late and several tests
 * count frames for that reason. Colours, arrows and the pointer move gradually, so those checks
 * either wait until they settle or work out the share of a single frame.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "HarpoonRig.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "hero/NearTargetDetector.h"

namespace {

// Puts witches in the candidate list in the given order, as bodies entering the sphere do.
void Enter(HuntRig& rig, const std::vector<Witch*>& witches) {
    for (Witch* witch : witches)
        rig.detector->OnTriggerEnter(*witch->CapsuleCollider());
}

// Sums the differences of all four channels, so one tolerance bounds them together: 0.001 allows
// that much in total, alpha included.
float ColorGap(const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
}

void Travel(HuntRig& rig, WorldType world) {
    rig.hero->ChangePlayerPostion(rig.heroNode->Position(), 0.1f, world);
    rig.StepSeconds(0.2f);
}

}  // namespace

TEST(WitchDetector, ChoosesTheNearestCandidateBelowOneHundred) {
    struct Case {
        std::vector<float> distances;  // along +z, in order of entry
        int chosen;                    // index, -1 for none
    };
    const Case cases[] = {
        {{4.0f, 4.0f}, 0},                     // equal distances: the earlier candidate
        {{5.0f, 3.0f}, 1},    {{100.0f}, -1},  // never at 100 or more, even alone
        {{99.5f, 100.5f}, 0}, {{}, -1},
    };
    for (const Case& c : cases) {
        HuntRig rig;
        rig.detector->sphereTrigger->SetRadius(150.0f);  // keep them all candidates
        std::vector<Witch*> witches;
        for (std::size_t i = 0; i < c.distances.size(); ++i) {
            const float side = i % 2 == 0 ? 1.0f : -1.0f;  // not in line, so distances stay as given
            witches.push_back(&rig.AddWitch({0, 0, side * c.distances[i]}, 3));
        }
        Enter(rig, witches);
        // For {5, 3} the index is 1, the witch at z = -3; an index of -1 stands for a null target.
        Witch* expected = c.chosen < 0 ? nullptr : witches[static_cast<std::size_t>(c.chosen)];
        // Asks for the choice without running a frame, so neither pruning nor the stored target
        // takes part.
        EXPECT_EQ(rig.detector->GetWitchTarget(), expected)
            << "case with " << c.distances.size() << " witches";
    }
}

TEST(WitchDetector, CandidatesAreWitchBodiesListedOnce) {
    HuntRig rig;
    Witch& witch = rig.AddWitch({0, 0, 3}, 3);
    Enter(rig, {&witch, &witch});
    EXPECT_EQ(rig.detector->DetectedWitches().size(), 1u);
    // A witch-tagged body that belongs to no witch of the population.
    engine::Node& stray = rig.scene.CreateNode("Stray");
    stray.SetTag(Tags::Witch);
    // The tag alone is not enough: the body must also lead to a known witch, so the count stays at
    // 1.
    rig.detector->OnTriggerEnter(stray.AddComponent<engine::CapsuleCollider>());
    EXPECT_EQ(rig.detector->DetectedWitches().size(), 1u);
    // Walking in through the sphere does the same.
    Witch& walker = rig.AddWitch({0, 0, 5}, 3);
    // The walker stands at 5, inside the starting radius of 6, so the physics step raises the
    // event itself. The first witch is in the sphere too and is still listed once.
    rig.Step(2);
    EXPECT_EQ(rig.detector->DetectedWitches().size(), 2u);
    EXPECT_EQ(rig.detector->DetectedWitches()[1], &walker);
}

// With a radius of 8 the limit is 9 and belongs to the kept side: 9.0 stays, 9.01 goes.
// Destruction removes a witch even at 3, well inside.
TEST(WitchDetector, PrunesDestructedCandidatesAndThoseBeyondTheRadiusPlusOne) {
    struct Case {
        float distance;
        bool destructed;
        bool kept;
    };
    const Case cases[] = {
        {8.5f, false, true},
        {9.0f, false, true},
        {9.01f, false, false},
        {3.0f, true, false},
    };
    HuntRig rig;
    rig.detector->sphereTrigger->SetRadius(8.0f);
    std::vector<Witch*> witches;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Steps of 1.3 radians spread the bodies around the hero, and the unit direction times the
        // distance keeps each one as far away as its case says.
        const float angle = static_cast<float>(i) * 1.3f;
        const glm::vec3 at = glm::vec3(std::sin(angle), 0, std::cos(angle)) * cases[i].distance;
        witches.push_back(&rig.AddWitch(at, 3));
        if (cases[i].destructed) witches.back()->DestructWitch([](Witch&) {});
    }
    Enter(rig, witches);
    rig.detector->PruneWitches();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& list = rig.detector->DetectedWitches();
        const bool kept = std::find(list.begin(), list.end(), witches[i]) != list.end();
        EXPECT_EQ(kept, cases[i].kept) << "distance " << cases[i].distance;
    }
}

// The first frame still picks the destructed witch at 3 and then prunes her; the second picks the
// one at 5. The same delay applies to the later move out of range.
TEST(WitchDetector, ADestructedTargetStaysAtMostOneMoreFrame) {
    HuntRig rig;
    Witch& first = rig.AddWitch({0, 0, 3}, 3);
    Witch& second = rig.AddWitch({0, 0, -5}, 3);
    rig.Step(2);
    ASSERT_EQ(rig.detector->CurrencyWitchTarget(), &first);
    std::vector<std::pair<Witch*, Witch*>> changes;  // (new target, target when raised)
    // The address of the vector serves as the key for removal. The callback writes into this local
    // vector, so it has to be taken off before the vector goes out of scope, which happens before
    // the rig is destroyed.
    rig.detector->ChangedTargetAction.AddListener(
        &changes, [&](Witch* next) { changes.emplace_back(next, rig.detector->CurrencyWitchTarget()); });

    first.DestructWitch([](Witch&) {});
    rig.Step();
    EXPECT_EQ(rig.detector->CurrencyWitchTarget(), &first) << "this frame's choice comes before its pruning";
    rig.Step();
    EXPECT_EQ(rig.detector->CurrencyWitchTarget(), &second);
    second.GetNode().SetPosition({0, 0, -30});
    // 30 is beyond the radius of 6 plus 1; the first frame prunes her and the second finds no
    // candidate.
    rig.Step(2);
    EXPECT_EQ(rig.detector->CurrencyWitchTarget(), nullptr);
    rig.detector->ChangedTargetAction.RemoveListener(&changes);

    const std::vector<std::pair<Witch*, Witch*>> expected = {{&second, &first}, {nullptr, &second}};
    EXPECT_EQ(changes, expected) << "raised before the field changes, also for no target";
}

TEST(WitchDetector, WaitsForPlayThenArrowsGlideToTheTarget) {
    HuntRig rig;
    rig.registry.InGame = false;
    rig.detector->PrepareToLevel();
    Witch& witch = rig.AddWitch({0, 0, 4}, 3);
    rig.Step(3);
    EXPECT_EQ(rig.detector->CurrencyWitchTarget(), nullptr) << "no choice before play runs";
    rig.registry.InGame = true;
    rig.Step(3);
    ASSERT_EQ(rig.detector->CurrencyWitchTarget(), &witch);

    engine::Node& arrows = *rig.detector->witchTargetArrows;
    EXPECT_EQ(arrows.Parent(), &rig.scene.Root()) << "the arrows move in world space";
    arrows.SetPosition({4, 0, 0});
    rig.Step();
    // A frame lasts 1/60 s, so 15 per second covers 15/60 = 0.25 of the way: from (4, 0, 0)
    // towards (0, 0, 4) gives (3, 0, 1).
    const glm::vec3 expected = glm::vec3(4, 0, 0) + (glm::vec3(0, 0, 4) - glm::vec3(4, 0, 0)) * 0.25f;
    EXPECT_NEAR(glm::distance(arrows.Position(), expected), 0.0f, 1e-4f) << "15 per second of the way";
}

TEST(WitchDetector, RadiusFollowsTheRopeDistance) {
    HuntRig rig;
    EXPECT_EQ(rig.detector->sphereTrigger->Radius(), 6.0f);
    EXPECT_EQ(rig.detector->rangeZoneTransform->LocalScale(), glm::vec3(6.0f));
    rig.playerStorage.ConcretePlayerData->PlayerPropertiesValues.UpgradeProperty(
        PlayerPropertyType::RopeDistance, 5);
    // The rope value is already raised here, yet a notice for another property must leave the
    // radius at 6; the argument decides whether the radius is updated.
    rig.detector->UpgradeDetectRadius(PlayerPropertyType::AttackForce);
    EXPECT_EQ(rig.detector->sphereTrigger->Radius(), 6.0f);
    rig.detector->UpgradeDetectRadius(PlayerPropertyType::RopeDistance);
    EXPECT_EQ(rig.detector->sphereTrigger->Radius(), 10.0f);
    EXPECT_EQ(rig.detector->rangeZoneTransform->LocalScale(), glm::vec3(10.0f));
    EXPECT_EQ(rig.detector->sphereTrigger->Radius(), rig.harpoon->ShootDistance + 4.0f)
        << "the harpoon follows at its own upgrade";
}

TEST(WitchDetector, RangeCircleAndArrowsFadeToTheirColours) {
    HuntRig rig;
    WitchDetector& detector = *rig.detector;
    engine::MeshRenderer& circle = *detector.circleTargetImage;
    engine::MeshRenderer& arrow = *detector.arrowTargetImage;
    // With the circle moving a sixth of the way per frame, 60 frames leave (5/6)^60 of the gap,
    // about 0.00002, far below the tolerance.
    rig.StepSeconds(1.0f);
    EXPECT_LT(ColorGap(circle.color, engine::Color::Clear()), 1e-3f) << "no circle in the hub";

    Travel(rig, WorldType::Tutorial);
    rig.StepSeconds(1.0f);
    EXPECT_LT(ColorGap(circle.color, detector.circleZoneADeactiveColor), 1e-3f);
    EXPECT_LT(ColorGap(arrow.color, engine::Color::Clear()), 1e-3f);

    Witch& witch = rig.AddWitch({0, 0, 4}, 3);
    rig.StepSeconds(1.0f);
    ASSERT_EQ(detector.CurrencyWitchTarget(), &witch);
    EXPECT_LT(ColorGap(circle.color, detector.circleZoneActiveColor), 1e-3f);
    EXPECT_LT(ColorGap(arrow.color, detector.zoneShowColor), 1e-3f);

    // One frame moves a sixth of the way at rate 10.
    const engine::Color before = circle.color;
    witch.GetNode().SetPosition({0, 0, 40});
    rig.Step(2);  // the target leaves on the first frame, the fade shows on the second
    // The inner blend is the first frame, still towards the active colour; the outer one is the
    // second frame, which starts from that result and heads for the inactive colour.
    const engine::Color expected =
        engine::Color::Lerp(engine::Color::Lerp(before, detector.circleZoneActiveColor, 1.0f / 6.0f),
                            detector.circleZoneADeactiveColor, 1.0f / 6.0f);
    EXPECT_LT(ColorGap(circle.color, expected), 2e-3f);

    Travel(rig, WorldType::Hub);
    rig.StepSeconds(1.0f);
    EXPECT_LT(ColorGap(circle.color, engine::Color::Clear()), 1e-3f);
}

TEST(NearTargetDetector, PointsAtTheNearestLivingWitchFartherThanFive) {
    HuntRig rig;
    auto* pointer = rig.heroNode->Find("NearTargetDetector")->GetComponent<NearTargetDetector>();
    ASSERT_NE(pointer, nullptr);
    pointer->Prepare();
    EXPECT_EQ(pointer->GetNode().Parent(), &rig.scene.Root()) << "detached at level start";
    engine::Node& container = *pointer->container;

    Witch& far = rig.AddWitch({0, 0, 12}, 3);
    rig.Step(2);
    EXPECT_FALSE(container.ActiveSelf()) << "never shown in the hub";

    Travel(rig, WorldType::Tutorial);
    EXPECT_TRUE(container.ActiveSelf());
    EXPECT_EQ(pointer->Target(), &far.GetNode());

    struct Case {
        float distance;
        bool shown;
    };
    // The limit of 5 itself counts as near. The order makes the container switch off, on and off
    // again, so a state left over from the previous case would fail.
    for (const Case c : {Case{5.0f, false}, Case{5.2f, true}, Case{4.0f, false}}) {
        far.GetNode().SetPosition({0, 0, c.distance});
        rig.Step();
        EXPECT_EQ(container.ActiveSelf(), c.shown) << "witch at " << c.distance;
    }

    // A nearer witch that is parked or destructed does not count.
    far.GetNode().SetPosition({0, 0, 20});
    Witch& parked = rig.AddWitch({0, 0, 8}, 3);
    parked.GetNode().SetActive(false);
    Witch& caught = rig.AddWitch({8, 0, 0}, 3);
    caught.DestructWitch([](Witch&) {});
    // Both stand at 8 while the target is at 20, so counting either of them would change the
    // target.
    rig.Step();
    EXPECT_EQ(pointer->Target(), &far.GetNode());

    // It follows the hero and turns towards the witch.
    rig.heroNode->SetPosition({2, 0, 0});
    rig.StepSeconds(1.0f);
    EXPECT_NEAR(glm::distance(pointer->GetNode().Position(), glm::vec3(2, 0, 0)), 0.0f, 1e-3f);
    const glm::vec3 towards = glm::normalize(far.GetNode().Position() - pointer->GetNode().Position());
    EXPECT_GT(glm::dot(pointer->GetNode().Forward(), towards), 0.999f);
}
