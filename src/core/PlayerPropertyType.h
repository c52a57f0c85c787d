#pragma once

// The four hero properties the player upgrades with coins.
enum class PlayerPropertyType { RopeDistance = 0, AttackForce = 1, CapacityBag = 2, FirePerson = 3 };
