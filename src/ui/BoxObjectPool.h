#pragma once

#include "ui/IndicatorObjectPool.h"

// The on-screen boxes of the off-screen markers.
class BoxObjectPool : public IndicatorObjectPool {
public:
    // The scene's box pool, set when it is created.
    static inline BoxObjectPool* current = nullptr;

    void Awake() override { current = this; }
    void OnDestroy() override {
        if (current == this) current = nullptr;
    }
};
