#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include <glm/gtx/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/NodeLink.h"
#include "engine/scene/Scene.h"

namespace engine {

Node::Node(Scene& s, std::string n) : scene(s), name(std::move(n)) {}

Node::~Node() {
    while (links != nullptr)
        links->Detach();
    // Components, then children, end while everything else of the node (name, watchers) still stands,
    // whatever the order of the members.
    components.clear();
    children.clear();
}

Node& Node::CreateChild(std::string childName) {
    return scene.CreateNode(std::move(childName), this);
}

void Node::SetParent(Node* newParent, bool keepWorldPose) {
    if (newParent == nullptr) newParent = &scene.Root();
    // Going under its own descendant would cut the branch off as a cycle. These checks also stop
    // the root from being moved.
    if (newParent == parent || newParent == this || newParent->IsChildOf(*this)) return;
    // Both are read before the move, because world values are worked out through the current
    // parent.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRot = Rotation();
    // `self` keeps the node alive between leaving the old child list and joining the new one.
    std::unique_ptr<Node> self = parent->DetachChild(*this);
    ++scene.hierarchyVersion;
    parent = newParent;
    newParent->children.push_back(std::move(self));
    if (keepWorldPose) {
        SetPositionAndRotation(worldPosition, worldRot);
    } else {
        MarkDirty();
    }
    std::vector<Component*> changed;
    const bool wasActive = activeInHierarchy;
    RefreshActiveInHierarchy(changed);
    if (wasActive != activeInHierarchy) scene.Activate(changed);
}

std::unique_ptr<Node> Node::DetachChild(Node& child) {
    auto it =
        std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children.erase(it);
    return owned;
}

// Direct children are all compared before any is searched, so a direct child wins over a deeper
// node of the same name under an earlier sibling.
Node* Node::Find(std::string_view childName) const {
    for (const auto& child : children) {
        if (child->name == childName) return child.get();
    }
    for (const auto& child : children) {
        if (Node* found = child->Find(childName)) return found;
    }
    return nullptr;
}

bool Node::IsChildOf(const Node& ancestor) const {
    for (const Node* p = parent; p != nullptr; p = p->parent) {
        if (p == &ancestor) return true;
    }
    return false;
}

void Node::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    std::vector<Component*>& changed = scene.TakeActivationList();
    const bool wasActive = activeInHierarchy;
    RefreshActiveInHierarchy(changed);
    if (wasActive != activeInHierarchy) scene.Activate(changed);
    scene.ReturnActivationList();
}

// Needs the parent's flag to be current, so it sets this node first and then goes down. A branch
// whose state doesn't change is skipped: below a node with activeSelf false, switching an ancestor
// reaches nothing.
void Node::RefreshActiveInHierarchy(std::vector<Component*>& changed) {
    const bool now = activeSelf && (parent == nullptr || parent->activeInHierarchy);
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    for (const auto& c : components)
        changed.push_back(c.get());
    for (const auto& child : children)
        child->RefreshActiveInHierarchy(changed);
}

void Node::Attach(std::unique_ptr<Component> component, std::uint32_t typeId, bool hasUpdate,
                  bool hasLateUpdate) {
    component->node = this;
    component->scene = &scene;
    component->typeId = typeId;
    component->hasUpdate = hasUpdate;
    component->hasLateUpdate = hasLateUpdate;
    ++scene.hierarchyVersion;
    Component& ref = *component;
    components.push_back(std::move(component));
    scene.Adopt(ref);
}

void Node::MarkDirty() {
    if (worldDirty) return;  // a dirty node's subtree is dirty already
    worldDirty = true;
    ++transformVersion;
    if (watched) {  // the list lies in a line of its own, read only when it holds someone
        for (MoveWatcher* watcher : moveWatchers)
            watcher->NodeMoved();
    }
    for (const auto& child : children)
        child->MarkDirty();
}

void Node::AddMoveWatcher(MoveWatcher& watcher) {
    if (std::find(moveWatchers.begin(), moveWatchers.end(), &watcher) == moveWatchers.end())
        moveWatchers.push_back(&watcher);
    watched = true;
}

void Node::RemoveMoveWatcher(MoveWatcher& watcher) {
    moveWatchers.erase(std::remove(moveWatchers.begin(), moveWatchers.end(), &watcher), moveWatchers.end());
    watched = !moveWatchers.empty();
}

// Setting what is already there keeps the cached world transforms below.
void Node::SetLocalPosition(const glm::vec3& p) {
    if (p == localPosition) return;
    localPosition = p;
    MarkDirty();
}

void Node::SetLocalRotation(const glm::quat& q) {
    // Normalised before the comparison because the stored value has unit length too.
    const glm::quat normalized = glm::normalize(q);
    if (normalized == localRotation) return;
    localRotation = normalized;
    MarkDirty();
}

void Node::SetLocalScale(const glm::vec3& s) {
    if (s == localScale) return;
    localScale = s;
    MarkDirty();
}

glm::vec3 Node::LocalEulerAngles() const {
    return EulerFromQuat(localRotation);
}
namespace {
glm::quat EulerQuat(const glm::vec3& degrees);  // QuatFromEuler, below
}  // namespace

void Node::SetLocalEulerAngles(const glm::vec3& degrees) {
    const glm::quat q = EulerQuat(degrees);  // unit length already
    if (q == localRotation) return;
    localRotation = q;
    MarkDirty();
}

const glm::mat4& Node::LocalToWorld() const {
    if (worldDirty) {
        // Translation, rotation and scale written straight into the matrix: T * R * S.
        glm::mat4 local = glm::toMat4(localRotation);
        // Scaling the columns equals multiplying by the scale matrix on the right, so scale acts
        // before rotation.
        local[0] *= localScale.x;
        local[1] *= localScale.y;
        local[2] *= localScale.z;
        local[3] = glm::vec4(localPosition, 1.0f);
        if (parent != nullptr) {
            worldMatrix = parent->LocalToWorld() * local;
            // Carried apart from the matrix, whose columns also hold scale and can't be read back
            // directly as a rotation.
            worldRotation = glm::normalize(parent->Rotation() * localRotation);
        } else {
            worldMatrix = local;
            worldRotation = localRotation;
        }
        worldDirty = false;
        inverseDirty = true;
    }
    return worldMatrix;
}

const glm::mat4& Node::WorldToLocal() const {
    // Must come before the test, since a rebuild in LocalToWorld is what sets inverseDirty.
    const glm::mat4& world = LocalToWorld();
    if (inverseDirty) {
        worldInverse = glm::inverse(world);
        inverseDirty = false;
    }
    return worldInverse;
}

glm::vec3 Node::Position() const {
    return glm::vec3(LocalToWorld()[3]);
}

glm::quat Node::Rotation() const {
    // Called for its side effect of refreshing worldRotation.
    LocalToWorld();
    return worldRotation;
}

// Multiplies axis by axis and ignores rotation between levels: 3 under a parent scaled 2 gives 6.
glm::vec3 Node::LossyScale() const {
    glm::vec3 s = localScale;
    for (const Node* p = parent; p != nullptr; p = p->parent)
        s *= p->localScale;
    return s;
}

void Node::SetPosition(const glm::vec3& p) {
    // Most moving nodes sit right under an untransformed scene root: no matrix to apply.
    if (parent == nullptr || (parent->parent == nullptr && parent->HasIdentityLocal())) {
        SetLocalPosition(p);
        return;
    }
    SetLocalPosition(glm::vec3(parent->WorldToLocal() * glm::vec4(p, 1.0f)));
}

bool Node::HasIdentityLocal() const {
    return localPosition == glm::vec3(0.0f) && localRotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) &&
           localScale == glm::vec3(1.0f);
}

void Node::SetRotation(const glm::quat& q) {
    if (parent == nullptr) {
        SetLocalRotation(q);
        return;
    }
    // Solves parent rotation * local = q for the local part.
    SetLocalRotation(glm::inverse(parent->Rotation()) * q);
}

void Node::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Node::EulerAngles() const {
    return EulerFromQuat(Rotation());
}
void Node::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(QuatFromEuler(degrees));
}

glm::vec3 Node::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Node::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

void Node::LookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 direction = target - Position();
    // A target at the node's own position gives no direction to normalise, so the rotation stays
    // as it is.
    if (glm::dot(direction, direction) < 1e-12f) return;
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 upAxis = up;
    // The look rotation needs an up axis that isn't parallel to forward; within about 0.8 degrees
    // of that, z is used instead.
    if (std::abs(glm::dot(forward, glm::normalize(up))) > 0.9999f) upAxis = glm::vec3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(forward, upAxis));
}

namespace {

// The bits of a float and back (the browser build's library has no std::bit_cast).
std::uint32_t BitsOf(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
float FloatOf(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Sine and cosine of half an angle given in degrees, as polynomials over an eighth of a turn: the
// library's sincos spills its results through memory and slows down for the large arguments of spins
// that keep adding turns. Within 1e-7 of the exact values; exactly 0 and 1 at 0.
inline void HalfAngleSinCos(float degrees, float& s, float& c) {
    // Whole quarter turns of the half angle (180 degrees of the angle) off in one step, leaving at most
    // an eighth of a turn; the subtraction is exact. Rounded by the adder itself: below 2^22, adding
    // 1.5 * 2^23 leaves the nearest whole number in the low bits of the sum, so no conversion to and
    // from an integer lengthens the chain every later step waits on. Beyond that the angle carries no
    // turn worth keeping.
    constexpr float kRounder = 12582912.0f;
    const float turns = degrees * (1.0f / 180.0f);
    const bool inRange = std::abs(turns) < 4194304.0f;
    const float shifted = turns + kRounder;
    const std::uint32_t quarter = inRange ? BitsOf(shifted) : 0u;  // low bits
    const float rest = inRange ? degrees - 180.0f * (shifted - kRounder) : 0.0f;
    const float r = rest * (std::numbers::pi_v<float> / 360.0f);
    const float r2 = r * r;
    // Minimax polynomials for single precision on [-pi/4, pi/4].
    const float sinR = r + r * r2 * (-1.6666654611e-1f + r2 * (8.3321608736e-3f + r2 * -1.9515295891e-4f));
    const float cosR = 1.0f - 0.5f * r2 +
                       r2 * r2 * (4.166664568298827e-2f + r2 * (-1.388731625493765e-3f + r2 * 2.443315711809948e-5f));
    // The quarter picks (sin, cos), (cos, -sin), (-sin, -cos) or (-cos, sin) by masks, not by a branch:
    // spins pass through every quarter.
    const std::uint32_t odd = 0u - (quarter & 1u);
    const std::uint32_t sinBits = BitsOf(sinR);
    const std::uint32_t cosBits = BitsOf(cosR);
    const std::uint32_t sinSign = (quarter & 2u) << 30;
    const std::uint32_t cosSign = ((quarter + 1u) & 2u) << 30;
    s = FloatOf(((sinBits & ~odd) | (cosBits & odd)) ^ sinSign);
    c = FloatOf(((cosBits & ~odd) | (sinBits & odd)) ^ cosSign);
}

// Most poses and facings turn about one or two axes: no polynomial for the others.
void HalfAngleSinCosUnlessZero(float degrees, float& s, float& c) {
    if (degrees == 0.0f) {
        s = 0.0f;
        c = 1.0f;
        return;
    }
    HalfAngleSinCos(degrees, s, c);
}

// Always inlined: the spins' write waits on every step of it, a call and a packed return included.
[[gnu::always_inline]] inline glm::quat EulerQuat(const glm::vec3& degrees) {
    // Ry * Rx * Rz multiplied out by hand: one sine and cosine per half angle, no quaternion products,
    // and unit length without normalising.
    float sx, cx, sy, cy, sz, cz;
    // A turn about one axis alone, as most spins and facings are, is what the products below come to
    // then (but for the sign of a zero).
    if (degrees.y == 0.0f && degrees.z == 0.0f) {
        HalfAngleSinCos(degrees.x, sx, cx);
        return glm::quat(cx, sx, 0.0f, 0.0f);
    }
    if (degrees.x == 0.0f && degrees.z == 0.0f) {
        HalfAngleSinCos(degrees.y, sy, cy);
        return glm::quat(cy, 0.0f, sy, 0.0f);
    }
    if (degrees.x == 0.0f && degrees.y == 0.0f) {
        HalfAngleSinCos(degrees.z, sz, cz);
        return glm::quat(cz, 0.0f, 0.0f, sz);
    }
    HalfAngleSinCosUnlessZero(degrees.x, sx, cx);
    HalfAngleSinCosUnlessZero(degrees.y, sy, cy);
    HalfAngleSinCosUnlessZero(degrees.z, sz, cz);
    const float cycx = cy * cx;
    const float sysx = sy * sx;
    const float cysx = cy * sx;
    const float sycx = sy * cx;
    return glm::quat(cycx * cz + sysx * sz, cysx * cz + sycx * sz, sycx * cz - cysx * sz,
                     cycx * sz - sysx * cz);
}

}  // namespace

glm::quat Node::QuatFromEuler(const glm::vec3& degrees) {
    return EulerQuat(degrees);
}

glm::vec3 Node::EulerFromQuat(const glm::quat& q) {
    const glm::mat3 m = glm::toMat3(glm::normalize(q));
    // m[column][row]; the rotation is Ry * Rx * Rz.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    // Rounding can push the matrix entry just past 1, where asin gives NaN, hence the clamp.
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or -90 degrees, y and z turn about the same axis and can't be told apart, so
        // z stays 0 and y takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    // -90 becomes 270; a value a rounding error short of a full turn, such as 359.9998, becomes 0.
    auto wrap = [](float degrees) {
        float d = std::fmod(degrees, 360.0f);
        if (d < 0.0f) d += 360.0f;
        return d >= 359.9995f ? 0.0f : d;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

}  // namespace engine
