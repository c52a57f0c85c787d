/*
 * Fires the harpoon in a small hunting scene and checks rope shape, timing, point storage, camera
 * size, line drawing and upgrade data. Geometry tests set the rope fields and call
 * CalculateRopeLines directly. Shot tests call RopeShoot and step the rig until IsPlaying turns
 * false, because a shot advances only with the scene. RopeLog listens to the harpoon's two rope
 * actions and copies each announced state, so a test can examine flight, alignment and return
 * after the rope itself has been emptied.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "HarpoonRig.h"
#include "camera/CineCameraController.h"
#include "engine/render/LineRenderer.h"
#include "hero/HarpoonRenderer.h"

namespace {

// Distance of `p` from the straight line through `origin` along the unit `direction`.
float OffLine(const glm::vec3& p, const glm::vec3& origin, const glm::vec3& direction) {
    // Taking away the part of d that runs along the line leaves the perpendicular part. With d =
    // (3, 4, 0) and direction (1, 0, 0) that is (0, 4, 0), so the distance is 4. A direction that
    // is not of unit length would scale the projection wrongly.
    const glm::vec3 d = p - origin;
    return glm::length(d - direction * glm::dot(d, direction));
}

// Every rope change the harpoon announces, with the state it was in.
struct RopeLog {
    struct Frame {
        // Copied by value, since the harpoon rebuilds its own list for the next picture.
        std::vector<glm::vec3> points;
        bool canReturn = false;
        // Kept for comparing addresses only; the points behind it may have changed since.
        const RopePoint* storage = nullptr;
    };
    Harpoon* harpoon = nullptr;
    std::vector<Frame> frames;
    int finishes = 0;

    // The listeners are registered under this object's address and capture it, so a log must stay
    // where it was built.
    explicit RopeLog(Harpoon& h) : harpoon(&h) {
        h.RopeUpdateAction.AddListener(this, [this] {
            Frame frame;
            for (const RopePoint& p : harpoon->RopePoints())
                frame.points.push_back(p.PointLine);
            frame.canReturn = harpoon->CanReturn();
            frame.storage = harpoon->RopePoints().data();
            frames.push_back(std::move(frame));
        });
        h.FinishRopeWorkAction.AddListener(this, [this] { ++finishes; });
    }
    // Reaches through the harpoon pointer, so the log has to be destroyed before the rig.
    // Declaring it after the rig in each test ensures that.
    ~RopeLog() {
        harpoon->RopeUpdateAction.RemoveListener(this);
        harpoon->FinishRopeWorkAction.RemoveListener(this);
    }
};

}  // namespace

TEST(Harpoon, RopeIsSampledAtAbsoluteCurveTime) {
    struct Case {
        float length, wave, step, heightWave, widthWave;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 0.01f, 1.0f, 1.0f},
        {2.5f, 1.0f, 0.01f, 2.0f, 0.5f},
        {1.0f, 2.0f, 0.01f, 1.0f, 1.0f},  // twice the curve time for the same length
        {3.0f, 1.0f, 0.05f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " wave " << c.wave << " step " << c.step);
        HuntRig rig;
        rig.heroNode->SetEulerAngles({0.0f, 90.0f, 0.0f});  // forward +x, right -z
        Harpoon& harpoon = *rig.harpoon;
        // Linear curves make the expected offsets plain arithmetic: sideways equals the curve time
        // and upwards is half of it, before the width and height factors.
        harpoon.horizontalRopeCurve = engine::Curve::Linear({{0.0f, 0.0f}, {10.0f, 10.0f}});  // t
        harpoon.verticalRopeCurve = engine::Curve::Linear({{0.0f, 0.0f}, {10.0f, 5.0f}});     // t / 2
        harpoon.ropeWave = c.wave;
        harpoon.timeStep = c.step;
        harpoon.ropeHeightWave = c.heightWave;
        harpoon.ropeWidthWave = c.widthWave;
        harpoon.ropeLenght = c.length;

        const std::vector<RopePoint>& points = harpoon.CalculateRopeLines();
        // Curve time covered by the whole rope. Length 2.5 at wave 1 spans 2.5, which at a step of
        // 0.01 gives about 250 points; length 3 at a step of 0.05 gives about 60. The tolerance of
        // one point allows for rounding at the end.
        const float span = c.wave * c.length;
        EXPECT_NEAR(static_cast<float>(points.size()), span / c.step, 1.0f);
        const glm::vec3 hand = rig.heroNode->Find("Hand")->Position();
        const glm::vec3 forward = rig.heroNode->Forward();
        const glm::vec3 right = rig.heroNode->Right();
        // The expected positions rest on this heading, so a wrong rotation stops the test here
        // instead of failing at each point.
        ASSERT_NEAR(forward.x, 1.0f, 1e-5f);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const float t = static_cast<float>(i) * c.step;
            // Forward travel is spread evenly over the span, while the offsets use the curve time
            // itself. With wave 2 and length 1, the point at t = 1 lies 0.5 forward, 0.5 up and 1
            // to the right.
            const glm::vec3 expected = hand + forward * (c.length * t / span) +
                                       glm::vec3(0, t / 2 * c.heightWave, 0) + right * (t * c.widthWave);
            ASSERT_NEAR(glm::distance(points[i].PointLine, expected), 0.0f, 2e-3f) << "point " << i;
        }
        EXPECT_NEAR(glm::distance(harpoon.aroowTriggerContainer->Position(), points.back().PointLine), 0.0f,
                    1e-5f)
            << "the tip sits at the last point";
    }
}

TEST(Harpoon, ARopeOfNoLengthHasNoPointsAndLeavesTheTip) {
    HuntRig rig;
    Harpoon& harpoon = *rig.harpoon;
    // An arbitrary place away from the origin, so that any write to the tip would show.
    harpoon.aroowTriggerContainer->SetPosition({3.0f, 1.0f, 2.0f});
    RopeLog log(harpoon);
    harpoon.ropeLenght = 0.0f;
    EXPECT_TRUE(harpoon.CalculateRopeLines().empty());
    EXPECT_EQ(harpoon.aroowTriggerContainer->Position(), glm::vec3(3.0f, 1.0f, 2.0f));
    // The update is announced even when the rope is empty, so listeners get to see that there is
    // nothing to draw.
    EXPECT_EQ(log.frames.size(), 1u);

    // A shot of distance 0 still runs through and ends once.
    harpoon.ShootDistance = 0.0f;
    harpoon.RopeShoot();
    rig.StepUntilShotEnds();
    EXPECT_FALSE(harpoon.IsPlaying());
    EXPECT_EQ(log.finishes, 1);
}

// One full shot is run first and then judged from the log in order: flight, alignment, return.
TEST(Harpoon, AShotFliesStraightensAndReturnsAtTheGivenRates) {
    HuntRig rig;
    Harpoon& harpoon = *rig.harpoon;
    harpoon.ShootDistance = 10.0f;
    RopeLog log(harpoon);
    const glm::vec3 hand = rig.heroNode->Find("Hand")->Position();
    const glm::vec3 forward = rig.heroNode->Forward();

    harpoon.RopeShoot();
    EXPECT_TRUE(harpoon.IsPlaying());
    EXPECT_TRUE(harpoon.aroowTriggerContainer->ActiveSelf());
    // Stays at -1 until the rope first reaches the shoot distance; only that first frame is
    // recorded.
    int fullFrame = -1;
    int frame = 0;
    // The frame cap ends the loop if the shot never finishes; the IsPlaying check after it then
    // fails instead of the test hanging.
    while (harpoon.IsPlaying() && frame < 600) {
        rig.Step();
        ++frame;
        if (fullFrame < 0 && harpoon.ropeLenght >= harpoon.ShootDistance) fullFrame = frame;
        if (frame == 10) harpoon.RopeShoot();  // ignored: the flight goes on
        if (frame == 11) {
            EXPECT_GT(harpoon.ropeLenght, 1.0f) << "a second shot does not restart the flight";
        }
    }
    EXPECT_NEAR(fullFrame, 30, 1) << "the flight lasts 0.5 s";
    EXPECT_EQ(log.finishes, 1);
    EXPECT_FALSE(harpoon.IsPlaying());
    EXPECT_TRUE(harpoon.RopePoints().empty());
    EXPECT_FALSE(harpoon.aroowTriggerContainer->ActiveSelf());

    const auto firstReturn =
        std::find_if(log.frames.begin(), log.frames.end(), [](const auto& f) { return f.canReturn; });
    // Both checks are needed before stepping back one entry: the return must have been logged, and
    // something must have been logged ahead of it.
    ASSERT_NE(firstReturn, log.frames.end());
    ASSERT_NE(firstReturn, log.frames.begin());
    // The last picture before the return is one alignment step from the end: still off by more
    // than 0.01 somewhere, and within 0.01 after one more step at rate 10.
    const auto& lastAligning = *(firstReturn - 1);
    float worst = 0.0f;
    for (const glm::vec3& p : lastAligning.points)
        worst = std::max(worst, OffLine(p, hand, forward));
    // Together the two bounds pin the moment of the switch. At 60 frames per second one step keeps
    // 5/6 of the offset, so with a limit of 0.01 the worst point must lie between 0.01 and 0.012.
    EXPECT_GT(worst, Harpoon::alignError);
    EXPECT_LE(worst * (1.0f - 10.0f * HuntRig::kDt), Harpoon::alignError + 1e-5f);

    // Returning: two points; the tip closes in by 1/6 of the gap per frame until within 0.03.
    float previous = -1.0f;
    for (auto it = firstReturn; it != log.frames.end(); ++it) {
        ASSERT_EQ(it->points.size(), 2u);
        EXPECT_NEAR(glm::distance(it->points[0], hand), 0.0f, 1e-4f);
        const float gap = glm::distance(it->points[1], it->points[0]);
        EXPECT_GE(gap, Harpoon::returnError);
        if (previous > 0.0f) {
            EXPECT_NEAR(gap / previous, 5.0f / 6.0f, 1e-3f);
        }
        previous = gap;
    }
    // The last announced gap is still at least 0.03, but 5/6 of it is below that, so it lies
    // between 0.03 and 0.036. One picture more or less would break one of the two checks.
    EXPECT_LT(previous * 5.0f / 6.0f, Harpoon::returnError) << "ends on the step that closes the gap";
}

TEST(Harpoon, RebuildsReuseThePointStorage) {
    HuntRig rig;
    Harpoon& harpoon = *rig.harpoon;
    ASSERT_EQ(harpoon.ShootDistance, 6.0f) << "rope distance of level 1";
    // Read before the first shot, so growth during either shot would show in the comparison at the
    // end.
    const std::size_t capacity = harpoon.RopePointCapacity();
    RopeLog log(harpoon);
    // The second shot shows that emptying the rope at the end of the first one keeps the buffer.
    for (int shot = 0; shot < 2; ++shot) {
        harpoon.RopeShoot();
        rig.StepUntilShotEnds();
    }
    ASSERT_FALSE(log.frames.empty());
    for (const auto& f : log.frames)
        EXPECT_EQ(f.storage, log.frames.front().storage);
    EXPECT_EQ(harpoon.RopePointCapacity(), capacity);
    auto* line = rig.heroNode->Find("Rope")->GetComponent<engine::LineRenderer>();
    EXPECT_EQ(line->PositionCount(), 0);
}

TEST(Harpoon, CameraWidensWithTheRopeMoreForLongShots) {
    struct Case {
        float shootDistance, ropeDistance, size;
    };
    // The sizes fit two blends. The widest view goes from 13 at a shot of 6 to 15 at a shot of 13
    // and is held outside that range; the rope's share of the shot then leads from 13 to that
    // widest view. Shot 9.5 fully out gives 13 + 2 * 3.5 / 7 = 14, and shot 13 half out gives 13 +
    // 2 * 0.5 = 14. The last row checks that a zero distance still yields a proper size.
    const Case cases[] = {
        {6.0f, 6.0f, 13.0f},  {5.0f, 5.0f, 13.0f}, {13.0f, 13.0f, 15.0f}, {20.0f, 30.0f, 15.0f},
        {13.0f, 6.5f, 14.0f}, {9.5f, 9.5f, 14.0f}, {10.0f, 0.0f, 13.0f},  {0.0f, 0.0f, 13.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(HarpoonRenderer::CameraSize(c.shootDistance, c.ropeDistance), c.size, 1e-4f)
            << "shot " << c.shootDistance << " rope " << c.ropeDistance;
    }

    for (const float distance : {6.0f, 13.0f}) {
        HuntRig rig;
        rig.harpoon->ShootDistance = distance;
        std::vector<float> sizes;
        // The action is static and outlives this loop pass, so the listener, which writes to a
        // local vector, is removed below before that vector goes away.
        CineCameraController::ChangeCameraOrphograhicSizeAction.AddListener(
            &sizes, [&](CameraType type, float size) {
                EXPECT_EQ(type, CameraType::GameCamera);
                sizes.push_back(size);
            });
        rig.harpoon->RopeShoot();
        rig.StepUntilShotEnds();
        CineCameraController::ChangeCameraOrphograhicSizeAction.RemoveListener(&sizes);
        // Guards the dereferences of max_element and min_element, which return the end iterator
        // for an empty list.
        ASSERT_FALSE(sizes.empty());
        const float widest = *std::max_element(sizes.begin(), sizes.end());
        EXPECT_NEAR(widest, distance == 6.0f ? 13.0f : 15.0f, 1e-3f) << "shot distance " << distance;
        EXPECT_GE(*std::min_element(sizes.begin(), sizes.end()), 13.0f);
    }
}

TEST(Harpoon, RendererDrawsTheRopeAndHidesTheLoadedArrowDuringAShot) {
    HuntRig rig;
    auto* line = rig.heroNode->Find("Rope")->GetComponent<engine::LineRenderer>();
    engine::Node* loaded = rig.heroNode->Find("HarpoonArrow");
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->ActiveSelf());
    rig.harpoon->RopeShoot();
    int returnFrames = 0;
    while (rig.harpoon->IsPlaying()) {
        rig.Step();
        // The step that ends the shot also clears the line and shows the loaded arrow again, so
        // the checks for a running shot no longer apply.
        if (!rig.harpoon->IsPlaying()) break;
        EXPECT_FALSE(loaded->ActiveSelf());
        // The return announces its two-point rope from its second frame on.
        if (rig.harpoon->CanReturn() && ++returnFrames > 1) {
            EXPECT_EQ(line->PositionCount(), 2);
        }
        // During flight and alignment the line carries one position for each rope point.
        if (!rig.harpoon->CanReturn()) {
            EXPECT_EQ(line->PositionCount(), static_cast<int>(rig.harpoon->RopePoints().size()));
        }
    }
    // Proves that the two-position check above ran at least once.
    EXPECT_GT(returnFrames, 1);
    EXPECT_EQ(line->PositionCount(), 0);
    EXPECT_TRUE(loaded->ActiveSelf());
}

TEST(Harpoon, PropertiesComeFromTheBalanceAndOnlyTheirOwnUpgradeChangesThem) {
    HuntRig rig;
    Harpoon& harpoon = *rig.harpoon;
    EXPECT_EQ(harpoon.ShootDistance, 6.0f);
    EXPECT_EQ(harpoon.Damage, 10);
    // A reference into the stored player data: raising a level here does not touch the harpoon
    // until UpdateHarpoonData is called with that property.
    PlayerPropertiesValues& levels = rig.playerStorage.ConcretePlayerData->PlayerPropertiesValues;
    levels.UpgradeProperty(PlayerPropertyType::RopeDistance, 9);
    levels.UpgradeProperty(PlayerPropertyType::AttackForce, 3);
    // A property the harpoon does not use leaves both values alone, although both levels have
    // already gone up.
    harpoon.UpdateHarpoonData(PlayerPropertyType::CapacityBag);
    EXPECT_EQ(harpoon.ShootDistance, 6.0f);
    EXPECT_EQ(harpoon.Damage, 10);
    harpoon.UpdateHarpoonData(PlayerPropertyType::RopeDistance);
    EXPECT_EQ(harpoon.ShootDistance, 14.0f);
    EXPECT_EQ(harpoon.Damage, 10);
    harpoon.UpdateHarpoonData(PlayerPropertyType::AttackForce);
    EXPECT_EQ(harpoon.Damage, 20);
    // The longer rope needs more room, and it must be reserved with the upgrade rather than in
    // mid-shot. At a time step of 0.01, for example, 14 units would ask for 1400 points.
    EXPECT_GE(harpoon.RopePointCapacity(), static_cast<std::size_t>(14.0f / harpoon.timeStep));
}
