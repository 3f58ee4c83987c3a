/*
 * Works each channel out from the speed and time alone, keeping no state.
 */
#include "ui/kernels/CycleColor.h"

#include <cmath>

namespace qor::ui {

namespace {

int Channel(double speed, double time, double phase)
{
    const double period = 510 / speed, half = 255 / speed;
    double v = std::fmod(time + phase, period);
    // At speed 30 and time 10, red folds to 17 - 10 = 7, giving 210.
    if (v > half)
        v = period - v;
    return static_cast<int>(std::trunc(v * speed));
}

}  // namespace

Rgb CycleChannels(double speed, double time)
{
    return {Channel(speed, time, 0), Channel(speed, time, 85 / speed), Channel(speed, time, 170 / speed)};
}

}  // namespace qor::ui
