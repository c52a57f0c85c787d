#pragma once

#include "ui/IndicatorObjectPool.h"

// The edge arrows of the off-screen markers.
class ArrowObjectPool : public IndicatorObjectPool {
public:
    // The scene's arrow pool, set when it is created.
    static inline ArrowObjectPool* current = nullptr;

    void Awake() override { current = this; }
    void OnDestroy() override {
        if (current == this) current = nullptr;
    }
};
