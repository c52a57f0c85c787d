#include "engine/scene/NodeLink.h"

#include "engine/scene/Node.h"

namespace engine {

NodeLink::NodeLink(const Node& node) : cell(node.LinkCell()) {}

Node* NodeLink::Get() const {
    const std::shared_ptr<Node* const> alive = cell.lock();
    return alive ? *alive : nullptr;
}

}  // namespace engine
