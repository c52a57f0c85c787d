// The game camera keeps the hero's range ring on screen at every rope level, in portrait and in
// landscape, and stands no farther back than the ring needs (the authored framing where it fits).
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
constexpr float kRestSize = 13.0f;  // the game camera's authored size

TEST_F(RangeFramingJourney, TheRangeRingStaysInsideTheViewAtEveryRopeLevel) {
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    const engine::Node* ring = Hero().GetNode().Find("RangeZone");
    ASSERT_NE(ring, nullptr);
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
            glm::vec2 low = size;
            glm::vec2 high{0.0f};
            for (int i = 0; i < 72; ++i) {
                const float angle = static_cast<float>(i) * 3.14159265f / 36.0f;
                const glm::vec3 p = camera->WorldToScreenPoint(
                    centre + radius * glm::vec3(std::cos(angle), 0.0f, std::sin(angle)), size);
                ASSERT_GT(p.z, 0.0f) << where;
                low = glm::min(low, glm::vec2(p));
                high = glm::max(high, glm::vec2(p));
            }
            EXPECT_GE(low.x, 0.0f) << where;
            EXPECT_GE(low.y, 0.0f) << where;
            EXPECT_LE(high.x, size.x) << where;
            EXPECT_LE(high.y, size.y) << where;
            // Tight where the ring decides: it spans most of the view's narrower way, or the camera
            // is at its authored, closest framing.
            const float spanShare = std::max((high.x - low.x) / size.x, (high.y - low.y) / size.y);
            if (camera->orthographicSize > kRestSize * 1.01f) {
                EXPECT_GT(spanShare, 0.85f)
                    << where << ": stood back farther than the ring needs, size " << camera->orthographicSize;
            } else {
                EXPECT_NEAR(camera->orthographicSize, kRestSize, 1e-4f) << where << ": the authored framing";
            }
        }
    }
    engine::Screen::SetSize(1080, 1920);
}

}  // namespace
