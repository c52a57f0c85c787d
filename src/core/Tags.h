#pragma once

// Object tags that trigger volumes check.
struct Tags {
    static constexpr const char* Player = "Player";
    static constexpr const char* Witch = "Witch";
    static constexpr const char* PickUp = "PickUp";
};
