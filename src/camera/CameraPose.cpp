/*
 * Mixes two camera poses; t is not clamped here, and t 0.5 between sizes 10 and 4 gives 7.
 */
#include "camera/CameraPose.h"

CameraPose CameraPose::Lerp(const CameraPose& from, const CameraPose& to, float t) {
    CameraPose pose;
    pose.position = from.position + (to.position - from.position) * t;
    pose.rotation = glm::slerp(from.rotation, to.rotation, t);
    pose.orthographicSize = from.orthographicSize + (to.orthographicSize - from.orthographicSize) * t;
    return pose;
}
