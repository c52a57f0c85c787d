#pragma once

#include "hero/Joystick.h"

// The scene's stick: the ring stays where it is authored.
class FixedJoystick : public Joystick {};
