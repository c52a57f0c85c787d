#pragma once

// Which axes the joystick reports.
enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };
