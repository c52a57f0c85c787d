#pragma once

// Kind of a purchasable hub zone; cage and fire zones number their ids separately.
enum class ZoneType { Cage = 0, Fire = 1 };
