#pragma once
// The window's place among several monitors, the position remembered for it, and the zoom that
// dragging the interface's size asks for. Desktop pixels, with the main display's corner at (0, 0);
// every other monitor is taken to have the main display's size.

namespace qor::shell {

// -1 before the main display on this axis, 1 past it, 0 over it (its far edge itself included).
int MonitorSide(double mouse, double displaySize);

// The window's position moved one display towards the side the mouse was on: the window centred
// on the main display at `centredPosition`, `size` wide, shifted by one display for a side of -1 or
// 1; any other side leaves it where it is.
double RememberedPosition(double centredPosition, double size, double side, double displaySize);

// The whole zoom a drag of the interface's size to the mouse position asks for: the side that
// leaves less room decides, rounded up, from 1 up to the largest zoom that fits the display.
double ResizeZoom(double mouseX, double mouseY, double width, double height, double zoom, double zoommax);

}  // namespace qor::shell
