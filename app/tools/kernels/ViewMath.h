#pragma once
// The views' zoom steps, the re-aiming after a step around the pixel under the mouse, and the pan
// tool's grab anchor and scroll. Scrolls are unsnapped screen pixels; the view state clamps and
// snaps them afterwards.

#include <optional>

namespace qor::tools {

enum class View { Nametable, Chr };

// The zoom after one step in (doubling) or out (halving), or nothing at the limit.
std::optional<double> ZoomStep(double zoom, double zoomMin, double zoomMax, bool in);

// The offset added after a zoom step; the two views differ at zoom 4.
double CentreOffset(View view, double zoom);

// The scroll that brings canvas pixel `pixel` back under the mouse, `mouseOffset` screen pixels
// into the view, at the new zoom.
double Centre(View view, double pixel, double zoom, double mouseOffset);

// The grab anchor at a press and the scroll while held: the canvas point grabbed follows the mouse.
double PanAnchor(double scroll, double mouse, double workspace);
double PanScroll(double anchor, double mouse, double workspace);

struct Workspace {
    double x = 0, y = 0, canvaswid = 0, canvashei = 0, margin = 0;
};

// The regions the pan tool tells the views apart by; each includes the views' first column and row.
bool InNamPanRegion(const Workspace& space, double mouseX, double mouseY);
bool InChrPanRegion(const Workspace& space, double mouseX, double mouseY);

}  // namespace qor::tools
