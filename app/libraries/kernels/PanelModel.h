#pragma once
// The library panel's rules without the engine: the list window over a library (its clamp and the
// wheel's scrolling), the row a click picks, every place the list draws at, the overlapping slot
// ranges, and the palette library's content pane with its slot bar.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qor::libraries {

// ---- The list window ----
struct Window {
    int size = 0;      // assets in the library
    int rows = 19;     // rows shown at once
    int offset = 0;    // asset in the top row
    int selected = 0;  // the selected asset
    int visual = 0;    // its row counted from the top row
};
// Offset and selection brought back into the library and the shown rows, the selection's row
// recomputed; an empty library gives all 0.
Window ClampWindow(Window window);
// One row down or up; the selection stays and may leave the shown rows until the next clamp.
Window ScrollDown(Window window);
Window ScrollUp(Window window);

// ---- Geometry ----
struct PanelGeometry {
    double libx = 0, liby = 0;  // the list area's top-left corner
    double listWidth = 143;     // the name column
    double propWidth = 30;      // the size and the slot columns
    double headerHeight = 12;   // the title strip, and one row
    double workspaceY = 0;
    double canvasHeight = 240;
};

// The asset a click at (x, y) selects, edges of the name column included, before the clamp (so a
// click below the last asset picks a row past it); nullopt outside the name column.
std::optional<int> RowAt(double x, double y, const PanelGeometry& geometry, int offset);

struct Box {
    double left, top, right, bottom;  // all inclusive
};
struct PanelLayout {
    Box background;
    double headerY;  // the title's and the column headers' top
    double titleX;   // centres
    double sizeHeaderX;
    double slotHeaderX;
    double nameX;  // the names' left edge
    double sizeX;  // the sizes' and slot labels' centres
    double slotX;
    double markX;                 // the conflict mark's left edge
    double firstRowY;             // the first row's text top; one row every headerHeight
    std::array<Box, 3> outlines;  // the selected row's cells in its top row
    std::array<double, 2> separatorX;
    double separatorTop, separatorBottom;
};
PanelLayout LayoutPanel(const PanelGeometry& geometry);
// An outline of the top row moved down to row `visual`.
Box AtRow(const Box& box, int visual, double headerHeight);

// ---- Rows ----
inline constexpr int NAME_CUT = 20;
inline constexpr const char* NAME_CUT_MARK = "...";
// The row's numbered text, numbers from 1.
std::string NumberedName(int index, std::string_view name);
// The text cut to its first NAME_CUT characters and the mark when its width passes the column;
// whole otherwise, however many characters it has.
std::string FittedName(std::string_view text, double width, double columnWidth);
// The size column: the number and the CHR kind's "K".
std::string SizeText(int kind, int size);

// For each asset (sizes[i] its size, its slot the lowest slot entry that holds it): whether its range
// overlaps the range of another asset bound in the slot list. Unbound assets never conflict.
std::vector<bool> Conflicts(std::span<const int> slots, std::span<const int> sizes);
// The conflict mark shows while floor(2 x seconds since the save) is even: half a second on, half off.
bool MarkShown(double saveTimer);

// ---- The palette library's content pane ----
inline constexpr int CELL = 30;
inline constexpr int CELLS_PER_SUBPALETTE = 4;
inline constexpr int SUBPALETTES_PER_COLUMN = 4;

struct PaneGeometry {
    double contentX = 0;    // the pane's left edge
    double rightAreaX = 0;  // its right end, the right-hand panel's left edge
    double workspaceY = 0;
    double headerHeight = 12;
};
struct TextAt {
    double x, y;
};
struct SwatchCell {
    Box fill;
    TextAt hex;                // "$xx", centred vertically
    std::optional<TextAt> bg;  // "(BG)" below the first cell's value
};
struct SubpaletteLayout {
    TextAt caption;  // "Subpal n", centred, top-aligned
    std::array<SwatchCell, CELLS_PER_SUBPALETTE> cells;
};
// Sub-palette i of the selected asset: the first four down the first column, the next ones down a
// second column 15 pixels right of the first one's last cell.
SubpaletteLayout LayoutSubpalette(const PaneGeometry& geometry, int index);

struct SlotPlace {
    Box box;           // outline
    TextAt name;       // centred; bottom-aligned above the top row's boxes, top-aligned below the others'
    TextAt occupants;  // centred, middle-aligned
};
// The slot bar: slots 0-3 in the top row, 4-7 below.
std::vector<SlotPlace> LayoutSlotBar(const PaneGeometry& geometry, int slots);

struct Occupant {
    std::string text;  // the numbers (from 1) of the assets covering the slot, ", " between
    bool overlap = false;
};
// Per slot, the assets whose range covers it, from the slot list (entry: the asset bound there, or
// -1) and the assets' sizes; a range runs on from slot to slot and stops at the last one.
std::vector<Occupant> Occupants(std::span<const int> slots, std::span<const int> sizes);

// The system colour a swatch shows: a stored byte past the 64 colours shows the last, as the
// document's colour look-up caps it. Its value is written dark as the palette panel's labels are.
int SwatchColour(int stored);

}  // namespace qor::libraries
