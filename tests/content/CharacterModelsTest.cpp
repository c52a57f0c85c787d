/*
 * Builds character looks in small scenes and checks what callers rely on: the list of renderers a
 * visitor look returns, the clothes each variant gives, and the torch that guards and fire staff
 * show. The visitor checks read the nodes straight after Instantiate. The torch checks need an
 * animator and a step after each parameter change, because the pose and the flame follow on the
 * step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "content/CharacterModels.h"
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelPoser.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Node;

// The body colour of a visitor look: its clothes.
engine::Color Clothes(const Node& root) {
    // Both lookups are dereferenced unchecked, so the look must have a Body node with a renderer.
    return root.Find("Body")->GetComponent<engine::MeshRenderer>()->color;
}

// Compares exactly, with no tolerance: a wrapped index has to give the very same colour.
bool Same(const engine::Color& a, const engine::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(CharacterModels, AVisitorLookHandsOverEveryRendererItMadeAndNoOther) {
    for (bool woman : {false, true}) {
        for (int variant = 0; variant < CharacterModels::kVisitorVariants; ++variant) {
            engine::Scene scene;
            CharacterModels::VisitorLook look;
            engine::MeshRenderer* marker = nullptr;
            Node& root = scene.Instantiate([&](Node& node) {
                // Something the template put on the node first; the look does not fade it.
                marker = &node.CreateChild("Marker").AddComponent<engine::MeshRenderer>();
                look = CharacterModels::Visitor(node, woman, variant);
            });
            SCOPED_TRACE((woman ? "woman " : "man ") + std::to_string(variant));
            ASSERT_NE(look.poser, nullptr);
            EXPECT_EQ(root.GetComponent<engine::ModelPoser>(), look.poser);
            std::vector<engine::MeshRenderer*> all;
            root.GetComponentsInChildren(all);
            // What is left after taking out the marker is exactly what the look itself created.
            all.erase(std::remove(all.begin(), all.end(), marker), all.end());
            const std::set<engine::MeshRenderer*> expected(all.begin(), all.end());
            const std::set<engine::MeshRenderer*> handed(look.renderers.begin(), look.renderers.end());
            // A set drops duplicates, so it is smaller than the list if a renderer was handed over
            // twice.
            EXPECT_EQ(handed.size(), look.renderers.size()) << "no renderer twice";
            // Comparing sets finds both a renderer left out and one that does not belong, whatever
            // their order.
            EXPECT_EQ(handed, expected);
            for (const char* part : {"Body", "Head", "ArmL", "ArmR"})
                EXPECT_NE(root.Find(part), nullptr) << part;
            // Men wear hats, women long hair: told apart at a glance.
            EXPECT_EQ(root.Find("HatCrown") != nullptr, !woman);
            EXPECT_EQ(root.Find("LongHair") != nullptr, woman);
        }
    }
}

TEST(CharacterModels, VisitorVariantsDressDifferentlyAndAnyIndexWraps) {
    engine::Scene scene;
    std::vector<engine::Color> clothes;
    // Always a woman's look, so the variant is the only thing that can change the colour.
    auto dress = [&](int variant) {
        Node& root = scene.Instantiate([&](Node& node) { CharacterModels::Visitor(node, true, variant); });
        return Clothes(root);
    };
    for (int variant = 0; variant < CharacterModels::kVisitorVariants; ++variant) {
        const engine::Color c = dress(variant);
        // Each colour is compared with all earlier ones, which covers every pair of variants.
        for (const engine::Color& earlier : clothes)
            EXPECT_FALSE(Same(c, earlier)) << "variant " << variant;
        clothes.push_back(c);
    }
    EXPECT_TRUE(Same(dress(CharacterModels::kVisitorVariants), clothes.front()));
    // In C++, -1 % n is -1 and not n - 1, so negative indices need more than a plain remainder.
    EXPECT_TRUE(Same(dress(-1), clothes.back()));
    // Seven full turns below -1: adding the count once to the raw index would not bring it into
    // range.
    EXPECT_TRUE(Same(dress(-7 * CharacterModels::kVisitorVariants - 1), clothes.back()));
}

TEST(CharacterModels, AGuardHoldsItsTorchHighOnlyWhileFireInHandIsUp) {
    for (bool fireStaff : {false, true}) {
        engine::Scene scene;
        engine::Animator* animator = nullptr;
        Node& root = scene.Instantiate([&](Node& node) {
            if (fireStaff) {
                CharacterModels::FireStaff(node);
            } else {
                CharacterModels::Guard(node);
            }
            animator = &node.AddComponent<engine::Animator>();
            // The parameters are declared by hand here; FireInHand is the one this test changes.
            animator->AddFloat("MoveBlend");
            animator->AddFloat("FireInHand");
            animator->AddTrigger("ThrowObject");
        });
        SCOPED_TRACE(fireStaff ? "fire staff" : "guard");
        Node* flame = root.Find("HandFlame");
        Node* arm = root.Find("ArmR");
        ASSERT_NE(flame, nullptr);
        ASSERT_NE(arm, nullptr);
        EXPECT_TRUE(flame->IsChildOf(*arm)) << "the torch moves with the right arm";
        // The flame has to be hidden after a step with FireInHand still at its starting value.
        scene.Step(engine::Clock::kFixedStep);
        EXPECT_FALSE(flame->ActiveInHierarchy());

        animator->SetFloat(engine::Animator::StringToHash("FireInHand"), 1.0f);
        scene.Step(engine::Clock::kFixedStep);
        // Asserted, because the positions read below are meant for the raised arm.
        ASSERT_TRUE(flame->ActiveInHierarchy());
        // The flame burns above the fist and out in front, clear of the body.
        const Node* tip = flame->Find("Flame");
        ASSERT_NE(tip, nullptr);
        // The origin of the HandFlame node serves as the position of the fist.
        const glm::vec3 fist = flame->Position();
        EXPECT_GT(tip->Position().y, fist.y + 0.3f);
        // The root is not turned, so in front of the body means a larger z.
        EXPECT_GT(fist.z, root.Position().z + 0.3f);
    }
}

}  // namespace
