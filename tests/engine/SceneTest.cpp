#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace {

// Records every lifecycle call it receives into a shared journal.
class Probe : public engine::Component {
public:
    Probe(std::vector<std::string>& journal, std::string name) : journal(journal), name(std::move(name)) {}
    void Awake() override { journal.push_back(name + ".Awake"); }
    void OnEnable() override { journal.push_back(name + ".OnEnable"); }
    void OnDisable() override { journal.push_back(name + ".OnDisable"); }
    void Start() override { journal.push_back(name + ".Start"); }
    void Update() override { journal.push_back(name + ".Update"); }
    void LateUpdate() override { journal.push_back(name + ".LateUpdate"); }
    void OnDestroy() override { journal.push_back(name + ".OnDestroy"); }

    std::vector<std::string>& journal;
    std::string name;
};

TEST(Scene, InstantiateWakesEverythingBeforeEnablingAnything) {
    std::vector<std::string> journal;  // outlives the scene, whose teardown still writes to it
    engine::Scene scene;
    scene.Instantiate([&](engine::Node& root) {
        root.AddComponent<Probe>(journal, "a");
        root.CreateChild("child").AddComponent<Probe>(journal, "b");
    });
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
}

TEST(Scene, FrameRunsStartThenUpdateThenLateUpdate) {
    std::vector<std::string> journal;  // outlives the scene, whose teardown still writes to it
    engine::Scene scene;
    scene.Instantiate([&](engine::Node& root) { root.AddComponent<Probe>(journal, "a"); });
    journal.clear();
    scene.Step(engine::Clock::kFixedStep);
    scene.Step(engine::Clock::kFixedStep);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(Scene, InactiveNodeWakesOnFirstActivationAndDisablesOnDeactivation) {
    std::vector<std::string> journal;  // outlives the scene, whose teardown still writes to it
    engine::Scene scene;
    engine::Node& root = scene.Instantiate([&](engine::Node& r) {
        engine::Node& child = r.CreateChild("child");
        child.AddComponent<Probe>(journal, "c");
        child.SetActive(false);
    });
    EXPECT_TRUE(journal.empty());
    engine::Node& child = *root.Find("child");
    child.SetActive(true);
    root.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    root.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST(Scene, DestroyIsDeferredToTheEndOfTheFrame) {
    std::vector<std::string> journal;  // outlives the scene, whose teardown still writes to it
    engine::Scene scene;
    engine::Node& node = scene.Instantiate([&](engine::Node& r) { r.AddComponent<Probe>(journal, "a"); });
    scene.Step(engine::Clock::kFixedStep);
    journal.clear();
    scene.Destroy(node);
    EXPECT_EQ(scene.Root().ChildCount(), 1u);
    scene.Step(engine::Clock::kFixedStep);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(scene.Root().ChildCount(), 0u);
}

TEST(Scene, DisabledComponentGetsNoFrameCalls) {
    std::vector<std::string> journal;  // outlives the scene, whose teardown still writes to it
    engine::Scene scene;
    Probe* probe = nullptr;
    scene.Instantiate([&](engine::Node& r) { probe = &r.AddComponent<Probe>(journal, "a"); });
    probe->SetEnabled(false);
    journal.clear();
    scene.Step(engine::Clock::kFixedStep);
    EXPECT_TRUE(journal.empty());
    probe->SetEnabled(true);
    scene.Step(engine::Clock::kFixedStep);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(Node, WorldTransformFollowsParent) {
    engine::Scene scene;
    engine::Node& parent = scene.CreateNode("parent");
    engine::Node& child = parent.CreateChild("child");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    child.SetLocalPosition({0, 0, 1});
    const glm::vec3 p = child.Position();
    EXPECT_NEAR(p.x, 11.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    child.SetPosition({0, 0, 0});
    EXPECT_NEAR(child.LocalPosition().z, -10.0f, 1e-4f);
}

TEST(Node, EulerAnglesRoundTripInZxyOrder) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 350}, {80, 10, 20}};
    for (const glm::vec3& e : cases) {
        const glm::vec3 back = engine::Node::EulerFromQuat(engine::Node::QuatFromEuler(e));
        const glm::quat a = engine::Node::QuatFromEuler(e);
        const glm::quat b = engine::Node::QuatFromEuler(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    // Yaw 90 turns forward (z) to the right (x).
    const glm::vec3 f = engine::Node::QuatFromEuler({0, 90, 0}) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(f.x, 1.0f, 1e-5f);
}

}  // namespace
