#pragma once
// Where the canvas cursor draws: a stamp snapped to the cell under the pointer, and the area of the
// canvas a preview is clipped to.

#include <algorithm>

namespace qor::tools {

// The screen offset, from the canvas's left (top) edge, of the cell edge at or before canvas pixel
// `pixel`: cells are 8 pixels, or 16 rows tall for the CHR view in 8x16 order (`tall`).
double SnapToCell(double pixel, double zoom, double view, bool tall);

// The rectangle a preview is cut to, in screen pixels, and the size of the off-screen surface that
// holds it: wide and tall enough to reach the rectangle's far edges from the screen's origin.
struct PreviewBounds {
    double x = 0, y = 0, w = 0, h = 0;

    double SurfaceWidth() const { return x + w; }
    double SurfaceHeight() const { return y + h; }
    // The part of the area a box covers; empty (w or h 0) when they do not meet.
    PreviewBounds Within(double boxX, double boxY, double boxW, double boxH) const
    {
        const double left = std::max(x, boxX), top = std::max(y, boxY);
        const double right = std::min(x + w, boxX + boxW), bottom = std::min(y + h, boxY + boxH);
        return {left, top, std::max(right - left, 0.0), std::max(bottom - top, 0.0)};
    }
};

// The nametable canvas's area starts at the workspace's left edge, the CHR canvas's at the middle
// area's; both at the workspace's top.
inline PreviewBounds PreviewArea(double left, double workspaceY, double areaW, double areaH)
{
    return {left, workspaceY, areaW, areaH};
}

}  // namespace qor::tools
