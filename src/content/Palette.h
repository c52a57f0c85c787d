#pragma once

#include "core/ResourceType.h"
#include "engine/math/Color.h"

// The game's colours, in one place so that the world, the characters, the effects and the UI agree:
// warm ground, bright readable characters, fire in yellows and reds, a dark plum UI with gold.
class Palette {
public:
    using Color = engine::Color;

    // World.
    static constexpr Color Sky = Color::Hex(0x9ED6F0);
    static constexpr Color Grass = Color::Hex(0x7CC56A);
    static constexpr Color GrassDark = Color::Hex(0x5EA556);
    static constexpr Color Path = Color::Hex(0xE3C99A);
    static constexpr Color Stone = Color::Hex(0x9A938C);
    static constexpr Color StoneDark = Color::Hex(0x6F6862);
    static constexpr Color Wood = Color::Hex(0x8A5A35);
    static constexpr Color WoodDark = Color::Hex(0x5E3B22);
    static constexpr Color Iron = Color::Hex(0x7D8794);
    static constexpr Color Leaf = Color::Hex(0x3F9A4C);

    // Fire.
    static constexpr Color FireCore = Color::Hex(0xFFF1A8);
    static constexpr Color FireYellow = Color::Hex(0xFFC93C);
    static constexpr Color FireOrange = Color::Hex(0xFF7A1F);
    static constexpr Color FireRed = Color::Hex(0xE0361C);
    static constexpr Color Smoke = Color::Hex(0x4A4452);

    // The hero.
    static constexpr Color HeroCoat = Color::Hex(0x2F6FD6);
    static constexpr Color HeroTrim = Color::Hex(0xF2C14E);
    static constexpr Color Skin = Color::Hex(0xF1C29A);
    static constexpr Color HeroHair = Color::Hex(0x5A3A24);

    // The four witch kinds: each has its own robe colour and head shape.
    static constexpr Color WitchDeer = Color::Hex(0xB9824B);    // antlers
    static constexpr Color WitchDemon = Color::Hex(0xD8383C);   // horns
    static constexpr Color WitchWizard = Color::Hex(0x8E4FD8);  // tall starry hat
    static constexpr Color WitchWolf = Color::Hex(0x7E8A99);    // pointed ears and snout
    static constexpr Color WitchSkin = Color::Hex(0x9FD67E);
    static constexpr Color WitchHat = Color::Hex(0x2B2236);

    // Hub workers in iron hats, leather and dark trousers: guards in wine-red tabards, fire staff in
    // soot grey over an ember shirt.
    static constexpr Color GuardTabard = Color::Hex(0x9B2C3C);
    static constexpr Color GuardShirt = Color::Hex(0xD9CBB0);
    static constexpr Color FireStaffTabard = Color::Hex(0x3E3B47);
    static constexpr Color FireStaffShirt = Color::Hex(0xE8A25A);
    static constexpr Color Leather = Color::Hex(0x6B4A2E);
    static constexpr Color Trousers = Color::Hex(0x3D3A45);
    static constexpr Color Moustache = Color::Hex(0x4A3020);

    // Visitors: bright clothes so a crowd reads as townsfolk, never as witches or workers.
    static constexpr Color VisitorClothes[6] = {Color::Hex(0xE86A5C), Color::Hex(0x4FA3E0),
                                                Color::Hex(0xF2C94C), Color::Hex(0x6CC28A),
                                                Color::Hex(0xB57AD6), Color::Hex(0xF08BB4)};
    static constexpr Color VisitorTrousers[3] = {Color::Hex(0x46536E), Color::Hex(0x6D4C3D),
                                                 Color::Hex(0x3B4A42)};
    static constexpr Color VisitorHair[5] = {Color::Hex(0x3B2A1E), Color::Hex(0x9A5B2E), Color::Hex(0xE3B661),
                                             Color::Hex(0x1F1B1F), Color::Hex(0xB8462C)};
    static constexpr Color VisitorHats[3] = {Color::Hex(0x5B4636), Color::Hex(0x2F3A4A),
                                             Color::Hex(0x8A6A3E)};
    static constexpr Color VisitorSkin[3] = {Color::Hex(0xF1C29A), Color::Hex(0xD9A074),
                                             Color::Hex(0xA56F4B)};

    // Resources.
    static constexpr Color Coin = Color::Hex(0xFFC83D);
    static constexpr Color CoinDark = Color::Hex(0xC98A14);
    static constexpr Color Torch = Color::Hex(0xFF8A2B);

    // Interface.
    static constexpr Color Panel = Color::Hex(0x2B2540);
    static constexpr Color PanelLight = Color::Hex(0x443A63);
    static constexpr Color Accent = Color::Hex(0xFFC83D);
    static constexpr Color Positive = Color::Hex(0x5CD65C);
    static constexpr Color Warning = Color::Hex(0xFF4D4D);
    static constexpr Color Text = Color::Hex(0xFFFFFF);
    static constexpr Color TextDark = Color::Hex(0x2B2540);
    static constexpr Color Outline = Color::Hex(0x1E1626);
    static constexpr Color BarBack = Color::Hex(0x1E1626, 0.75f);
    static constexpr Color Health = Color::Hex(0x6BE05A);

    // The colour that stands for a resource (icons, floating numbers, bodies on the backpack).
    static Color ForResource(ResourceType type);

    // Confetti and sparkle colours, bright and distinct.
    static constexpr Color Confetti[5] = {Color::Hex(0xFF5C8A), Color::Hex(0x4FC3F7), Color::Hex(0xFFD54F),
                                          Color::Hex(0x81C784), Color::Hex(0xBA68C8)};
};
