#pragma once

// The looks of the badge above a witch.
enum class StateBarType { Good = 0, Warrning = 1, Dangerous = 2 };
