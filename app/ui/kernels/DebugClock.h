#pragma once
// The debug overlay's autosave clock: tens of minutes, minutes, ":", tens of seconds, seconds, each
// digit cut towards zero, so 754.3 seconds read 12:34 and 6000 read 100:00; and its rows' places.

#include <string>

namespace qor::ui {

std::string DebugClockText(double seconds);

// The top of row `row` (from 1) of the overlay's column, rows 9 pixels apart from `top`.
double DebugRowY(double top, int row);

}  // namespace qor::ui
