// The game camera keeps the hero's range ring on screen at every rope level, in portrait and in
// landscape, wherever the ring lies on the floor (witches live nowhere else), and stands no
// farther back than the ring needs (the authored framing where it fits).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/Camera.h"
#include "engine/ui/Screen.h"
#include "journeys/HuntJourney.h"
#include "upgrades/UIUpgradeBuild.h"

namespace {

using RangeFramingJourney = HuntJourney;

constexpr int kTopRopeLevel = 16;
// The game camera's authored framing: its size 13 on the 1080 x 1920 portrait screen, whose
// shorter side then spans this much of the world on any screen.
constexpr float kRestShorterSpan = 2.0f * 13.0f * 1080.0f / 1920.0f;

TEST_F(RangeFramingJourney, TheRangeRingStaysInsideTheViewAtEveryRopeLevel) {
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    const engine::Node* ring = Hero().GetNode().Find("RangeZone");
    ASSERT_NE(ring, nullptr);
    const ::Level* meadow = Registry().LocationController->CurrencyLevel();
    ASSERT_NE(meadow, nullptr);
    // The floor's rectangle: the tutorial meadow is one.
    glm::vec2 floorLow{1e9f};
    glm::vec2 floorHigh{-1e9f};
    const glm::vec3 at = meadow->GetNode().Position();
    for (const glm::vec3& v : meadow->NavigationGeometry.vertices) {
        floorLow = glm::min(floorLow, glm::vec2(at.x + v.x, at.z + v.z));
        floorHigh = glm::max(floorHigh, glm::vec2(at.x + v.x, at.z + v.z));
    }
    const auto onFloor = [&](const glm::vec3& p) {
        return p.x >= floorLow.x && p.x <= floorHigh.x && p.z >= floorLow.y && p.z <= floorHigh.y;
    };
    struct ScreenCase {
        int width;
        int height;
    };
    for (const ScreenCase screen : {ScreenCase{1080, 1920}, ScreenCase{1920, 1080}}) {
        engine::Screen::SetSize(screen.width, screen.height);
        for (int level = 1; level <= kTopRopeLevel; ++level) {
            const std::string where = std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                                      ", rope level " + std::to_string(level);
            Record().PlayerPropertiesValues.UpgradeProperty(PlayerPropertyType::RopeDistance, level);
            // As a purchase in the shop announces it; the camera pulls back smoothly.
            UIUpgradeBuild::OnUpgradePlayerPropertyAction.Raise(PlayerPropertyType::RopeDistance);
            Run(3.0);
            ASSERT_TRUE(ring->ActiveInHierarchy()) << where << ": the hunt shows the ring";
            const engine::Camera* camera = engine::Camera::Main(session->Scene());
            ASSERT_NE(camera, nullptr);
            const float radius = ring->LocalScale().x;
            ASSERT_GT(radius, 5.0f) << where;
            const glm::vec3 centre = ring->Position();
            const glm::vec2 size = engine::Screen::Size();
            glm::vec2 low{1e9f};
            glm::vec2 high{-1e9f};
            int shown = 0;
            for (int i = 0; i < 72; ++i) {
                const float angle = static_cast<float>(i) * 3.14159265f / 36.0f;
                const glm::vec3 rim = centre + radius * glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
                const glm::vec3 p = camera->WorldToScreenPoint(rim, size);
                ASSERT_GT(p.z, 0.0f) << where;
                low = glm::min(low, glm::vec2(p));
                high = glm::max(high, glm::vec2(p));
                if (!onFloor(rim)) continue;
                ++shown;
                EXPECT_TRUE(p.x >= 0.0f && p.x <= size.x && p.y >= 0.0f && p.y <= size.y)
                    << where << ": the ring's rim on the floor is off screen at " << p.x << ", " << p.y;
            }
            EXPECT_GT(shown, 0) << where;
            // Tight where the ring decides: it spans most of the view's narrower way, or the camera
            // sees no more across its shorter side than its authored framing does.
            const float spanShare = std::max((high.x - low.x) / size.x, (high.y - low.y) / size.y);
            const float shorterSpan = 2.0f * camera->orthographicSize * std::min(size.x / size.y, 1.0f);
            if (shorterSpan > kRestShorterSpan * 1.01f) {
                EXPECT_GT(spanShare, 0.85f)
                    << where << ": stood back farther than the ring needs, size " << camera->orthographicSize;
            }
        }
    }
    engine::Screen::SetSize(1080, 1920);
}

}  // namespace
