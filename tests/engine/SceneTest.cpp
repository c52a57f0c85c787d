#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cstdint>
#include <string>
#include <utility>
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

// Each overrides only some frame calls; all share the journal.
class UpdateOnly : public engine::Component {
public:
    UpdateOnly(std::vector<std::string>& journal, std::string name)
        : journal(journal), name(std::move(name)) {}
    void Update() override { journal.push_back(name + ".Update"); }
    std::vector<std::string>& journal;
    std::string name;
};

class LateUpdateOnly : public engine::Component {
public:
    LateUpdateOnly(std::vector<std::string>& journal, std::string name)
        : journal(journal), name(std::move(name)) {}
    void LateUpdate() override { journal.push_back(name + ".LateUpdate"); }
    std::vector<std::string>& journal;
    std::string name;
};

// Inherits its frame calls from a class above it.
class DerivedProbe : public Probe {
public:
    using Probe::Probe;
};

class Quiet : public engine::Component {};

// Destroys another component's node during its own Update.
class Destroyer : public engine::Component {
public:
    engine::Node* victim = nullptr;
    void Update() override {
        if (victim != nullptr) GetScene().Destroy(*victim);
        victim = nullptr;
    }
};

TEST(Scene, FrameCallsFollowWakeOrderWhateverEachComponentOverrides) {
    std::vector<std::string> journal;  // outlives the scene, whose teardown still writes to it
    engine::Scene scene;
    scene.Instantiate([&](engine::Node& root) {
        root.AddComponent<LateUpdateOnly>(journal, "l");
        root.AddComponent<Quiet>();
        root.CreateChild("a").AddComponent<UpdateOnly>(journal, "u");
        root.CreateChild("b").AddComponent<DerivedProbe>(journal, "d");
    });
    scene.Step(engine::Clock::kFixedStep);
    journal.clear();
    // Added after the first frame: it joins the end of both lists.
    scene.Root().CreateChild("late").AddComponent<Probe>(journal, "p");
    scene.Step(engine::Clock::kFixedStep);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "u.Update", "d.Update",
                                        "p.Update", "l.LateUpdate", "d.LateUpdate", "p.LateUpdate"}));
}

// Switches other components on and off during its own Update.
class Switcher : public engine::Component {
public:
    std::vector<std::pair<engine::Component*, bool>> switches;
    void Update() override {
        for (auto [component, on] : switches)
            component->SetEnabled(on);
        switches.clear();
    }
};

TEST(Scene, ComponentsSwitchedOnDuringUpdatesAreCalledThisFrameOnlyWhenTheyComeLater) {
    std::vector<std::string> journal;  // outlives the scene, whose teardown still writes to it
    engine::Scene scene;
    Probe* before = nullptr;
    Switcher* switcher = nullptr;
    Probe* self = nullptr;
    Probe* after = nullptr;
    scene.Instantiate([&](engine::Node& root) {
        before = &root.AddComponent<Probe>(journal, "before");
        switcher = &root.AddComponent<Switcher>();
        self = &root.AddComponent<Probe>(journal, "self");
        after = &root.AddComponent<Probe>(journal, "after");
    });
    scene.Step(engine::Clock::kFixedStep);
    before->SetEnabled(false);
    after->SetEnabled(false);
    scene.Step(engine::Clock::kFixedStep);  // their places are given up at the end of this frame
    journal.clear();
    // Both come back and "self" goes and comes back within one Update, before its own turn.
    switcher->switches = {{before, true}, {after, true}, {self, false}, {self, true}};
    scene.Step(engine::Clock::kFixedStep);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"before.OnEnable", "after.OnEnable", "self.OnDisable",
                                        "self.OnEnable", "self.Update", "after.Update", "before.LateUpdate",
                                        "self.LateUpdate", "after.LateUpdate"}));
}

TEST(Scene, ComponentsDestroyedInAFrameLeaveTheFrameCallsAndOthersKeepTheirOrder) {
    std::vector<std::string> journal;  // outlives the scene, whose teardown still writes to it
    engine::Scene scene;
    Destroyer* destroyer = nullptr;
    engine::Node* doomed = nullptr;
    scene.Instantiate([&](engine::Node& root) {
        root.AddComponent<Probe>(journal, "a");
        destroyer = &root.AddComponent<Destroyer>();
        doomed = &root.CreateChild("doomed");
        doomed->AddComponent<Probe>(journal, "b");
        root.CreateChild("c").AddComponent<UpdateOnly>(journal, "c");
    });
    scene.Step(engine::Clock::kFixedStep);
    destroyer->victim = doomed;
    journal.clear();
    scene.Step(engine::Clock::kFixedStep);  // destroyed at the end of this frame
    scene.Step(engine::Clock::kFixedStep);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "a.LateUpdate",
                                                 "b.LateUpdate", "b.OnDisable", "b.OnDestroy", "a.Update",
                                                 "c.Update", "a.LateUpdate"}));
}

class Shape : public engine::Component {};
class Circle : public Shape {};
class Square : public Shape {};
// An interface that is not a component, listed second so that its pointer is offset.
class Touchable {
public:
    virtual ~Touchable() = default;
    int touches = 0;
};
class Button : public engine::Component, public Touchable {};

TEST(Node, GetComponentFindsTheFirstComponentOfAClassOrDerivedFromIt) {
    engine::Scene scene;
    engine::Node& node = scene.CreateNode("node");
    Quiet& quiet = node.AddComponent<Quiet>();
    Circle& circle = node.AddComponent<Circle>();
    Button& button = node.AddComponent<Button>();
    Square& square = scene.CreateNode("other").AddComponent<Square>();
    // Twice each, so that the answers remembered from the first lookups are read back too.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(node.GetComponent<Quiet>(), &quiet);
        EXPECT_EQ(node.GetComponent<Shape>(), &circle);
        EXPECT_EQ(node.GetComponent<Circle>(), &circle);
        EXPECT_EQ(node.GetComponent<Square>(), nullptr);
        EXPECT_EQ(node.GetComponent<engine::Component>(), &quiet);
        EXPECT_EQ(node.GetComponent<Touchable>(), static_cast<Touchable*>(&button));
        EXPECT_EQ(square.GetNode().GetComponent<Shape>(), &square);
        EXPECT_EQ(square.GetNode().GetComponent<Circle>(), nullptr);
    }
    std::vector<Shape*> shapes;
    scene.Root().GetComponentsInChildren(shapes);
    EXPECT_EQ(shapes, (std::vector<Shape*>{&circle, &square}));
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
    // Once the parent moved, setting a world position goes through its new transform.
    parent.SetLocalPosition({0, 0, 5});
    child.SetPosition({0, 0, 0});
    EXPECT_NEAR(child.LocalPosition().x, 5.0f, 1e-4f);
    EXPECT_NEAR(child.LocalPosition().z, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(parent.InverseTransformPoint(child.Position()) - child.LocalPosition()), 0.0f,
                1e-4f);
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

// A node's transform version differs from the one seen when its world transform was last read
// exactly when something since may have changed that transform.
TEST(Scene, TransformVersionChangesExactlyWhenTheWorldTransformMay) {
    struct Case {
        const char* change;
        bool movedSinceRead;  // the grandparent moved once already since the child was read
        bool changes;
    };
    const Case cases[] = {
        {"grandparent moves", false, true},
        {"grandparent moves", true, true},
        {"parent turns", false, true},
        {"parent scales", false, true},
        {"child moves", false, true},
        {"child reparented", false, true},
        {"parent set where it is", false, false},
        {"sibling moves", false, false},
    };
    for (const Case& c : cases) {
        engine::Scene scene;
        engine::Node& grandparent = scene.CreateNode("grandparent");
        engine::Node& parent = scene.CreateNode("parent", &grandparent);
        engine::Node& child = scene.CreateNode("child", &parent);
        engine::Node& sibling = scene.CreateNode("sibling", &parent);
        engine::Node& elsewhere = scene.CreateNode("elsewhere");
        parent.SetLocalPosition({1, 0, 0});
        child.LocalToWorld();
        const std::uint64_t atRead = child.TransformVersion();
        if (c.movedSinceRead) grandparent.SetLocalPosition({0, 2, 0});
        const std::string change = c.change;
        if (change == "grandparent moves") grandparent.SetLocalPosition({0, 3, 0});
        if (change == "parent turns") parent.SetLocalEulerAngles({0, 90, 0});
        if (change == "parent scales") parent.SetLocalScale(glm::vec3(2.0f));
        if (change == "child moves") child.SetLocalPosition({0, 0, 1});
        if (change == "child reparented") child.SetParent(&elsewhere, false);
        if (change == "parent set where it is") parent.SetLocalPosition({1, 0, 0});
        if (change == "sibling moves") sibling.SetLocalPosition({5, 0, 0});
        EXPECT_EQ(child.TransformVersion() != atRead, c.changes)
            << c.change << (c.movedSinceRead ? " (moved before)" : "");
    }
}

}  // namespace
