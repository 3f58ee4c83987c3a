/*
 * Issues the draw calls for one brush segment, chosen by size and by whether its ends differ. It
 * sets up no drawing state of its own, so the current one applies.
 */
#include "tools/BrushDraw.h"

#include "AppLayer/Krl.h"

namespace qor::tools {

void DrawBrush(double fromX, double fromY, double toX, double toY, double size, double colour)
{
    const bool still = fromX == toX && fromY == toY;
    if (size == 1) {
        if (still)
            krl::draw_point_color(toX, toY, colour);
        else
            krl::draw_line_color(fromX, fromY, toX, toY, colour, colour);
        return;
    }
    const double radius = size / 2;
    // With equal ends the last disc is the whole brush.
    if (!still) {
        krl::draw_circle_color(fromX, fromY, radius, colour, colour, false);
        krl::draw_line_width_color(fromX, fromY, toX, toY, size, colour, colour);
    }
    krl::draw_circle_color(toX, toY, radius, colour, colour, false);
}

}  // namespace qor::tools
