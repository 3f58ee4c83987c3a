#pragma once
// SDL's event pump also brings every open joystick and controller up to date, unless told not to. The
// window system counts the polls that emptied SDL's queue (each such round of polls pumped once), so
// the pads' source can leave out an update of its own when the devices were pumped since it last looked.

#include <cstdint>

namespace platform::sdl {

void CountEventPump();
uint64_t EventPumps();

}  // namespace platform::sdl
