#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace {

class Numbered : public engine::Component {
public:
    int number = 0;
};

std::vector<int> Visited(engine::Scene& scene) {
    std::vector<int> numbers;
    scene.ForEachComponent([&](engine::Component& c) {
        if (auto* numbered = dynamic_cast<Numbered*>(&c)) numbers.push_back(numbered->number);
    });
    return numbers;
}

engine::Node& Make(engine::Scene& scene, int number) {
    engine::Node& node = scene.CreateNode("n");
    node.AddComponent<Numbered>().number = number;
    return node;
}

// Destroying thousands of components closes their gaps over the next frames: on every frame
// between, each live component is still visited once, in wake order, and so are those made and
// destroyed while the gaps are being closed.
TEST(ComponentList, GapsCloseOverFramesWithEveryComponentVisitedOnceInWakeOrder) {
    engine::Scene scene;
    constexpr int kCount = 6000;
    std::vector<engine::Node*> nodes;
    for (int i = 0; i < kCount; ++i)
        nodes.push_back(&Make(scene, i));
    std::vector<int> expected;
    for (int i = 0; i < kCount; ++i) {
        if (i % 3 == 0 || (i > 1000 && i < 3000)) {
            scene.Destroy(*nodes[static_cast<std::size_t>(i)]);
        } else {
            expected.push_back(i);
        }
    }
    scene.Step(engine::Clock::kFixedStep);
    ASSERT_EQ(Visited(scene), expected);

    int next = kCount;
    for (int frame = 0; frame < 20; ++frame) {
        // One new, and one old one gone, every frame while the list closes up.
        Make(scene, next);
        expected.push_back(next++);
        const int gone = expected[static_cast<std::size_t>(frame) * 50];
        scene.Destroy(*nodes[static_cast<std::size_t>(gone)]);
        expected.erase(expected.begin() + frame * 50);
        scene.Step(engine::Clock::kFixedStep);
        ASSERT_EQ(Visited(scene), expected) << "frame " << frame;
    }
    scene.DestroyAll();
    EXPECT_TRUE(Visited(scene).empty());
}

}  // namespace
