#include "ui/kernels/LogTimer.h"

#include <algorithm>

namespace qor::ui {

LogFrame AdvanceLog(double timer, double frameTime, double displaySeconds)
{
    const double limit = displaySeconds * 1000000;
    LogFrame frame;
    // The alpha of the time before this frame's addition.
    frame.alpha = std::clamp(6 - 6 * timer / limit, 0.0, 1.0);
    frame.timer = timer + frameTime;
    // One message a frame, however far a long frame carries the timer; the next starts at 0.
    if (frame.timer > limit) {
        frame.remove = true;
        frame.timer = 0;
    }
    return frame;
}

}  // namespace qor::ui
