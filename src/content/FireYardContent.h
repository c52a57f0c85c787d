#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Node;
struct NavAreaGeometry;
}  // namespace engine
class BarEventZone;
class FirePersonalController;
class GameAssets;
class TorchPlace;

// The yard's corner by the fire lane: the torch place (a brazier with a rack of torches and its
// floor zone) and the fire staff's posts, with the staff themselves: hub workers in soot grey who
// carry a torch raised in the right hand. The rack cuts the hub's navigation mesh.
class FireYardContent {
public:
    struct Built {
        TorchPlace* torchPlace = nullptr;
        BarEventZone* torchZone = nullptr;
        FirePersonalController* staff = nullptr;
    };

    static constexpr glm::vec3 kTorchPlacePosition{-7.6f, 0.0f, -9.0f};
    // The rack's block, centred on the torch place; walkers keep out of it.
    static constexpr glm::vec3 kRackSize{0.8f, 1.4f, 2.2f};
    // The floor zone lies east of the rack, towards the yard's middle.
    static constexpr glm::vec3 kTorchZoneOffset{1.6f, 0.0f, 0.0f};
    static constexpr float kTorchZoneRadius = 1.0f;
    // Posts: a grid of kPostColumns × kPostRows from kFirstPost, kPostSpacing apart, west and south
    // of the torch place. Enough for the most staff the balance ever hires, and two to spare.
    static constexpr glm::vec3 kFirstPost{-17.0f, 0.0f, -10.5f};
    static constexpr int kPostColumns = 5;
    static constexpr int kPostRows = 2;
    static constexpr float kPostSpacing = 2.0f;

    static Built Build(engine::Node& hub, GameAssets& assets, engine::NavAreaGeometry& navigation);
};
