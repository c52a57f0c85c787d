#pragma once

#include "hero/HeroToolType.h"

namespace engine {
class Node;
}

// A tool and the object shown while it is in hand.
struct ToolSet {
    ::HeroToolType HeroToolType = ::HeroToolType::None;
    engine::Node* ToolObject = nullptr;
};
