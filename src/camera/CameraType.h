#pragma once

// The rig's virtual cameras.
enum class CameraType { GameCamera = 0, MiniGame = 1, Store = 2 };
