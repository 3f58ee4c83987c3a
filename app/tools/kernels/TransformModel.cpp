/*
 * Shifts, flips and rotates a selected rectangle of an RGBA picture. SelectionRect gives the
 * rectangle; CommandLayers copies it out as a stamp, gets the moves of its parts from PasteCalls
 * and has PastePart draw each part on a transparent layer aligned to tiles. ApplyToImage merges a
 * layer into a picture, and ApplyToShownTiles merges it into the tile page behind a nametable. A
 * pixel with alpha 0 means nothing to paste, so it leaves what lies below it unchanged.
 */
#include "tools/kernels/TransformModel.h"

#include <algorithm>
#include <cstdlib>

#include "document/Nes.h"

namespace qor::tools {
namespace {

constexpr int PIXEL_BYTES = 4;
constexpr int CHR_VIEW = 2;
constexpr int ROW_OF_TILE = nes::PAGE_SIZE * PIXEL_BYTES;

bool AllSet(const std::array<int, 4>& entries)
{
    return std::all_of(entries.begin(), entries.end(), [](int entry) { return entry != -1; });
}

// Rounds down, where C++ division would round toward zero: -1 gives -1 and -3 gives -2. Mirrored
// and turned pixels have negative offsets, and plain division would put -1 and 1 on the same
// pixel.
int FloorHalf(int doubled) { return doubled >= 0 ? doubled / 2 : -((-doubled + 1) / 2); }

int Cells(int pixels) { return (pixels + nes::TILE_SIZE - 1) / nes::TILE_SIZE; }

// The page is one picture PAGE_SIZE pixels wide, not tile after tile, so a tile's successive rows
// lie ROW_OF_TILE bytes apart.
size_t PageOffset(int tile, int x, int y)
{
    return static_cast<size_t>((nes::TileRow(tile) * nes::TILE_SIZE + y) * ROW_OF_TILE
        + (nes::TileColumn(tile) * nes::TILE_SIZE + x) * PIXEL_BYTES);
}

size_t LayerOffset(const PasteLayer& layer, int x, int y)
{
    return static_cast<size_t>((y * layer.columns * nes::TILE_SIZE + x) * PIXEL_BYTES);
}

}  // namespace

TransformView ViewOfSelection(int lastContextSelection)
{
    return lastContextSelection == CHR_VIEW ? TransformView::Chr : TransformView::Nametable;
}

std::optional<SelectionRectangle> SelectionRect(TransformView view, const Selections& selections, bool square)
{
    const ViewSelection& own = view == TransformView::Chr ? selections.chr : selections.nametable;
    std::optional<SelectionRectangle> rect;
    // A complete pixel selection wins over a tile selection. Its corners may come in either order
    // and both are included: 5 and 2 give x = 2 and width 4.
    if (AllSet(own.pixel)) {
        const auto& p = own.pixel;
        rect = SelectionRectangle{SelectionKind::Pixel, std::min(p[0], p[2]), std::min(p[1], p[3]),
            std::abs(p[0] - p[2]) + 1, std::abs(p[1] - p[3]) + 1};
    } else if (view == TransformView::Chr ? own.tile[0] != -1 && own.tile[1] != -1 : AllSet(own.tile)) {
        rect = SelectionRectangle{SelectionKind::Tile, nes::TILE_SIZE * own.left, nes::TILE_SIZE * own.top,
            nes::TILE_SIZE * own.width, nes::TILE_SIZE * own.height};
    }
    // Takes the shorter side and keeps the top-left corner, so 24 by 16 becomes 16 by 16.
    if (rect && square)
        rect->w = rect->h = std::min(rect->w, rect->h);
    return rect;
}

// Two parts make the shift wrap: for ShiftRight with w = 16, columns 0 to 14 go to 1 to 15 and
// column 15 goes to 0. With w = 1 the first part is empty and the second puts the column back
// where it was. ShiftLeft is the default case.
std::array<PasteCall, 2> ShiftParts(Transform direction, int w, int h)
{
    switch (direction) {
    case Transform::ShiftRight:
        return {PasteCall{0, 0, w - 1, h, 1, 0}, PasteCall{w - 1, 0, 1, h, 0, 0}};
    case Transform::ShiftDown:
        return {PasteCall{0, 0, w, h - 1, 0, 1}, PasteCall{0, h - 1, w, 1, 0, 0}};
    case Transform::ShiftUp:
        return {PasteCall{0, 1, w, h - 1, 0, 0}, PasteCall{0, 0, w, 1, 0, h - 1}};
    default:
        return {PasteCall{1, 0, w - 1, h, 0, 0}, PasteCall{0, 0, 1, h, w - 1, 0}};
    }
}

// A turned part swings about its corner, so the corner is moved first, by w for RotateR and by h
// for RotateL. When w equals h the result covers the same square again. The flips get their corner
// moved in PastePart.
PasteCall FlipRotatePart(Transform command, int w, int h)
{
    switch (command) {
    case Transform::FlipV:
        return {0, 0, w, h, 0, 0, 1, -1, 0};
    case Transform::RotateR:
        return {0, 0, w, h, w, 0, 1, 1, 270};
    case Transform::RotateL:
        return {0, 0, w, h, 0, h, 1, 1, 90};
    default:
        return {0, 0, w, h, 0, 0, -1, 1, 0};
    }
}

bool IsRotation(Transform command) { return command == Transform::RotateR || command == Transform::RotateL; }

std::vector<PasteCall> PasteCalls(Transform command, int w, int h)
{
    if (command == Transform::ShiftLeft || command == Transform::ShiftRight || command == Transform::ShiftDown
        || command == Transform::ShiftUp) {
        const auto parts = ShiftParts(command, w, h);
        return {parts.begin(), parts.end()};
    }
    return {FlipRotatePart(command, w, h)};
}

Image Crop(const Image& image, int x, int y, int w, int h)
{
    Image part{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * PIXEL_BYTES), 0)};
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u) {
            const int sx = x + u, sy = y + v;
            // Pixels outside the image stay zero, so their alpha is 0 and they aren't pasted.
            if (sx < 0 || sy < 0 || sx >= image.width || sy >= image.height)
                continue;
            std::copy_n(image.rgba.begin() + (sy * image.width + sx) * PIXEL_BYTES, PIXEL_BYTES,
                part.rgba.begin() + (v * w + u) * PIXEL_BYTES);
        }
    return part;
}

PasteLayer PastePart(const Image& stamp, const PasteCall& call, int x, int y)
{
    PasteLayer layer;
    layer.column = x / nes::TILE_SIZE;
    layer.row = y / nes::TILE_SIZE;
    // For x = 13 with 8-pixel tiles, the column is 1 and ox is 5, so a 4-pixel stamp needs
    // Cells(9) = 2 columns. The layer is sized by the whole stamp, not the part, so shifted parts
    // have room in it.
    const int ox = x - nes::TILE_SIZE * layer.column, oy = y - nes::TILE_SIZE * layer.row;
    layer.columns = Cells(ox + stamp.width);
    layer.rows = Cells(oy + stamp.height);
    const int layerW = layer.columns * nes::TILE_SIZE, layerH = layer.rows * nes::TILE_SIZE;
    layer.rgba.assign(static_cast<size_t>(layerW * layerH * PIXEL_BYTES), 0);
    // A scale of -1 moves the corner by the part's size so the mirror covers the unmirrored pixels.
    int cornerX = ox + call.dx, cornerY = oy + call.dy;
    if (call.xscale == -1)
        cornerX += call.width;
    else if (call.yscale == -1)
        cornerY += call.height;
    for (int j = 0; j < call.height; ++j)
        for (int i = 0; i < call.width; ++i) {
            const int sx = call.left + i, sy = call.top + j;
            if (sx < 0 || sy < 0 || sx >= stamp.width || sy >= stamp.height)
                continue;
            // Pixel centres in doubled units, turned about the corner with the screen's y pointing down.
            const int u = call.xscale * (2 * i + 1), v = call.yscale * (2 * j + 1);
            // Doubling turns the centre i + 0.5 into the integer 2 * i + 1, so quarter turns stay
            // exact. For RotateR, pixel (0, 0) has u = v = 1, turns to (-1, 1) and lands w - 1
            // columns right of ox in the top row: top-left goes to top-right.
            int ru = u, rv = v;
            switch (((call.angle % 360) + 360) % 360) {
            case 90:
                ru = v, rv = -u;
                break;
            case 180:
                ru = -u, rv = -v;
                break;
            case 270:
                ru = -v, rv = u;
                break;
            default:
                break;
            }
            const int lx = cornerX + FloorHalf(ru), ly = cornerY + FloorHalf(rv);
            if (lx < 0 || ly < 0 || lx >= layerW || ly >= layerH)
                continue;
            const auto from = stamp.rgba.begin() + (sy * stamp.width + sx) * PIXEL_BYTES;
            if (from[3] == 0)
                continue;
            std::copy_n(from, PIXEL_BYTES, layer.rgba.begin() + static_cast<long>(LayerOffset(layer, lx, ly)));
        }
    return layer;
}

std::vector<PasteLayer> CommandLayers(Transform command, const Image& view, const SelectionRectangle& rect)
{
    // The stamp is cut once, before any part is drawn, so both parts of a shift read the original
    // pixels.
    const Image stamp = Crop(view, rect.x, rect.y, rect.w, rect.h);
    std::vector<PasteLayer> layers;
    for (const PasteCall& call : PasteCalls(command, rect.w, rect.h))
        layers.push_back(PastePart(stamp, call, rect.x, rect.y));
    return layers;
}

void ApplyToImage(const PasteLayer& layer, Image& view)
{
    const int layerW = layer.columns * nes::TILE_SIZE, layerH = layer.rows * nes::TILE_SIZE;
    for (int ly = 0; ly < layerH; ++ly)
        for (int lx = 0; lx < layerW; ++lx) {
            const int vx = layer.column * nes::TILE_SIZE + lx, vy = layer.row * nes::TILE_SIZE + ly;
            const auto from = layer.rgba.begin() + static_cast<long>(LayerOffset(layer, lx, ly));
            if (from[3] == 0 || vx >= view.width || vy >= view.height)
                continue;
            std::copy_n(from, PIXEL_BYTES, view.rgba.begin() + (vy * view.width + vx) * PIXEL_BYTES);
        }
}

std::vector<int> ApplyToShownTiles(
    const PasteLayer& layer, std::span<const uint8_t> cellTiles, std::span<uint8_t> page, bool writePixels)
{
    std::vector<int> covered;
    for (int j = 0; j < layer.rows; ++j)
        for (int i = 0; i < layer.columns; ++i) {
            const int column = layer.column + i, row = layer.row + j;
            if (column >= nes::NAMETABLE_COLUMNS || row >= nes::NAMETABLE_ROWS)
                continue;
            const int cell = nes::NametableCell(column, row);
            // The cell is reported before writePixels is checked, so a caller can get the covered
            // cells without touching the page. A cell counts even if its part of the layer is
            // transparent.
            covered.push_back(cell);
            if (!writePixels)
                continue;
            const int tile = cellTiles[static_cast<size_t>(cell)];
            for (int y = 0; y < nes::TILE_SIZE; ++y)
                for (int x = 0; x < nes::TILE_SIZE; ++x) {
                    const auto from = layer.rgba.begin()
                        + static_cast<long>(LayerOffset(layer, i * nes::TILE_SIZE + x, j * nes::TILE_SIZE + y));
                    // Cells that share a tile write to the same page pixels: the later cell in row
                    // order wins, and the change shows wherever the tile is used.
                    if (from[3] != 0)
                        std::copy_n(from, PIXEL_BYTES, page.begin() + static_cast<long>(PageOffset(tile, x, y)));
                }
        }
    return covered;
}

Image NametablePicture(std::span<const uint8_t> cellTiles, std::span<const uint8_t> page)
{
    Image picture{nes::SCREEN_WIDTH, nes::SCREEN_HEIGHT,
        std::vector<uint8_t>(static_cast<size_t>(nes::SCREEN_WIDTH * nes::SCREEN_HEIGHT * PIXEL_BYTES))};
    for (int cell = 0; cell < nes::NAMETABLE_TILES; ++cell) {
        const int tile = cellTiles[static_cast<size_t>(cell)];
        // With 32 columns and 8-pixel tiles, cell 33 is column 1, row 1, so left and top are both
        // 8.
        const int left = cell % nes::NAMETABLE_COLUMNS * nes::TILE_SIZE,
                  top = cell / nes::NAMETABLE_COLUMNS * nes::TILE_SIZE;
        for (int y = 0; y < nes::TILE_SIZE; ++y)
            std::copy_n(page.begin() + static_cast<long>(PageOffset(tile, 0, y)), nes::TILE_SIZE * PIXEL_BYTES,
                picture.rgba.begin() + ((top + y) * nes::SCREEN_WIDTH + left) * PIXEL_BYTES);
    }
    return picture;
}

}  // namespace qor::tools
