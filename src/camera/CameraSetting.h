#pragma once

#include "camera/CameraType.h"

class VirtualCamera;

// One authored entry of the rig: which virtual camera serves a camera type.
struct CameraSetting {
    CameraType cameraType = CameraType::GameCamera;
    VirtualCamera* virtualCamera = nullptr;
};
