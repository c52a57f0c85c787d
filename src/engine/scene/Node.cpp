#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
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
}

Node& Node::CreateChild(std::string childName) {
    return scene.CreateNode(std::move(childName), this);
}

void Node::SetParent(Node* newParent, bool keepWorldPose) {
    if (newParent == nullptr) newParent = &scene.Root();
    if (newParent == parent || newParent == this || newParent->IsChildOf(*this)) return;
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRot = Rotation();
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
    for (MoveWatcher* watcher : moveWatchers)
        watcher->NodeMoved();
    for (const auto& child : children)
        child->MarkDirty();
}

void Node::AddMoveWatcher(MoveWatcher& watcher) {
    if (std::find(moveWatchers.begin(), moveWatchers.end(), &watcher) == moveWatchers.end())
        moveWatchers.push_back(&watcher);
}

void Node::RemoveMoveWatcher(MoveWatcher& watcher) {
    moveWatchers.erase(std::remove(moveWatchers.begin(), moveWatchers.end(), &watcher), moveWatchers.end());
}

// Setting what is already there keeps the cached world transforms below.
void Node::SetLocalPosition(const glm::vec3& p) {
    if (p == localPosition) return;
    localPosition = p;
    MarkDirty();
}

void Node::SetLocalRotation(const glm::quat& q) {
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
void Node::SetLocalEulerAngles(const glm::vec3& degrees) {
    const glm::quat q = QuatFromEuler(degrees);  // unit length already
    if (q == localRotation) return;
    localRotation = q;
    MarkDirty();
}

const glm::mat4& Node::LocalToWorld() const {
    if (worldDirty) {
        // Translation, rotation and scale written straight into the matrix: T * R * S.
        glm::mat4 local = glm::toMat4(localRotation);
        local[0] *= localScale.x;
        local[1] *= localScale.y;
        local[2] *= localScale.z;
        local[3] = glm::vec4(localPosition, 1.0f);
        if (parent != nullptr) {
            worldMatrix = parent->LocalToWorld() * local;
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
    LocalToWorld();
    return worldRotation;
}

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
    if (glm::dot(direction, direction) < 1e-12f) return;
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 upAxis = up;
    if (std::abs(glm::dot(forward, glm::normalize(up))) > 0.9999f) upAxis = glm::vec3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(forward, upAxis));
}

namespace {

// Sine and cosine of half an angle given in degrees, as polynomials over an eighth of a turn: the
// library's sincos spills its results through memory and slows down for the large arguments of spins
// that keep adding turns. Within 2e-7 of the exact values.
void HalfAngleSinCos(float degrees, float& s, float& c) {
    if (degrees == 0.0f) {  // most poses and facings turn about one or two axes
        s = 0.0f;
        c = 1.0f;
        return;
    }
    // Whole 720-degree periods of the half angle off, so the quaternion stays the same; then quarter
    // turns of the half angle off, leaving at most an eighth of a turn. Rounded through integers:
    // nearbyint keeps the floating-point flags, which costs more than the whole polynomial.
    const auto nearest = [](float x) {
        return static_cast<float>(static_cast<long long>(x + (x < 0.0f ? -0.5f : 0.5f)));
    };
    const float periods = degrees * (1.0f / 720.0f);
    const float wrapped = std::abs(periods) < 1e15f ? degrees - 720.0f * nearest(periods) : 0.0f;
    const float half = wrapped * (std::numbers::pi_v<float> / 360.0f);
    const float quarter = nearest(half * (2.0f / std::numbers::pi_v<float>));
    const float r = half - quarter * (std::numbers::pi_v<float> / 2.0f);
    const float r2 = r * r;
    const float sinR =
        r * (1.0f + r2 * (-1.0f / 6 + r2 * (1.0f / 120 + r2 * (-1.0f / 5040 + r2 * (1.0f / 362880)))));
    const float cosR =
        1.0f +
        r2 * (-0.5f + r2 * (1.0f / 24 + r2 * (-1.0f / 720 + r2 * (1.0f / 40320 + r2 * (-1.0f / 3628800)))));
    switch (static_cast<int>(quarter) & 3) {
        case 0:
            s = sinR;
            c = cosR;
            break;
        case 1:
            s = cosR;
            c = -sinR;
            break;
        case 2:
            s = -sinR;
            c = -cosR;
            break;
        default:
            s = -cosR;
            c = sinR;
            break;
    }
}

}  // namespace

glm::quat Node::QuatFromEuler(const glm::vec3& degrees) {
    // Ry * Rx * Rz multiplied out by hand: one sine and cosine per half angle, no quaternion products,
    // and unit length without normalising.
    float sx, cx, sy, cy, sz, cz;
    HalfAngleSinCos(degrees.x, sx, cx);
    HalfAngleSinCos(degrees.y, sy, cy);
    HalfAngleSinCos(degrees.z, sz, cz);
    const float cycx = cy * cx;
    const float sysx = sy * sx;
    const float cysx = cy * sx;
    const float sycx = sy * cx;
    return glm::quat(cycx * cz + sysx * sz, cysx * cz + sycx * sz, sycx * cz - cysx * sz,
                     cycx * sz - sysx * cz);
}

glm::vec3 Node::EulerFromQuat(const glm::quat& q) {
    const glm::mat3 m = glm::toMat3(glm::normalize(q));
    // m[column][row]; the rotation is Ry * Rx * Rz.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
    }
    auto wrap = [](float degrees) {
        float d = std::fmod(degrees, 360.0f);
        if (d < 0.0f) d += 360.0f;
        return d >= 359.9995f ? 0.0f : d;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

}  // namespace engine
