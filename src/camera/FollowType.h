#pragma once

// What a camera target is used for.
enum class FollowType { All = 0, Follow = 1, LookAt = 2 };
