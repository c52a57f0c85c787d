#pragma once

#include <functional>
#include <vector>

#include "camera/CameraSetting.h"
#include "camera/CameraType.h"
#include "camera/FollowType.h"
#include "engine/events/Hook.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine
class CameraBrain;
class CameraNoise;
class DependencyContainer;
class VirtualCamera;
struct NoiseSettings;

// The camera rig: one virtual camera per camera type, switched with a blend, aimed and zoomed on
// request. Every request arrives through the rig's hooks; nothing else moves the camera.
class CineCameraController : public engine::Component {
public:
    static inline engine::Hook<CameraType, float, std::function<void()>> ChangeCameraAction;
    static inline engine::Hook<CameraType, engine::Node*, FollowType> ChangeCameraTargetAction;
    static inline engine::Hook<CameraType, float> ChangeCameraOrphograhicSizeAction;

    DependencyContainer* dependencyContainerSO = nullptr;
    std::vector<CameraSetting> cameraSettings;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ChangeCamera(CameraType type, float blend, std::function<void()> callback);
    void ChangeCameraTarget(CameraType type, engine::Node* node, FollowType followType);
    void ChangeCameraOrphograhicSize(CameraType type, float size);

    engine::Camera* CurrencyCamera() const { return currencyCamera; }
    CameraType CurrencyCameraType() const { return currencyCameraType; }
    VirtualCamera* ActiveVirtualCamera() const { return _virtualCamera; }

private:
    // The first setting of a type; logs "Camera not find." when there is none.
    const CameraSetting* FindSetting(CameraType type) const;

    VirtualCamera* _virtualCamera = nullptr;
    CameraNoise* noiseSetting = nullptr;
    const NoiseSettings* defaultNoiseSetting = nullptr;
    float defaultAmplitudeGain = 0.0f;
    float defaultFrequencyGain = 0.0f;
    engine::Camera* currencyCamera = nullptr;
    CameraType currencyCameraType = CameraType::GameCamera;
    CameraBrain* cameraBrain = nullptr;
};
