/*
 * Threads the links to one node into a doubly linked list headed by the node, so that joining and
 * leaving take constant time.
 */
#include "engine/scene/NodeLink.h"

#include "engine/scene/Node.h"

namespace engine {

NodeLink& NodeLink::operator=(const NodeLink& other) {
    if (other.node != node) {
        Detach();
        Attach(other.node);
    }
    return *this;
}

void NodeLink::Attach(const Node* target) {
    if (target == nullptr) return;
    node = const_cast<Node*>(target);
    next = node->links;
    if (next != nullptr) next->previous = this;
    node->links = this;
}

void NodeLink::Detach() {
    if (node == nullptr) return;
    // Without a previous link this one is the head, so the node's own pointer moves on.
    if (previous != nullptr) {
        previous->next = next;
    } else {
        node->links = next;
    }
    if (next != nullptr) next->previous = previous;
    node = nullptr;
    previous = nullptr;
    next = nullptr;
}

}  // namespace engine
