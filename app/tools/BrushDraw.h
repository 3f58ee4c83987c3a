#pragma once
// The brush drawn on the current target: a point or a one-pixel line for size 1, else a disc of
// radius size / 2 at both ends joined by a line as thick as the size.

namespace qor::tools {

void DrawBrush(double fromX, double fromY, double toX, double toY, double size, double colour);

}  // namespace qor::tools
