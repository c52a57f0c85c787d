/*
 * Builds pickups and the camera rig from their content code in a bare scene and checks the
 * resulting nodes without taking a step. One test copies the template of each catalogue record;
 * the other builds a coin directly and compares its front face with the game camera's offset. An
 * ASSERT guards each looked-up pointer before it is used.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "camera/VirtualCamera.h"
#include "content/CameraRigContent.h"
#include "content/ResourceContent.h"
#include "core/DependencyContainer.h"
#include "core/Tags.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "resources/PickUpResource.h"
#include "resources/ResourcesStorage.h"

TEST(PickUpTemplates, EveryCatalogueRecordMakesATaggedPickUpOfItsTypeWithATriggerAndAPile) {
    ResourcesStorage resources;
    ResourceContent::Fill(resources);
    engine::Scene scene;
    engine::PhysicsWorld physics{scene};
    // A catalogue that came out empty would let the loop below pass without checking anything.
    ASSERT_EQ(resources.Resources.resources.size(), 6u);
    for (const Resource& record : resources.Resources.resources) {
        SCOPED_TRACE(static_cast<int>(record.ResourceType));
        ASSERT_TRUE(record.PickUpResourceTemplate);
        engine::Node& copy = scene.Instantiate(record.PickUpResourceTemplate);
        EXPECT_TRUE(copy.CompareTag(Tags::PickUp));
        const auto* pickUp = copy.GetComponent<PickUpResource>();
        ASSERT_NE(pickUp, nullptr);
        EXPECT_EQ(pickUp->ResourceType, record.ResourceType);
        ASSERT_NE(pickUp->Trigger(), nullptr);
        EXPECT_TRUE(pickUp->Trigger()->IsTrigger());
        EXPECT_GT(pickUp->Trigger()->Radius(), 0.5f) << "the hero touches it when it walks past";
        ASSERT_NE(pickUp->BodyTransform, nullptr);
        EXPECT_EQ(pickUp->BodyTransform->Parent(), &copy);
        EXPECT_FALSE(pickUp->BodyTransform->Children().empty());
    }
}

TEST(PickUpTemplates, TheFrontCoinOfAPileFacesTheGameCamera) {
    DependencyContainer registry;
    engine::Scene scene;
    engine::PhysicsWorld physics{scene};
    glm::vec3 towardsCamera(0.0f);
    {
        // Drops the log lines written while the rig is built. SetSink hands back the sink it
        // replaces, and that one goes in again before the first ASSERT, so a failure cannot leave
        // later tests silent.
        engine::Log::Sink previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        scene.Instantiate([&](engine::Node& root) { CameraRigContent::Build(root, registry); });
        engine::Log::SetSink(std::move(previous));
    }
    const engine::Node* gameCamera = scene.Root().Find("GameCamera");
    ASSERT_NE(gameCamera, nullptr);
    // Normalized, so its dot product with the face's up axis is the cosine of the angle between
    // them: above 0.98 allows a tilt of about 11 degrees.
    towardsCamera = glm::normalize(gameCamera->GetComponent<VirtualCamera>()->followOffset);

    engine::Node& coin =
        scene.Instantiate([](engine::Node& root) { ResourceContent::BuildPickUp(root, ResourceType::Coin); });
    const engine::Node* face = coin.Find("FaceCoin");
    ASSERT_NE(face, nullptr);
    // A coin's face is across its local up axis.
    EXPECT_GT(glm::dot(face->Up(), towardsCamera), 0.98f);
}
