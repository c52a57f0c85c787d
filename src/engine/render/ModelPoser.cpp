/*
 * Turns animator parameters into offsets from a rest pose, moving a character made of separate
 * parts. Start records how each part stands and which parameters exist; LateUpdate then reads
 * those parameters, advances the timers of one-shot moves, mixes the offsets and hands them to
 * Pose. Later blocks there add to or replace what earlier ones set, so their order decides which
 * move wins. Poses are built from the rest values, so offsets don't pile up from frame to frame.
 */
#include "engine/render/ModelPoser.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kFlinchSeconds = 0.3f;
constexpr float kFearSeconds = 1.9f;  // as long as a frightened witch backs away

// Half a sine wave: 0 at the start, 1 halfway, back towards 0 at the end, so 0.175 s of 0.35 gives
// 1. An age of -1 (not running) gives 0, and a zero length never reaches the division.
float Pulse(float age, float length) {
    return age >= 0.0f && age < length ? std::sin(kPi * age / length) : 0.0f;
}

// Smooth step from 0 to 1, level at both ends: Ease(0.6, 0.9, 0.75) has t = 0.5 and gives 0.5. The
// bounds must differ, since their distance divides.
float Ease(float from, float to, float value) {
    const float t = std::clamp((value - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

constexpr const char* kMoveNames[] = {"MoveBlendVertical", "MoveBlendHorizontal", "BlendMove", "MoveBlend"};
constexpr const char* kSwingNames[] = {"Attack", "ThrowObject"};

}  // namespace

ModelPoser::Parameter ModelPoser::Declared(const char* name) const {
    const int id = Animator::StringToHash(name);
    return {id, animator != nullptr && animator->HasParameter(id)};
}

void ModelPoser::Awake() {
    // At load: a pooled character starting later in play finds room for its parameters.
    moves.reserve(std::size(kMoveNames));
    swings.reserve(std::size(kSwingNames));
}

void ModelPoser::Start() {
    Node& self = GetNode();
    if (animator == nullptr) animator = self.GetComponent<Animator>();
    if (body == nullptr) body = self.Find("Body");
    if (head == nullptr) head = self.Find("Head");
    if (leftArm == nullptr) leftArm = self.Find("ArmL");
    if (rightArm == nullptr) rightArm = self.Find("ArmR");
    if (handFlame == nullptr) handFlame = self.Find("HandFlame");
    // A missing part gets a Rest with a null node, which Pose skips.
    auto rest = [](Node* node) {
        return node != nullptr ? Rest{node, node->LocalPosition(), node->LocalRotation(), node->LocalScale()}
                               : Rest{};
    };
    bodyRest = rest(body);
    headRest = rest(head);
    leftRest = rest(leftArm);
    rightRest = rest(rightArm);
    bodyPosed = headPosed = leftPosed = rightPosed = Posed{};
    // clear() keeps the capacity reserved in Awake, so refilling needs no allocation.
    moves.clear();
    for (const char* name : kMoveNames) {
        if (Parameter p = Declared(name); p.present) moves.push_back(p);
    }
    swings.clear();
    for (const char* name : kSwingNames) {
        if (Parameter p = Declared(name); p.present) swings.push_back(p);
    }
    hit = Declared("Hit");
    dizzy = Declared("Dizzy");
    fear = Declared("Fear");
    inFire = Declared("InFire");
    inFireDead = Declared("InFireDead");
    fireInHand = Declared("FireInHand");
    idle = Declared("BlendIdle");
    walkStyle = Declared("BlendWalk");
    if (dizzy.present) MakeStars();
}

// Hangs the stars on the head, else the body, else the own node, so Start must look up the parts
// first. The spheres sit 120 degrees apart on a circle of radius 0.45.
void ModelPoser::MakeStars() {
    Node* anchor = head != nullptr ? head : (body != nullptr ? body : &GetNode());
    stars = &anchor->CreateChild("DizzyStars");
    stars->SetLocalPosition({0.0f, anchor == head ? 0.75f : 2.0f, 0.0f});
    for (int i = 0; i < 3; ++i) {
        Node& star = stars->CreateChild("Star");
        const float a = 2.0f * kPi * static_cast<float>(i) / 3.0f;
        star.SetLocalPosition({0.45f * std::cos(a), 0.0f, 0.45f * std::sin(a)});
        auto& look = star.AddComponent<MeshRenderer>();
        look.mesh = MeshKind::Sphere;
        look.size = glm::vec3(0.16f);
        look.color = Color::Hex(0xFFE45C);
        look.lit = false;
    }
    stars->SetActive(false);
}

bool ModelPoser::StarsShown() const {
    return stars != nullptr && stars->ActiveSelf();
}

void ModelPoser::Pose(const Rest& rest, Posed& posed, const glm::vec3& offset, const glm::vec3& eulerDegrees,
                      float scaleY) {
    Node* node = rest.node;
    if (node == nullptr) return;
    // The node's current values are compared too: if something else moved the part, the pose is
    // written again.
    if (posed.valid && posed.offset == offset && posed.euler == eulerDegrees && posed.scaleY == scaleY &&
        node->LocalPosition() == posed.position && node->LocalRotation() == posed.rotation &&
        node->LocalScale() == posed.scale) {
        return;  // the same pose again would write the same values
    }
    node->SetLocalPosition(rest.position + offset);
    // Multiplying on the right turns the part about its own rest axes, not the parent's.
    node->SetLocalRotation(rest.rotation * Node::QuatFromEuler(eulerDegrees));
    node->SetLocalScale({rest.scale.x, rest.scale.y * scaleY, rest.scale.z});
    posed = {true, offset, eulerDegrees, scaleY, node->LocalPosition(), node->LocalRotation(), node->LocalScale()};
}

void ModelPoser::LateUpdate() {
    if (animator == nullptr) return;
    const float dt = GetScene().Time().DeltaTime();
    clock += dt;

    float move = 0.0f;
    // The strongest blend counts whatever its sign: -0.8 and 0.3 give 0.8.
    for (const Parameter& p : moves)
        move = std::max(move, std::abs(animator->GetFloat(p.id)));
    move = std::clamp(move, 0.0f, 1.0f);
    // A walk style is how someone walks, not whether: it only shapes the steps.
    const float style = walkStyle.present ? std::clamp(animator->GetFloat(walkStyle.id), 0.0f, 1.0f) : 0.0f;
    // At full speed without style the phase runs at strideRate, at half speed at 0.7 of it.
    // Standing still resets it, so the next walk starts with arms and body at rest.
    if (move > 0.05f) {
        stride += dt * strideRate * (0.4f + 0.6f * move) * (1.0f + 0.5f * style);
    } else {
        stride = 0.0f;
    }
    // No early exit: both triggers are consumed in the same frame and start one swing together.
    for (const Parameter& p : swings) {
        if (animator->ConsumeTrigger(p.id)) swingAge = 0.0f;
    }
    if (hit.present && animator->ConsumeTrigger(hit.id)) flinchAge = 0.0f;
    if (fear.present && animator->ConsumeTrigger(fear.id)) fearAge = 0.0f;
    // Negative means not running. A timer set to 0 above already gains dt here, and returns to -1
    // once its length is reached.
    auto age = [dt](float& a, float length) {
        if (a < 0.0f) return;
        a += dt;
        if (a >= length) a = -1.0f;
    };
    age(swingAge, swingSeconds);
    age(flinchAge, kFlinchSeconds);
    age(fearAge, kFearSeconds);

    const bool isDizzy = dizzy.present && animator->GetBool(dizzy.id);
    const bool burning = inFire.present && animator->GetBool(inFire.id);
    const float slump = inFireDead.present ? std::clamp(animator->GetFloat(inFireDead.id), 0.0f, 1.0f) : 0.0f;
    const float torch = fireInHand.present ? std::clamp(animator->GetFloat(fireInHand.id), 0.0f, 1.0f) : 0.0f;
    const float swing = Pulse(swingAge, swingSeconds);
    // Unlike the swing, a flinch is strongest at once and fades evenly: 0.15 s in, it is 0.5 and
    // tilts the body by 7 degrees.
    const float flinch = flinchAge >= 0.0f ? 1.0f - flinchAge / kFlinchSeconds : 0.0f;
    const bool cowering = fearAge >= 0.0f;

    const float step = std::sin(stride);
    const float armSwing = 35.0f * (1.0f + style) * step * move;
    // The absolute value lifts the body twice per stride cycle, while the arms swing back and
    // forth once.
    glm::vec3 bodyOffset(0.0f, std::abs(step) * bobHeight * (1.0f + 1.5f * style) * move, 0.0f);
    glm::vec3 bodyTurn(10.0f * swing - 14.0f * flinch + 6.0f * style * move, 0.0f, 5.0f * step * move);
    float bodyScaleY = 1.0f;
    float leftPitch = armSwing;
    float rightPitch = -armSwing - 110.0f * swing - 90.0f * torch;
    float headYaw = 0.0f;
    if (idle.present) {
        // Standing still, each pose value looks different: a calm sway and a glance to one side
        // at the low end, a waved arm and then both arms up with a hop at the high end.
        const float pose = std::clamp(animator->GetFloat(idle.id), 0.0f, 1.0f);
        // Fades the idle look out as walking takes over, so the two don't fight.
        const float still = 1.0f - move;
        bodyTurn.z += (2.0f + 4.0f * pose) * std::sin(clock * (1.4f + 1.8f * pose)) * still;
        headYaw = (pose - 0.5f) * 50.0f * still;
        // The wave is complete at 0.9, where the cheer begins: at pose 0.95 the right arm is fully
        // up and the left halfway.
        const float wave = Ease(0.6f, 0.9f, pose) * still;
        const float cheer = Ease(0.9f, 1.0f, pose) * still;
        rightPitch -= (150.0f + 20.0f * std::sin(clock * 9.0f)) * wave;
        leftPitch -= (150.0f + 20.0f * std::sin(clock * 9.0f + kPi)) * cheer;
        bodyOffset.y += 0.06f * std::max(0.0f, std::sin(clock * 9.0f)) * cheer;
    }
    // Replaces both arm pitches, dropping walk, swing and torch, but adds to the body's turn and
    // offset.
    if (cowering) {
        bodyScaleY = 0.85f;
        bodyTurn.x -= 8.0f;
        bodyOffset.x += 0.02f * std::sin(clock * 40.0f);
        leftPitch = rightPitch = -150.0f;
    }
    // Comes after the cower so that burning arms win; the body scales multiply, so a cowering,
    // fully slumped body has 0.85 * 0.6 = 0.51 of its height. The slump also calms the struggle to
    // nothing at 1.
    if (burning) {
        leftPitch = rightPitch = -165.0f;
        bodyTurn.z += 8.0f * std::sin(clock * 14.0f) * (1.0f - slump);
        bodyOffset.y -= 0.5f * slump;
        bodyTurn.x += 25.0f * slump;
        bodyScaleY *= 1.0f - 0.4f * slump;
    }
    Pose(bodyRest, bodyPosed, bodyOffset, bodyTurn, bodyScaleY);
    Pose(leftRest, leftPosed, glm::vec3(0.0f), {leftPitch, 0.0f, 0.0f}, 1.0f);
    Pose(rightRest, rightPosed, glm::vec3(0.0f), {rightPitch, 0.0f, 0.0f}, 1.0f);
    Pose(headRest, headPosed, glm::vec3(0.0f), {0.0f, headYaw, isDizzy ? 12.0f * std::sin(clock * 7.0f) : 0.0f},
         1.0f);
    // Without the parameter the flame keeps whatever active state it was given.
    if (handFlame != nullptr && fireInHand.present) handFlame->SetActive(torch > 0.5f);
    if (stars != nullptr) {
        stars->SetActive(isDizzy);
        // One turn takes 1.5 s; fmod keeps the angle below 360.
        if (isDizzy) stars->SetLocalEulerAngles({0.0f, std::fmod(clock * 240.0f, 360.0f), 0.0f});
    }
}

}  // namespace engine
