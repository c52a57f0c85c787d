/*
 * Checks that a NodeLink hands back its node while the node exists and null once the scene has
 * deleted it. Deletion happens in Step, so the tests destroy, step a frame and only then expect
 * empty links. The last test uses no links: Chain components activate further nodes from OnEnable,
 * and a shared log shows how often and in which order they were enabled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/NodeLink.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kDt = engine::Clock::kFixedStep;

TEST(NodeLink, EmptiesWhenItsNodeOrAnAncestorIsDeleted) {
    engine::Scene scene;
    engine::Node& parent = scene.CreateNode("Parent");
    engine::Node& child = scene.CreateNode("Child", &parent);
    engine::Node& other = scene.CreateNode("Other");
    const engine::NodeLink toChild(child);
    const engine::NodeLink toOther(other);
    // A copy has to empty together with the link it came from, though only the node is destroyed.
    const engine::NodeLink copy = toChild;
    EXPECT_EQ(toChild.Get(), &child);

    // Only the parent is named; the child goes with it, which is what empties toChild.
    scene.Destroy(parent);
    EXPECT_EQ(toChild.Get(), &child) << "a destroy waits for the end of the frame";
    scene.Step(kDt);
    EXPECT_EQ(toChild.Get(), nullptr);
    EXPECT_FALSE(copy);
    EXPECT_EQ(toOther.Get(), &other);
    EXPECT_EQ(engine::NodeLink().Get(), nullptr);
}

// Links to one node come and go in any order (copies, reassignment, resets, links dropped before
// the node); the ones still held empty when it dies and the others never see it again.
TEST(NodeLink, LinksThatComeAndGoEmptyOnlyWhileHeld) {
    engine::Scene scene;
    engine::Node& target = scene.CreateNode("Target");
    engine::Node& other = scene.CreateNode("Other");
    std::vector<engine::NodeLink> held(6, engine::NodeLink(target));
    {
        const engine::NodeLink dropped(target);
        engine::NodeLink copied = dropped;
        EXPECT_EQ(copied.Get(), &target);
    }
    held[1] = engine::NodeLink(other);
    held[2].Reset();
    held.erase(held.begin() + 4);
    // The erase left five links, so this new one lands at index 5 and is the one moved from below.
    held.emplace_back(target);
    engine::NodeLink moved = std::move(held[5]);
    EXPECT_EQ(held[1].Get(), &other);
    EXPECT_EQ(held[2].Get(), nullptr);
    EXPECT_EQ(moved.Get(), &target);

    scene.Destroy(target);
    scene.Step(kDt);
    // Index 1 points to the other node and index 2 was reset, so these are the slots last set to
    // target, including the moved-from one.
    for (std::size_t i : {0u, 3u, 4u, 5u})
        EXPECT_EQ(held[i].Get(), nullptr) << "link " << i;
    EXPECT_EQ(moved.Get(), nullptr);
    EXPECT_EQ(held[1].Get(), &other);

    held.clear();
    scene.Destroy(other);
    scene.Step(kDt);
    EXPECT_EQ(moved.Get(), nullptr);
}

// Activates another node from its OnEnable, as pooled objects often do.
class Chain : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    engine::Node* next = nullptr;
    void OnEnable() override {
        log->push_back(GetNode().Name());
        if (next != nullptr) next->SetActive(true);
    }
};

TEST(NodeLink, NestedActivationsEnableEveryComponentOnce) {
    engine::Scene scene;
    std::vector<std::string> log;
    engine::Node& a = scene.CreateNode("A");
    engine::Node& b = scene.CreateNode("B");
    engine::Node& c = scene.CreateNode("C");
    // The nodes go inactive before they get components, so OnEnable cannot run while log is still
    // null.
    for (engine::Node* node : {&a, &b, &c})
        node->SetActive(false);
    for (engine::Node* node : {&a, &b, &c}) {
        auto& chain = node->AddComponent<Chain>();
        chain.log = &log;
        chain.next = node == &a ? &b : node == &b ? &c : nullptr;
        node->AddComponent<Chain>().log = &log;  // a second one after the nested activation
    }
    a.SetActive(true);
    // A's first Chain activates B before A's second Chain is enabled, and B does the same with C.
    // The second ones therefore log as the calls return: C, B, A.
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C", "C", "B", "A"}));
    for (int round = 0; round < 3; ++round) {
        log.clear();
        for (engine::Node* node : {&a, &b, &c})
            node->SetActive(false);
        a.SetActive(true);
        EXPECT_EQ(log.size(), 6u);
    }
}

}  // namespace
