#pragma once

#include <memory>

namespace engine {

class Node;

// A reference to a node that empties itself when the node is deleted, for holders that may outlive
// the node they point at. Copying and reading allocate nothing; the first link to a node makes its
// shared cell once.
class NodeLink {
public:
    NodeLink() = default;
    explicit NodeLink(const Node& node);

    // The node, or null once it has been deleted (or when the link is empty).
    Node* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { cell.reset(); }

private:
    std::weak_ptr<Node* const> cell;
};

}  // namespace engine
