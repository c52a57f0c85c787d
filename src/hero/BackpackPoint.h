#pragma once

#include "engine/scene/Component.h"

class ResourceBody;

// One slot of the backpack stack; holds at most one body.
class BackpackPoint : public engine::Component {
public:
    ResourceBody* ParentBody() const { return parentBody; }

    void SetBody(ResourceBody& body);
    void RemoveBody();

private:
    ResourceBody* parentBody = nullptr;
};
