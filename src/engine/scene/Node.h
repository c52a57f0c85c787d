#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

class Component;
class NodeLink;
class Scene;

// A scene node: name, tag, active flag, parent and children, and a transform.
// World axes: x right, y up, z forward. Euler angles are degrees, applied z, then x, then y.
class alignas(64) Node {
public:
    Node(Scene& scene, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Scene& GetScene() const { return scene; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }

    // Hierarchy.
    Node* Parent() const { return parent; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children; }
    std::size_t ChildCount() const { return children.size(); }
    Node* Child(std::size_t index) const { return children[index].get(); }
    // A new active child. Components added to it later wake at once (outside Instantiate).
    Node& CreateChild(std::string childName);
    // Moves this node under another parent (null: the scene root); keeps the world pose when asked.
    void SetParent(Node* newParent, bool keepWorldPose = true);
    // Depth-first search of the subtree below this node by name; null when absent.
    Node* Find(std::string_view childName) const;
    bool IsChildOf(const Node& ancestor) const;

    // Activity.
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return markedForDestroy; }

    // Local transform.
    const glm::vec3& LocalPosition() const { return localPosition; }
    const glm::quat& LocalRotation() const { return localRotation; }
    const glm::vec3& LocalScale() const { return localScale; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World transform (cached, recomputed when a transform above or here changed).
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    const glm::mat4& LocalToWorld() const;
    // The inverse of LocalToWorld, kept until the world transform is made again.
    const glm::mat4& WorldToLocal() const;
    // Differs from the value seen at a read of the world transform once anything since may have
    // changed it (this node or an ancestor moved, the node changed parent), so that what is made
    // from the transform can be kept until then.
    std::uint64_t TransformVersion() const { return transformVersion; }
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
    // Turns the node so that its forward axis points at `target`.
    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));

    // Components.
    template <class T, class... CtorArgs>
    T& AddComponent(CtorArgs&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<CtorArgs>(args)...);
        T& ref = *owned;
        // A class that overrides neither frame call keeps the base's member pointer type.
        Attach(std::move(owned), Component::TypeId<T>(),
               !std::is_same_v<decltype(&T::Update), void (Component::*)()>,
               !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>);
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_base_of_v<Component, T>) {
            for (const auto& c : components) {
                if (c->template Is<T>()) return static_cast<T*>(c.get());
            }
        } else {
            for (const auto& c : components) {
                if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children) {
            if (T* found = child->GetComponentInChildren<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (const auto& c : components) {
            if constexpr (std::is_base_of_v<Component, T>) {
                if (c->template Is<T>()) out.push_back(static_cast<T*>(c.get()));
            } else if (auto* typed = dynamic_cast<T*>(c.get())) {
                out.push_back(typed);
            }
        }
        for (const auto& child : children)
            child->GetComponentsInChildren(out);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Euler helpers shared by the transform setters and tweens.
    static glm::quat QuatFromEuler(const glm::vec3& degrees);
    static glm::vec3 EulerFromQuat(const glm::quat& q);

    // Told each time the node's world transform goes out of date (it or an ancestor moved, turned or
    // was scaled), before anyone reads the new one; not again until someone has read it.
    class MoveWatcher {
    public:
        virtual void NodeMoved() = 0;

    protected:
        ~MoveWatcher() = default;
    };
    void AddMoveWatcher(MoveWatcher& watcher);
    void RemoveMoveWatcher(MoveWatcher& watcher);

private:
    friend class Scene;
    friend class NodeLink;

    void Attach(std::unique_ptr<Component> component, std::uint32_t typeId, bool hasUpdate,
                bool hasLateUpdate);
    void MarkDirty();
    bool HasIdentityLocal() const;
    void RefreshActiveInHierarchy(std::vector<Component*>& changed);
    std::unique_ptr<Node> DetachChild(Node& child);

    // What world-transform reads, dirty marks and component lookups touch comes first, so that on an
    // aligned node it lies in three cache lines: a dirty mark reads the first (and the children's
    // list), a world transform made again reads the first two and writes the third.
    Node* parent = nullptr;
    std::uint64_t transformVersion = 0;  // counts the times the node went dirty
    std::vector<std::unique_ptr<Node>> children;
    mutable bool worldDirty = true;
    mutable bool inverseDirty = true;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool markedForDestroy = false;
    bool watched = false;  // moveWatchers is not empty
    glm::vec3 localPosition{0.0f};
    glm::vec3 localScale{1.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<std::unique_ptr<Component>> components;
    alignas(64) mutable glm::mat4 worldMatrix{1.0f};

    // The destructor ends the components, which may be watchers, before this list.
    std::vector<MoveWatcher*> moveWatchers;
    Scene& scene;
    std::string name;
    std::string tag;
    mutable glm::mat4 worldInverse{1.0f};
    mutable NodeLink* links = nullptr;  // the newest link to this node; emptied when it dies
};

}  // namespace engine
