#pragma once

#include "core/ResourceType.h"

namespace engine {
class Node;
class ModelPoser;
}  // namespace engine

// Low-poly looks for the characters, built from the renderer's shapes under a node whose origin is
// at the feet. Each look names its parts "Body", "Head", "ArmL" and "ArmR" and carries a
// ModelPoser, so an Animator on the same node poses it. Silhouettes tell the kinds apart at a
// glance: the hero's round cap and blue coat; witches in cone robes with antlers (deer), horns
// (demon), a tall starry hat (wizard) or pointed ears and a snout (wolf).
class CharacterModels {
public:
    static engine::ModelPoser& Hero(engine::Node& root);
    // Witch kinds are the four witch resources; any other type gets the wizard.
    static engine::ModelPoser& Witch(engine::Node& root, ResourceType kind);
};
