#pragma once
// The view settings' cycles: each command steps its value to the next and wraps.

namespace qor::commands {

// The guide grid: off, on, off again; any other value (-1 missing, 2 the settings' default) steps up
// and wraps once it passes on.
double NextGrid(double showgrid);

// The tooltip mode: 0, 1, 2, 0 (1 and 2 both show tooltips).
double NextTooltipMode(double showtooltips);

// The pixel-aspect mode: 0, 1, 2, 0.
double NextAspect(double aspect);

// The pen size doubles up to the largest and wraps to 1; a value out of range comes back into it.
int NextPenSize(double pensize, double maxpensize);

// The colour theme: 0 becomes 1, anything else 0.
double NextTheme(double theme);

}  // namespace qor::commands
