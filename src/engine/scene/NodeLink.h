#pragma once

namespace engine {

class Node;

// A reference to a node that empties itself when the node is deleted, for holders that may outlive
// the node they point at. The links to a node form a list that the node walks when it dies, so
// making, copying and reading a link allocate nothing. One thread only, like the scene.
class NodeLink {
public:
    NodeLink() = default;
    explicit NodeLink(const Node& node) { Attach(&node); }
    NodeLink(const NodeLink& other) { Attach(other.node); }
    NodeLink& operator=(const NodeLink& other);
    ~NodeLink() { Detach(); }

    // The node, or null once it has been deleted (or when the link is empty).
    Node* Get() const { return node; }
    explicit operator bool() const { return node != nullptr; }
    void Reset() { Detach(); }

private:
    friend class Node;

    void Attach(const Node* target);
    void Detach();

    Node* node = nullptr;
    NodeLink* previous = nullptr;
    NodeLink* next = nullptr;
};

}  // namespace engine
