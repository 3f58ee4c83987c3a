#pragma once
// Where the palette panel's overlays go: the active sub-palette's marker, the frames of the selected
// entries, the hover read-out over the system palette grid and the box of the selected system colour.
// Coordinates are the virtual surface's; rectangles name both corners, inclusive, as the engine's
// outlines do.

#include <string>

#include "palette/kernels/PaletteModel.h"

namespace qor::palette {

struct Point {
    int x, y;
};
struct Corners {
    int x1, y1, x2, y2;
};
struct PanelPlace {
    int x;         // the panel's left edge
    int y;         // the panel's and the grid's top edge
    int gridX;     // the grid's left edge
    int gridCell;  // the side of one grid cell
};

// The marker outlining the active entry's sub-palette; a background entry marks the sub-palette it
// opens. x is the cell column's offset alone, one pixel left of the first own cell.
Point SubpaletteMarker(int active, int type, const PanelPlace& place, const PanelMetrics& metrics = {});
// The outermost of the four nested frames around a selected entry: the shared colour is the double
// cell at the left in every type, an own colour its cell in its half's row, or the single row of a
// panel with one half.
Corners SelectionFrame(int entry, int type, const PanelPlace& place, const PanelMetrics& metrics = {});

// The system colour under the pointer while it is over the grid, kept within $00-$3F.
int HoveredColour(double mouseX, double mouseY, const PanelPlace& place);
// "$" and two upper-case hex digits; $0D tells that it is written as $0F.
std::string HoverText(int colour);
// The hovered cell's frame, one pixel outside it.
Corners HoverFrame(int colour, const PanelPlace& place);
// The read-out's left edge: the hovered cell's column, one pixel left.
int HoverTextX(double mouseX, int cellSide);
// The selected system colour shown as a 12 x 12 box over its cell.
Corners SelectedColourBox(int colour, const PanelPlace& place);

}  // namespace qor::palette
