#include "shell/kernels/Throttle.h"

namespace qor::shell {

double ThrottleRate(const ThrottleState& state, const FrameRates& rates)
{
    if (!state.focused)
        return rates.outOfFocus;
    if (state.inputBoxOpen)
        return rates.turbo;
    // An animation keeps its own pace even while the user holds a button.
    if (state.flicker || state.animation)
        return rates.normal;
    if (state.buttonOrKeyHeld)
        return rates.turbo;
    if (state.mouseIdle)
        return rates.idle;
    return rates.normal;
}

}  // namespace qor::shell
