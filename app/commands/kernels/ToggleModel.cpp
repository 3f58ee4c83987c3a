/*
 * Computes the next value of each view setting from the current one; nothing is stored, so the
 * caller keeps the result.
 */
#include "commands/kernels/ToggleModel.h"

#include <algorithm>

namespace qor::commands {

namespace {

// Adds one; past top it starts again at 0.
double StepAndWrap(double value, double top) { return value + 1 > top ? 0 : value + 1; }

}  // namespace

double NextGrid(double showgrid) { return StepAndWrap(showgrid, 1); }

double NextTooltipMode(double showtooltips) { return StepAndWrap(showtooltips, 2); }

double NextAspect(double aspect) { return StepAndWrap(aspect, 2); }

int NextPenSize(double pensize, double maxpensize)
{
    const double doubled = 2 * pensize;
    // With a maximum of 256, 200 doubles past it and gives 1, while -4 is lifted to 1.
    return static_cast<int>(std::clamp(doubled > maxpensize ? 1 : doubled, 1.0, std::max(1.0, maxpensize)));
}

double NextTheme(double theme) { return theme == 0 ? 1 : 0; }

}  // namespace qor::commands
