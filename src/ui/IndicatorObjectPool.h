#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

class Indicator;

// A pool of marker widgets made from one template: filled before the first frame, grown on demand
// when allowed. A widget is free while its node is inactive.
class IndicatorObjectPool : public engine::Component {
public:
    engine::Template pooledObject;
    int pooledAmount = 1;
    bool willGrow = true;

    void Start() override;

    // The first free widget; a new one when all are in use and the pool may grow; otherwise null.
    Indicator* GetPooledObject();
    const std::vector<Indicator*>& PooledObjects() const { return pooledObjects; }

private:
    Indicator* CreatePooledObject();
    void ReportTemplate(const char* problem);

    std::vector<Indicator*> pooledObjects;
    bool templateReported = false;  // a broken template is logged once, not on every request
};
