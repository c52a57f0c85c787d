#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

class Animator;
class Node;

// Poses a low-poly character from its animator's parameters, after the frame's updates: a walk
// bob and arm swing from the move blends, livelier with the walk style "BlendWalk", a standing
// sway whose look follows "BlendIdle" (from calm to cheering), arm swings on "Attack" and
// "ThrowObject", a flinch on "Hit", circling stars while "Dizzy", a cower on "Fear", arms up and a
// struggle while "InFire", a slump with "InFireDead", a raised torch with "FireInHand" that shows
// the "HandFlame" part. Parameters the animator lacks are skipped. Parts left unset are found
// below the node by name: "Body", "Head", "ArmL", "ArmR", "HandFlame". Only these visual parts
// move; the game never reads them.
class ModelPoser : public Component {
public:
    Animator* animator = nullptr;  // the node's own when unset
    Node* body = nullptr;
    Node* head = nullptr;
    Node* leftArm = nullptr;
    Node* rightArm = nullptr;
    Node* handFlame = nullptr;  // shown while "FireInHand" is up, when the animator has it

    float bobHeight = 0.08f;
    float strideRate = 11.0f;  // radians per second at full speed
    float swingSeconds = 0.35f;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    bool StarsShown() const;
    Node* Stars() const { return stars; }

private:
    struct Rest {
        Node* node = nullptr;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    // The last pose given to a part and what that wrote, so that a part holding still costs no
    // rotation maths while nothing else has moved it either.
    struct Posed {
        bool valid = false;
        glm::vec3 offset{0.0f};
        glm::vec3 euler{0.0f};
        float scaleY = 1.0f;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    struct Parameter {
        int id = 0;
        bool present = false;
    };

    Parameter Declared(const char* name) const;
    static void Pose(const Rest& rest, Posed& posed, const glm::vec3& offset, const glm::vec3& eulerDegrees,
                     float scaleY);
    void MakeStars();

    Rest bodyRest, headRest, leftRest, rightRest;
    Posed bodyPosed, headPosed, leftPosed, rightPosed;
    std::vector<Parameter> moves;
    std::vector<Parameter> swings;
    Parameter hit, dizzy, fear, inFire, inFireDead, fireInHand, idle, walkStyle;
    Node* stars = nullptr;
    float stride = 0.0f;
    float swingAge = -1.0f;
    float flinchAge = -1.0f;
    float fearAge = -1.0f;
    float clock = 0.0f;
};

}  // namespace engine
