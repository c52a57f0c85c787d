#pragma once

// What the hero holds in hand.
enum class HeroToolType { None = 0, Weapon = 1, Torch = 2 };
