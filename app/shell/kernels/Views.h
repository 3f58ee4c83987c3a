#pragma once
// The editor views' scroll limits and the clamping and snapping of their scroll positions. A view
// keeps a fine scroll in view pixels; what it shows is that scroll rounded down to whole NES pixels
// of the view's zoom. Zoom levels are powers of two; the tables are indexed by the zoom itself.

#include <array>

namespace qor::shell {

constexpr int VIEW_ZOOM_ENTRIES = 17;
using ViewLimits = std::array<double, VIEW_ZOOM_ENTRIES>;

// The largest fine scroll per zoom: the nametable view across and down (the NES screen enlarged z
// times, less one screen) and the CHR view on both axes (the page enlarged, less the view's 256).
ViewLimits NamViewLimitsX();
ViewLimits NamViewLimitsY();
ViewLimits ChrViewLimits();

// The fine scroll held within 0 .. limit; the lower bound first, so a limit of 0 pins it to 0.
double ClampScroll(double fine, double limit);
// The scroll shown: the fine scroll cut to whole numbers and rounded down to a multiple of the zoom,
// as the script language's integer division does (towards zero).
double SnapScroll(double fine, double zoom);

}  // namespace qor::shell
