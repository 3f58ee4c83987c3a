/*
 * Holds the last pointer position taken, (0, 0) until the first take, for readers.
 */
#include "ui/PassPointer.h"

#include "AppLayer/Krl.h"

namespace {
qor::ui::RoomPoint s_pointer;
}  // namespace

void qor::ui::TakePassPointer() { s_pointer = {krl::device_mouse_x(0).Real(), krl::device_mouse_y(0).Real()}; }

qor::ui::RoomPoint qor::ui::PassPointer() { return s_pointer; }
