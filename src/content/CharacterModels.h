#pragma once

#include <vector>

#include "core/ResourceType.h"

namespace engine {
class MeshRenderer;
class Node;
class ModelPoser;
}  // namespace engine

// Low-poly looks for the characters, built from the renderer's shapes under a node whose origin is
// at the feet. Each look names its parts "Body", "Head", "ArmL" and "ArmR" and carries a
// ModelPoser, so an Animator on the same node poses it. Silhouettes tell the kinds apart at a
// glance: the hero's round cap and blue coat; witches in cone robes with antlers (deer), horns
// (demon), a tall starry hat (wizard) or pointed ears and a snout (wolf); hub workers broad, in an
// iron hat and a tabard; visitors slim and brightly dressed, men in hats, women with long hair and
// a skirt.
class CharacterModels {
public:
    static constexpr int kVisitorVariants = 6;

    // A visitor's look: its poser and every renderer of it, so the game can fade them all.
    struct VisitorLook {
        engine::ModelPoser* poser = nullptr;
        std::vector<engine::MeshRenderer*> renderers;
    };

    static engine::ModelPoser& Hero(engine::Node& root);
    // Witch kinds are the four witch resources; any other type gets the wizard.
    static engine::ModelPoser& Witch(engine::Node& root, ResourceType kind);
    // A guard in a wine-red tabard. The torch in its right hand ("HandFlame") shows while the
    // animator's "FireInHand" is up, and the arm holds it high.
    static engine::ModelPoser& Guard(engine::Node& root);
    // The same worker in soot grey over an ember shirt, for the hired fire staff.
    static engine::ModelPoser& FireStaff(engine::Node& root);
    // `variant` picks the colours; any number is wrapped into the kVisitorVariants looks.
    static VisitorLook Visitor(engine::Node& root, bool woman, int variant);
};
