#include "ui/kernels/DebugClock.h"

#include <cmath>
#include <cstdio>

namespace qor::ui {

namespace {

// A whole number as text; in floating point, so no timer value overflows an integer.
std::string Whole(double value)
{
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", value == 0 ? 0.0 : value);
    return text;
}

// The count of `unit` in `t`, cut towards zero, taken off `t`.
double TakeUnits(double& t, double unit)
{
    const double count = std::trunc(t / unit);
    t -= count * unit;
    return count;
}

}  // namespace

std::string DebugClockText(double seconds)
{
    if (!std::isfinite(seconds))
        return "--:--";
    double t = seconds;
    const double tensOfMinutes = TakeUnits(t, 600);
    const double minutes = TakeUnits(t, 60);
    const double tensOfSeconds = TakeUnits(t, 10);
    return Whole(tensOfMinutes) + Whole(minutes) + ":" + Whole(tensOfSeconds) + Whole(std::floor(t));
}

double DebugRowY(double top, int row) { return top + 9 * (row - 1); }

}  // namespace qor::ui
