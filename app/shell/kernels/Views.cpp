/*
 * Builds the per-zoom limit tables and does the scroll arithmetic. SnapScroll checks no bounds, so
 * a position has to go through ClampScroll first.
 */
#include "shell/kernels/Views.h"

#include <cmath>

namespace qor::shell {

namespace {

constexpr double NES_WIDTH = 256;
constexpr double NES_HEIGHT = 240;
constexpr int ZOOMS[] = {2, 4, 8, 16};

ViewLimits ScreenLimits(double side)
{
    ViewLimits limits{};
    for (const int z : ZOOMS)
        limits[z] = side * (z - 1);
    return limits;
}

}  // namespace

ViewLimits NamViewLimitsX() { return ScreenLimits(NES_WIDTH); }
ViewLimits NamViewLimitsY() { return ScreenLimits(NES_HEIGHT); }

ViewLimits ChrViewLimits()
{
    ViewLimits limits{};
    limits[4] = 256;
    limits[8] = 768;
    limits[16] = 1792;
    return limits;
}

double ClampScroll(double fine, double limit)
{
    if (fine < 0)
        fine = 0;
    if (fine > limit)
        fine = limit;
    return fine;
}

double SnapScroll(double fine, double zoom)
{
    // The zoom must be at least 1, as a smaller one truncates to a zero divisor. At zoom 4, 301
    // becomes 75, then 300.
    const double z = std::trunc(zoom);
    return std::trunc(std::trunc(fine) / z) * z;
}

}  // namespace qor::shell
