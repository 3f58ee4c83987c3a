#pragma once
// The palette panel's and the system palette grid's rules without the engine: which panel a module
// shows, where the pointer hits, how a press changes the active entry and the selection, and the
// system palette editor's six bars.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "document/Nes.h"

namespace qor::palette {

// ---- Panel types ----
// 0 shows both halves, 1 the sprite half alone, 2 the background half alone.
int PanelType(int module);
// Whether a colour's label is drawn dark: the light colours $20-$2D and $30-$3D.
constexpr bool LabelDark(int colour) { return colour >= 0x20 && colour % 16 < 14; }

// ---- The pre-rendered panel images (240 x 32, origin top-left) ----
struct CellFill {
    int entry;
    int left, top, right, bottom;  // right and bottom exclusive
};
struct CellLabel {
    int entry;
    int x, y;  // top-left corner of the two hex digits
};
struct PanelImage {
    std::vector<CellFill> fills;
    std::vector<CellLabel> labels;
};
// What each panel type's image fills and labels: the shared cell the full height, the own cells one
// row per shown half, each label four pixels into its cell.
PanelImage PanelImageCells(int type);
inline constexpr int PANEL_IMAGE_WIDTH = 240;
inline constexpr int PANEL_IMAGE_HEIGHT = 32;
// A label's distance from its cell's left edge and from the top of its row.
inline constexpr int LABEL_INSET = 4;
// The fills as RGBA pixels of an image of the given size: fill i opaque in colours[i] (0xBBGGRR),
// every other pixel transparent black; a fill's part off the image is left out.
std::vector<uint8_t> FillCells(const std::vector<CellFill>& fills, const std::vector<int>& colours,
    int width, int height);

// ---- Hit tests (offsets from the panel's or the grid's corner) ----
inline constexpr int PANEL_WIDTH = 238;
// The panel's band: as wide as the panel, one row per shown half of twice the cell height, so a
// panel with one half reaches a full band below its image.
bool InPanelBand(double px, double py, int type, int rowHeight);
// The system colour under a grid point, or nothing outside the 16 x 4 grid.
std::optional<int> GridColourAt(double gx, double gy, int cellSide);
// Colour $0D is unsafe on real sets and is written as $0F.
constexpr int GridWrittenColour(int colour) { return colour == 0x0D ? 0x0F : colour; }

// ---- A press on the panel ----
struct PanelSelection {
    int active = 0;
    std::array<bool, nes::PALETTE_BYTES> selected{};
};
struct PanelButtons {
    bool pressed = false;  // went down this step
    bool held = false;
    bool ctrl = false;
    bool shift = false;
};
struct PanelOutcome {
    bool copy = false;           // the colour active before the step goes into the active entry
    bool spritesFollow = false;  // the selected sprites take `subpal`
    int subpal = 0;              // the active entry's sub-palette within its half
};
// One step with the pointer on `entry`: a plain press selects it alone, Ctrl toggles it (moving the
// active entry to the lowest still selected, or back to entry 0), a held drag adds entries.
PanelOutcome PanelInput(PanelSelection& selection, int entry, PanelButtons buttons, int module);

// ---- The system palette editor's bars, in the order hue, saturation, value, red, green, blue ----
inline constexpr int BARS = 6;
inline constexpr int BAR_GRACE = 6;
inline constexpr int BAR_TOP_VALUE = 255;
struct BarGeometry {
    std::array<double, BARS> lefts;
    double width;
    double height;
    double top;
};
// The first bar hit, edges inclusive, with a grace band above and below; -1 when none.
int BarAt(double x, double y, const BarGeometry& bars);
// The channel value under the pointer: 255 at the top edge, 0 from 255 below it, unrounded.
double BarValue(double mouseY, double top);
// The marker value of a hue, saturation or value fraction: whole steps of 255.
double HsvMarker(double fraction);
// The marker's row for a marker value 0-255 (255 at the top edge), red, green and blue unrounded.
double MarkerY(double marker, double top);
// The rows a bar's gradient covers, both inclusive.
struct BarRows {
    double top, bottom;
};
inline constexpr int HUE_SEGMENTS = 6;
// The hue bar's segment k of six, red at the top through magenta, blue, cyan, green and yellow back
// to red: it starts one row above the other bars.
BarRows HueSegment(int k, double top, double height);
BarRows BarSpan(double top, double height);

}  // namespace qor::palette
