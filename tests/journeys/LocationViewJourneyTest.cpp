// Out hunting the game camera spends the screen on the location: wherever the hero stands, walls
// included, the ground seen at the view's corners lies on the floor or just past its edge, in
// portrait and in landscape, and the hero stays large enough to read on a phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/ui/Screen.h"
#include "journeys/HubJourney.h"

namespace {

using LocationViewJourney = HubJourney;

// How far past the floor's edge the view may reach: the wall and a strip beyond it (the tutorial's
// small meadow is a little shorter than a portrait view wide enough for the range ring).
constexpr float kEdgeAllowance = 3.0f;
// The hero's height on screen against the screen's shorter side, at the least: most of what the
// authored portrait framing shows (8 %).
constexpr float kLeastHeroShare = 0.075f;
constexpr float kHeroHeight = 2.0f;

struct ScreenShape {
    int width;
    int height;
};
constexpr ScreenShape kScreens[] = {{1080, 1920}, {1920, 1080}, {1440, 1080}};

struct FloorBox {
    glm::vec2 low{std::numeric_limits<float>::max()};
    glm::vec2 high{std::numeric_limits<float>::lowest()};
};

FloorBox FloorOf(const Level& level) {
    FloorBox box;
    const glm::vec3 at = level.GetNode().Position();
    for (const glm::vec3& v : level.NavigationGeometry.vertices) {
        box.low = glm::min(box.low, glm::vec2(at.x + v.x, at.z + v.z));
        box.high = glm::max(box.high, glm::vec2(at.x + v.x, at.z + v.z));
    }
    return box;
}

// Where the view's corner (sx, sy in -1..1) meets the ground, for the orthographic main camera.
glm::vec3 CornerOnGround(const engine::Camera& camera, float aspect, float sx, float sy) {
    const engine::Node& eye = camera.GetNode();
    const glm::vec3 onLens = eye.Position() + eye.Right() * (sx * camera.orthographicSize * aspect) +
                             eye.Up() * (sy * camera.orthographicSize);
    const glm::vec3 forward = eye.Forward();
    return onLens + forward * (-onLens.y / forward.y);
}

struct Spot {
    const char* name;
    float x, z;  // 0..1 across the floor's box
};
// The middle, the four walls and two corners (the floor's box is walkable at these on every
// location tested: a full rectangle).
constexpr Spot kSpots[] = {{"middle", 0.5f, 0.5f},     {"west wall", 0.0f, 0.5f}, {"east wall", 1.0f, 0.5f},
                           {"south wall", 0.5f, 0.0f}, {"north wall", 0.5f, 1.0f}, {"south-west", 0.0f, 0.0f},
                           {"north-east", 1.0f, 1.0f}};

void ExpectTheFloorFillsTheView(LocationViewJourney& game, const std::string& location) {
    const ::Level* level = game.Registry().LocationController->CurrencyLevel();
    ASSERT_NE(level, nullptr);
    const FloorBox floor = FloorOf(*level);
    // Inside the walls by the hero's half width.
    constexpr float kInside = 0.7f;
    for (const ScreenShape screen : kScreens) {
        engine::Screen::SetSize(screen.width, screen.height);
        const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
        for (const Spot& spot : kSpots) {
            const glm::vec2 at = glm::mix(floor.low + kInside, floor.high - kInside, glm::vec2(spot.x, spot.z));
            game.Hero().GetNode().SetPosition({at.x, 0.0f, at.y});
            game.Run(0.5);
            const std::string where = location + ", " + std::to_string(screen.width) + "x" +
                                      std::to_string(screen.height) + ", " + spot.name;
            const engine::Camera* camera = engine::Camera::Main(game.session->Scene());
            ASSERT_NE(camera, nullptr);
            for (const float sx : {-1.0f, 1.0f}) {
                for (const float sy : {-1.0f, 1.0f}) {
                    const glm::vec3 ground = CornerOnGround(*camera, aspect, sx, sy);
                    EXPECT_GE(ground.x, floor.low.x - kEdgeAllowance) << where;
                    EXPECT_LE(ground.x, floor.high.x + kEdgeAllowance) << where;
                    EXPECT_GE(ground.z, floor.low.y - kEdgeAllowance) << where;
                    EXPECT_LE(ground.z, floor.high.y + kEdgeAllowance) << where;
                }
            }
            const glm::vec2 size = engine::Screen::Size();
            const glm::vec3 feet = game.Hero().GetNode().Position();
            const glm::vec3 low = camera->WorldToScreenPoint(feet, size);
            const glm::vec3 high = camera->WorldToScreenPoint(feet + glm::vec3(0.0f, kHeroHeight, 0.0f), size);
            for (const glm::vec3& p : {low, high}) {
                EXPECT_TRUE(p.x >= 0.0f && p.x <= size.x && p.y >= 0.0f && p.y <= size.y) << where << ": hero off screen";
            }
            EXPECT_GE(glm::distance(glm::vec2(low), glm::vec2(high)), kLeastHeroShare * std::min(size.x, size.y))
                << where << ": the hero is too small to read";
        }
    }
    engine::Screen::SetSize(1080, 1920);
}

TEST_F(LocationViewJourney, TheTutorialMeadowFillsTheViewWhereverTheHeroStands) {
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    ASSERT_EQ(Hero().CurrencyWorld(), WorldType::Tutorial);
    ExpectTheFloorFillsTheView(*this, "tutorial");
}

TEST_F(LocationViewJourney, TheLongValleyFillsTheViewWhereverTheHeroStands) {
    StartInTheHubWith({});
    TravelToTheLocation();
    ASSERT_EQ(Hero().CurrencyWorld(), WorldType::Level_01);
    ExpectTheFloorFillsTheView(*this, "valley");
}

}  // namespace
