#pragma once
// The OAM module's geometry and rules as plain numbers: the column of controls, the sprite memory
// view's cells and strips, the screen view's layer parts and markers, the status line's fields and
// the selection by mouse in the memory view.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "oam/kernels/OamModel.h"

namespace qor::oam {

// ---- The column of controls ----
// Switches and full-width buttons take a row each; a left and a right half share one; a separator
// sits between groups.
enum class ControlShape { Full, Left, Right, Separator };
inline constexpr int CONTROL_COUNT = 20;
inline constexpr int SEPARATOR_COUNT = 4;
inline constexpr std::array<ControlShape, CONTROL_COUNT + SEPARATOR_COUNT> CONTROL_SHAPES
    = {ControlShape::Full, ControlShape::Full, ControlShape::Full, ControlShape::Full, ControlShape::Separator,
        ControlShape::Full, ControlShape::Full, ControlShape::Separator, ControlShape::Full, ControlShape::Full,
        ControlShape::Full, ControlShape::Separator, ControlShape::Left, ControlShape::Right, ControlShape::Left,
        ControlShape::Right, ControlShape::Left, ControlShape::Right, ControlShape::Left, ControlShape::Right,
        ControlShape::Separator, ControlShape::Full, ControlShape::Full, ControlShape::Full};

struct ControlMetrics {
    double x, y, width, margin, buttonSpace;
};
struct ControlPlace {
    double x, y, width;
};
struct ControlColumn {
    std::array<ControlPlace, CONTROL_COUNT> controls;
    std::array<ControlPlace, SEPARATOR_COUNT> separators;
    double separatorSpace;  // the separator's own spacing, floor(row step / 2)
};
ControlColumn ControlLayout(const ControlMetrics& metrics);

// ---- The sprite memory view: 64 cells of 8 x h, 32 to a row ----
inline constexpr int MEMORY_COLUMNS = 32;
inline constexpr int MEMORY_WIDTH = MEMORY_COLUMNS * SPRITE_WIDTH;
constexpr int RowHeight(bool tall) { return tall ? 2 * nes::TILE_SIZE : nes::TILE_SIZE; }

struct Point {
    double x, y;
};
// The sprite under view pixel (px, py), none outside the view.
std::optional<int> MemoryCellAt(double px, double py, bool tall);
// The cell's top-left corner inside the view.
Point MemoryCellOrigin(int sprite, bool tall);

// The picker image holds eight sprites a row; row k is drawn as a quarter of a line of the view.
struct Strip {
    double sourceX, sourceY, width, height, x, y;
};
inline constexpr int STRIP_COUNT = 8;
Strip StripPart(int k, int h);

// The corner marks of the hovered cell, in drawing order: frames 2 and 3 at the bottom, 0 and 1 at
// the top; positions inside the view.
struct CornerMark {
    int frame;
    double x, y;
};
std::array<CornerMark, 4> HoverCorners(double px, double py, bool tall);

// ---- The screen view ----
struct Rect {
    double x, y, w, h;
};
// The part of a layer image shown: the scroll (zoomed pixels) and canvas in image pixels, moved to
// nametable 0-3 of the four-nametables image; none for another nametable. Sprite layers use 0.
std::optional<Rect> LayerPart(Point view, Point canvas, double zoom, int nametable);

struct Box {
    double x1, y1, x2, y2;
};
// The outline of a selected sprite at (X, Y) on the screen view, clipped to the view area and one
// pixel inside; none when nothing of it is left.
std::optional<Box> ScreenMarker(uint8_t x, uint8_t y, double zoom, Point view, Rect area, bool tall);
// The same one pixel inset in the memory view.
Box MemoryMarker(int sprite, Point origin, bool tall);

// ---- The status line of the hovered sprite ----
enum class StatusColour { Text = 0, Highlight = 1 };
struct StatusField {
    std::string text;
    StatusColour colour;
};
inline constexpr int STATUS_FIELDS = 9;
std::array<StatusField, STATUS_FIELDS> StatusFields(int sprite, Entry entry);

// ---- The sprite images after a left release ----
// The rebuild flags to raise (`surfneedsupdate` slots), whether every image is flagged, and whether
// both sprite layers are rendered at once.
struct ReleaseRefresh {
    std::vector<int> flags;
    bool all;
    bool renderLayers;
};
ReleaseRefresh AfterRelease(bool tall, bool viewShowsBackgroundPage);

// ---- Selection by mouse in the memory view ----
struct MouseSelection {
    Selection selection;
    bool changed;  // the selection is marked changed
    bool pressed;  // a gesture began: the last selection context becomes the memory view's
};
// `group` is the touching group around `sprite`, read only for a Shift press.
MouseSelection MemorySelect(std::span<const int> selection, bool press, bool held, bool ctrl, bool shift, int sprite,
    std::span<const int> group);

}  // namespace qor::oam
