#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Image;
class Node;
class ParticleSystem;
class Text;
}  // namespace engine

// Looks of the hub's props, each built under a given node whose origin is on the floor, front
// (the side facing the game camera) towards -z. They are looks only: colliders and navigation
// cuts belong to the layout that places them.
class HubModels {
public:
    // The cage: a stone floor, wooden posts with iron bars round six spots, an open roof frame
    // (the camera sees the witches inside) and a barred door in the front wall.
    static constexpr float kCageHalfWidth = 2.4f;  // outer half size along x
    static constexpr float kCageHalfDepth = 1.7f;  // along z
    static constexpr float kCageDoorWidth = 1.3f;  // the door's opening, in the middle of the front
    static constexpr int kCageSpots = 6;
    struct CageLook {
        // Hinged at its left edge: local Euler y 90 swings it outwards, 0 closes it.
        engine::Node* door = nullptr;
        // Outside the door, facing it.
        engine::Node* guardPoint = nullptr;
        // Floor spots inside, front row first, left to right.
        std::vector<engine::Node*> spots;
    };
    static CageLook Cage(engine::Node& node);

    // The burning pillar: a stake on a round stone base with a plank platform, firewood round its
    // foot. The fire sits among the firewood: a small fire at local scale 1, a blaze over the
    // whole pillar at scale 5; it loops once played and stays stopped until then.
    static constexpr float kPillarBaseRadius = 1.1f;
    struct PillarLook {
        // On the platform in front of the stake, facing the camera: where the witch stands.
        engine::Node* standPoint = nullptr;
        // Beside the pillar, facing it: where its guard waits.
        engine::Node* guardPoint = nullptr;
        engine::ParticleSystem* fire = nullptr;
    };
    static PillarLook Pillar(engine::Node& node);

    // A burst of confetti over a visitor's head, played when the visitor cheers.
    static engine::ParticleSystem& HappyParticles(engine::Node& visitor);

    // The dashed outline of a zone for sale on the floor, `size` across (x, z), with the coin icon
    // and the count of coins still missing lying inside it.
    struct PriceRectangleLook {
        engine::Image* icon = nullptr;
        engine::Text* count = nullptr;
        // Where the flying coins aim: the middle of the rectangle.
        engine::Node* coinTarget = nullptr;
    };
    static PriceRectangleLook PriceRectangle(engine::Node& node, glm::vec2 size);

    // A stone wall `length` long along x with a gateway of `opening` in its middle, closed by a
    // wooden gate. `opening` is kept between 1 and `length` - 1.
    struct GateWallLook {
        // The two gate leaves in the gateway; hiding it opens the way.
        engine::Node* gate = nullptr;
        float opening = 0.0f;  // the width actually built
    };
    static GateWallLook GateWall(engine::Node& node, float length, float opening);
};
