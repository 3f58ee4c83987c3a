#pragma once
// The debug overlay's autosave clock: tens of minutes, minutes, ":", tens of seconds, seconds, each
// digit cut towards zero, so 754.3 seconds read 12:34 and 6000 read 100:00.

#include <string>

namespace qor::ui {

std::string DebugClockText(double seconds);

}  // namespace qor::ui
