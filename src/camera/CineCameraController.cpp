/*
 * Switches the rig between its virtual cameras and passes targets and sizes on to them. Requests
 * come through three static hooks that are bound while the component is enabled. A switch sets the
 * brain's blend time, leaves one virtual camera active and starts a tween that runs the caller's
 * callback when that time is over; the brain finds the new live camera by itself and does the
 * actual blending.
 */
#include "camera/CineCameraController.h"

#include "camera/CameraBrain.h"
#include "camera/CameraNoise.h"
#include "camera/VirtualCamera.h"
#include "core/DependencyContainer.h"
#include "engine/log/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"

// The brain is looked up before the first switch so that the switch can hand it a blend time of 0.
void CineCameraController::Awake() {
    if (dependencyContainerSO != nullptr) {
        dependencyContainerSO->CameraController = this;
    } else {
        engine::Log::Error("CineCameraController has no registry to register in");
    }
    currencyCamera = engine::Camera::Main(GetScene());
    if (currencyCamera == nullptr) {
        engine::Log::Error("CineCameraController found no main camera; make the camera before the rig");
    } else {
        cameraBrain = currencyCamera->GetNode().GetComponent<CameraBrain>();
        if (cameraBrain == nullptr) engine::Log::Error("The main camera has no CameraBrain");
    }
    ChangeCamera(CameraType::GameCamera, 0.0f, nullptr);
    // The switch above has already put the noise at the still-empty rest state, so that is what
    // is recorded: the active camera never shakes.
    if (noiseSetting != nullptr) {
        defaultNoiseSetting = noiseSetting->NoiseProfile;
        defaultAmplitudeGain = noiseSetting->AmplitudeGain;
        defaultFrequencyGain = noiseSetting->FrequencyGain;
    }
}

void CineCameraController::OnEnable() {
    ChangeCameraAction.Add(this, &CineCameraController::ChangeCamera);
    ChangeCameraTargetAction.Add(this, &CineCameraController::ChangeCameraTarget);
    ChangeCameraOrphograhicSizeAction.Add(this, &CineCameraController::ChangeCameraOrphograhicSize);
}

// The hooks are static and outlive the rig, so a binding left behind would still point at this
// component after its end.
void CineCameraController::OnDisable() {
    ChangeCameraAction.Remove(this, &CineCameraController::ChangeCamera);
    ChangeCameraTargetAction.Remove(this, &CineCameraController::ChangeCameraTarget);
    ChangeCameraOrphograhicSizeAction.Remove(this, &CineCameraController::ChangeCameraOrphograhicSize);
}

// Entries without a virtual camera are skipped, so callers can use the camera of a non-null result
// without another check. The result points into cameraSettings and holds only until that vector
// changes.
const CameraSetting* CineCameraController::FindSetting(CameraType type) const {
    for (const CameraSetting& setting : cameraSettings) {
        if (setting.cameraType == type && setting.virtualCamera != nullptr) return &setting;
    }
    engine::Log::Error("Camera not find.");
    return nullptr;
}

void CineCameraController::ChangeCamera(CameraType type, float blend, std::function<void()> callback) {
    // The brain reads this time in its late update, when it meets the new live camera, so it has
    // to be set by then.
    if (cameraBrain != nullptr) cameraBrain->DefaultBlendTime = blend;
    // All cameras go off first, the requested one too, so that switching it on again puts it last
    // in the live list, where the brain looks.
    for (const CameraSetting& setting : cameraSettings) {
        if (setting.virtualCamera != nullptr) setting.virtualCamera->GetNode().SetActive(false);
    }
    const CameraSetting* setting = FindSetting(type);
    if (setting == nullptr) return;
    currencyCameraType = type;
    _virtualCamera = setting->virtualCamera;
    _virtualCamera->GetNode().SetActive(true);
    noiseSetting = _virtualCamera->Noise();
    if (noiseSetting != nullptr) {
        noiseSetting->NoiseProfile = defaultNoiseSetting;
        noiseSetting->AmplitudeGain = defaultAmplitudeGain;
        noiseSetting->FrequencyGain = defaultFrequencyGain;
    }
    // The blend timer: a later switch kills it, so only the latest switch's callback runs.
    engine::Node& rig = GetNode();
    engine::TweenEngine& tweens = GetScene().Tweens();
    tweens.KillTarget(&rig);
    // The tween serves as a clock: a rig already at height 0 does not move while the blend time
    // runs.
    tweens.LocalMoveY(rig, 0.0f, blend).OnComplete(std::move(callback));
}

// Works on the camera of that type whether or not it is active. A null node clears the target, and
// the camera falls back to its own node's position or rotation.
void CineCameraController::ChangeCameraTarget(CameraType type, engine::Node* node, FollowType followType) {
    const CameraSetting* setting = FindSetting(type);
    if (setting == nullptr) return;
    VirtualCamera& camera = *setting->virtualCamera;
    if (followType == FollowType::All || followType == FollowType::Follow) camera.Follow = node;
    if (followType == FollowType::All || followType == FollowType::LookAt) camera.LookAt = node;
}

// Takes effect when the brain next reads the camera's state; with no blend under way the size
// jumps in one frame.
void CineCameraController::ChangeCameraOrphograhicSize(CameraType type, float size) {
    const CameraSetting* setting = FindSetting(type);
    if (setting == nullptr) return;
    setting->virtualCamera->OrthographicSize = size;
}
