#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "hub/EmptyObject.h"

class DependencyContainer;

// Empty nodes handed out as targets (coin landing spots). Filled when created; only grows.
class EmptyObjectsPool : public engine::Component {
public:
    DependencyContainer* dependencyContainerSO = nullptr;
    int poolSize = 10;

    void Awake() override;

    EmptyObject& CreateEmptyObject();
    // The first free object, or a new one; the caller marks it busy.
    EmptyObject& GetFreeEmptyObject();

    const std::vector<std::unique_ptr<EmptyObject>>& Objects() const { return objectsPool; }

private:
    std::vector<std::unique_ptr<EmptyObject>> objectsPool;
};
