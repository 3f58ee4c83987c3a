#pragma once
// The selection commands' rules: the rectangle a selection gives, the stamp parts each command pastes
// (shift, flip, rotate) and how one paste lands, cell by cell, on the CHR view or on the tiles the
// nametable shows. Images are RGBA, 4 bytes a pixel, rows top to bottom; alpha 0 is "nothing drawn".

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qor::tools {

enum class TransformView { Nametable, Chr };
enum class SelectionKind { Pixel, Tile };

// The view a command works in: the selection's own view (2 the CHR view, any other value the
// nametable), whatever view was pressed last.
TransformView ViewOfSelection(int lastContextSelection);

// One view's selections: pixel corners [x1, y1, x2, y2] (-1 for none), the tile selection's
// entries and its derived left, top, width and height in tiles.
struct ViewSelection {
    std::array<int, 4> pixel{-1, -1, -1, -1};
    std::array<int, 4> tile{-1, -1, -1, -1};
    int left = 0, top = 0, width = 0, height = 0;
};

struct Selections {
    ViewSelection nametable;
    ViewSelection chr;
};

struct SelectionRectangle {
    SelectionKind kind = SelectionKind::Pixel;
    int x = 0, y = 0, w = 0, h = 0;
};

// The rectangle in view pixels, pixel selection first; a CHR tile selection counts on its first two
// entries, a nametable one on all four. `square` keeps the top-left square. None without a selection.
std::optional<SelectionRectangle> SelectionRect(TransformView view, const Selections& selections, bool square);

enum class Transform { ShiftLeft, ShiftRight, ShiftDown, ShiftUp, FlipH, FlipV, RotateR, RotateL };

// One paste of a stamp part: the part (left, top, width, height) in stamp pixels, drawn with its
// corner at (dx, dy) from the rectangle's top-left, mirrored by a scale of -1 and turned by the angle
// (degrees, counter-clockwise on screen).
struct PasteCall {
    int left = 0, top = 0, width = 0, height = 0, dx = 0, dy = 0, xscale = 1, yscale = 1, angle = 0;
};

// The two pastes of a shift: the bulk, then the row or column that wraps around.
std::array<PasteCall, 2> ShiftParts(Transform direction, int w, int h);
// The one paste of a flip or rotation; a rotation's w and h are the square's side.
PasteCall FlipRotatePart(Transform command, int w, int h);
bool IsRotation(Transform command);
// The pastes of any command, in order.
std::vector<PasteCall> PasteCalls(Transform command, int w, int h);

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// The rectangle (x, y, w, h) of an image; pixels beyond the image are transparent.
Image Crop(const Image& image, int x, int y, int w, int h);

// One paste on its cell-aligned layer: cells from (column, row), columns x rows of them; what the
// paste does not draw stays transparent, and what falls beyond the layer is lost.
struct PasteLayer {
    int column = 0, row = 0, columns = 0, rows = 0;
    std::vector<uint8_t> rgba;
};

// The paste of `call` of `stamp` for the rectangle at view pixel (x, y): nearest sampling at whole
// pixels, so every stamp pixel lands on exactly one layer pixel.
PasteLayer PastePart(const Image& stamp, const PasteCall& call, int x, int y);

// The pastes of a command on a selection rectangle of `view`: the stamp is the rectangle's own
// pixels, as they stand before the command.
std::vector<PasteLayer> CommandLayers(Transform command, const Image& view, const SelectionRectangle& rect);

// The layer's drawn pixels over a view image (the CHR view: 128 x 128).
void ApplyToImage(const PasteLayer& layer, Image& view);

// The layer over the tiles that nametable cells show, cell by cell in row order so that a later
// cell's write wins in a tile shown twice; `page` is the 128 x 128 working copy. The covered cells
// inside the nametable, in that order.
std::vector<int> ApplyToShownTiles(
    const PasteLayer& layer, std::span<const uint8_t> cellTiles, std::span<uint8_t> page, bool writePixels);

// The picture of a nametable's cells drawn from the page's tiles (256 x 240).
Image NametablePicture(std::span<const uint8_t> cellTiles, std::span<const uint8_t> page);

}  // namespace qor::tools
