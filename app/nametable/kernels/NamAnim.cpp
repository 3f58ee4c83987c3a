/*
 * Works out the switch's next nametable, the PPUCTRL bits that name it and the clock's next count
 * from the arguments alone, so the caller keeps the count between steps.
 */
#include "nametable/kernels/NamAnim.h"

namespace qor::nametable {

int NextNametable(int active, bool rightButton, bool reset)
{
    if (rightButton)
        return active - 1 < 0 || reset ? 3 : active - 1;
    return active + 1 > 3 || reset ? 0 : active + 1;
}

int64_t WithBaseNametable(int64_t ppuctrl, int nametable) { return (ppuctrl & ~int64_t{3}) | (nametable & 3); }

AnimStep AnimClockStep(bool running, double timer, double delay, bool capturing)
{
    if (!running)
        return {timer, false};
    const double counted = timer + 1;
    // The step is counted before the test: from 0 with a delay of 10 the tenth step advances.
    if (counted >= delay || (capturing && counted >= 1))
        return {0, true};
    return {counted, false};
}

}  // namespace qor::nametable
