/*
 * Pure arithmetic on the values passed in, with no state kept. MonitorSide's result is the side
 * that RememberedPosition expects; ResizeZoom is independent of both.
 */
#include "shell/kernels/Window.h"

#include <algorithm>
#include <cmath>

namespace qor::shell {

int MonitorSide(double mouse, double displaySize)
{
    if (mouse < 0)
        return -1;
    return mouse > displaySize ? 1 : 0;
}

double RememberedPosition(double centredPosition, double size, double side, double displaySize)
{
    const double half = size / 2;
    double centre = centredPosition + half;
    if (side == -1)
        centre -= displaySize;
    else if (side == 1)
        centre += displaySize;
    return centre - half;
}

double ResizeZoom(double mouseX, double mouseY, double width, double height, double zoom, double zoommax)
{
    // Width and height must not be zero. With 320 of 640 across and 360 of 360 down at zoom 3, 0.5
    // * 3 = 1.5 rounds up to 2.
    const double ratio = std::min(mouseX / width, mouseY / height);
    const double wanted = std::ceil(ratio * zoom);
    // A pointer beyond the window would otherwise ask for a window no display holds.
    return std::max(1.0, std::min(wanted, std::max(1.0, zoommax)));
}

}  // namespace qor::shell
