/*
 * Works out fills and colour swaps on row-major grids of one-byte values and writes the results
 * back. FillLimits picks the rectangle, and the grid walks clip it before indexing. For the
 * nametable, ShownColours gives the colours, NamGlobalFill or Flood turns them into a mask, and
 * WriteBack carries a mask into page and attributes. For a page, PageValues reads the working copy
 * and WriteRect or WriteChanged writes it. Only Flood keeps state between calls, in bytes its
 * caller owns, and Begin must run on them before the first Tick.
 */
#include "tools/kernels/FillModel.h"

#include <algorithm>

#include "chr/kernels/PageConvert.h"
#include "chr/kernels/ViewOrder.h"
#include "palette/kernels/PaletteModel.h"
#include "shell/kernels/DrawTargets.h"

namespace qor::tools {
namespace {

constexpr int TILE = nes::TILE_SIZE;
constexpr int PAGE = nes::PAGE_SIZE;

// Pixel selections include their last column and row, so the + 1 makes them half-open: 3 to 3
// becomes 3 to 4, one pixel wide.
Limits FromPixels(const std::array<int, 4>& p, bool fromNam) { return {p[0], p[1], p[2] + 1, p[3] + 1, fromNam}; }

// Tile bounds are already exclusive and only need scaling: tiles 1 to 3 become pixels 8 to 24.
Limits FromTiles(const std::array<int, 4>& t, bool fromNam)
{
    return {t[0] * TILE, t[1] * TILE, t[2] * TILE, t[3] * TILE, fromNam};
}

// A pixel selection wins when both are present. `whole` also supplies `fromNam`, so the view is
// remembered whichever rectangle is taken.
Limits Pick(const FillSelection& selection, Limits whole)
{
    if (selection.pixels)
        return FromPixels(*selection.pixels, whole.fromNam);
    if (selection.tiles)
        return FromTiles(*selection.tiles, whole.fromNam);
    return whole;
}

// The limits clipped to a grid width x height.
Limits Clip(const Limits& limits, int width, int height)
{
    // A rectangle entirely off the grid comes out with left >= right or up >= down, and loops over
    // it then run zero times.
    return {std::max(limits.left, 0), std::max(limits.up, 0), std::min(limits.right, width),
        std::min(limits.down, height), limits.fromNam};
}

// Has no bounds check: a negative coordinate would wrap to a huge index, so callers clip or test
// first.
size_t At(int x, int y, int width)
{
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
}

void PutPixel(std::span<uint8_t> rgba, int x, int y, int colour, bool pairs)
{
    const size_t offset = static_cast<size_t>(chr::WorkingCopyOffset(x, y, pairs));
    // A pixel whose four bytes would run past the end is dropped whole, so a short copy is never
    // partly written.
    if (offset + chr::WORKING_PIXEL_BYTES > rgba.size())
        return;
    // Red is the low byte: 0x123456 is stored as 0x56, 0x34, 0x12 and then opaque alpha.
    rgba[offset] = static_cast<uint8_t>(colour & 0xFF);
    rgba[offset + 1] = static_cast<uint8_t>((colour >> 8) & 0xFF);
    rgba[offset + 2] = static_cast<uint8_t>((colour >> 16) & 0xFF);
    rgba[offset + 3] = 0xFF;
}

bool PageShape(std::span<const uint8_t> values) { return values.size() >= static_cast<size_t>(PAGE * PAGE); }

}  // namespace

std::optional<Limits> FillLimits(int drawwhere, const FillSelection& chr, const FillSelection& nam)
{
    if (drawwhere == qor::drawn::CHR)
        return Pick(chr, {0, 0, PAGE, PAGE, false});
    // The OAM view shares the nametable's selections and screen rectangle, and its limits carry
    // `fromNam` as well.
    if (drawwhere == qor::drawn::NAMETABLE || drawwhere == qor::drawn::OAM)
        return Pick(nam, {0, 0, nes::SCREEN_WIDTH, nes::SCREEN_HEIGHT, true});
    return std::nullopt;
}

void ReplaceValue(std::span<uint8_t> values, int width, const Limits& limits, int from, int to)
{
    // A last row that is not complete is left out by the division, and a width of 0 gives height 0
    // instead of dividing by it.
    const int height = width > 0 ? static_cast<int>(values.size()) / width : 0;
    const Limits rect = Clip(limits, width, height);
    for (int y = rect.up; y < rect.down; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (values[At(x, y, width)] == from)
                values[At(x, y, width)] = static_cast<uint8_t>(to);
}

int SwapValues(std::span<const uint8_t> before, std::span<uint8_t> after, int width, const Limits& rect, int a, int b)
{
    // The shorter span sets the height, so one index is valid in both.
    const int height = width > 0 ? static_cast<int>(std::min(before.size(), after.size())) / width : 0;
    const Limits clipped = Clip(rect, width, height);
    int visited = 0;
    for (int y = clipped.up; y < clipped.down; ++y) {
        for (int x = clipped.left; x < clipped.right; ++x, ++visited) {
            // With a = 1 and b = 2, a 1 covered by two rectangles is set to 2 twice; testing
            // `after` would turn it back to 1 on the second pass.
            const uint8_t value = before[At(x, y, width)];
            if (value == a)
                after[At(x, y, width)] = static_cast<uint8_t>(b);
            else if (value == b)
                after[At(x, y, width)] = static_cast<uint8_t>(a);
        }
    }
    return visited;
}

std::vector<CellPart> CutParts(const Limits& limits)
{
    std::vector<CellPart> parts;
    // The limits are not clipped here, so parts may lie off the screen; CellPart::OnScreen tells
    // them apart at the far edges.
    const int firstColumn = limits.left / TILE, lastColumn = limits.right / TILE;
    const int firstRow = limits.up / TILE, lastRow = limits.down / TILE;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            CellPart part{column, row};
            // Limits 3 to 13 give columns 0 and 1: the first loses 3 pixels on its left, the
            // second 8 - (13 - 8) = 3 on its right. When one column is both first and last, it
            // takes both cuts.
            part.left = column == firstColumn ? limits.left - column * TILE : 0;
            part.up = row == firstRow ? limits.up - row * TILE : 0;
            part.right = column == lastColumn ? TILE - (limits.right - column * TILE) : 0;
            part.down = row == lastRow ? TILE - (limits.down - row * TILE) : 0;
            parts.push_back(part);
        }
    }
    return parts;
}

std::vector<uint8_t> ShownColours(std::span<const uint8_t> nametable, std::span<const uint8_t> page,
    std::span<const uint8_t> palette, int width, int height)
{
    std::vector<uint8_t> colours(
        static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)), NO_COLOUR);
    // One short input, the palette included, makes every on-screen pixel 0 and skips the lookups.
    const bool whole = nametable.size() >= static_cast<size_t>(nes::NAMETABLE_BYTES) && PageShape(page)
        && palette.size() >= static_cast<size_t>(nes::PALETTE_BYTES);
    const palette::ConstPaletteMemory memory(palette.data(), nes::PALETTE_BYTES);
    for (int y = 0; y < std::min(height, nes::SCREEN_HEIGHT); ++y) {
        for (int x = 0; x < std::min(width, nes::SCREEN_WIDTH); ++x) {
            int entry = 0;
            if (whole) {
                const int column = x / TILE, row = y / TILE;
                const int tile = nametable[static_cast<size_t>(nes::NametableCell(column, row))];
                const int pageX = nes::TileColumn(tile) * TILE + x % TILE, pageY = nes::TileRow(tile) * TILE + y % TILE;
                const uint8_t attribute
                    = nametable[static_cast<size_t>(nes::ATTRIBUTE_OFFSET + nes::AttributeByteOf(column, row))];
                // The mask keeps the value within 0-3 so it cannot spill into the sub-palette:
                // sub-palette 2 with value 3 is entry 11.
                entry = nes::PaletteEntry(
                    nes::QuadrantPalette(attribute, nes::QuadrantOf(column, row)), page[At(pageX, pageY, PAGE)] & 3);
            }
            colours[At(x, y, width)] = static_cast<uint8_t>(whole ? palette::IndexedColour(memory, entry) : 0);
        }
    }
    return colours;
}

Painted NamGlobalFill(std::span<const uint8_t> colours, int width, const Limits& limits, int from)
{
    // The mask is as long as `colours` and starts clear. Cells of NO_COLOUR stay clear as long as
    // `from` is a real colour, 0-63.
    Painted painted{std::vector<uint8_t>(colours.size(), 0), width};
    const int height = width > 0 ? static_cast<int>(colours.size()) / width : 0;
    const Limits rect = Clip(limits, width, height);
    for (int y = rect.up; y < rect.down; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (colours[At(x, y, width)] == from)
                painted.mask[At(x, y, width)] = 1;
    return painted;
}

namespace {

constexpr size_t END_BYTES = 4;    // each of the queue's two ends, a cell count
constexpr size_t ENTRY_BYTES = 4;  // a queued cell, y x width + x
constexpr size_t PLANES = 3;       // grid, marks, painted

// Assembled byte by byte, low byte first, so the word needs no alignment in the state: bytes 1, 2,
// 0, 0 read as 513.
uint32_t ReadWord(std::span<const uint8_t> bytes, size_t at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16
        | uint32_t(bytes[at + 3]) << 24;
}

// Only the low 32 bits are stored, so queue ends and cell numbers must fit in them.
void WriteWord(std::span<uint8_t> bytes, size_t at, size_t word)
{
    for (size_t n = 0; n < 4; ++n)
        bytes[at + n] = static_cast<uint8_t>(word >> (8 * n));
}

}  // namespace

size_t Flood::StateBytes(int width, int height)
{
    const size_t cells = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
    // A 2x2 flood takes 8 + 4 x (3 + 4) = 36 bytes. The constructor slices the state to this same
    // layout, so the two must change together.
    return 2 * END_BYTES + cells * (PLANES + ENTRY_BYTES);
}

Flood::Flood(std::span<uint8_t> state, int width, int height, const Limits& limits, int from, int to)
    : width_(width), limits_(Clip(limits, width, height)), from_(from), to_(to)
{
    const size_t cells = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
    // The spans stay empty on this path, and an empty `ends_` is what makes Begin and Tick return
    // at once.
    if (state.size() < StateBytes(width, height)) {
        limits_ = {};
        return;
    }
    // Nothing in the state is read or changed here, so a Flood built again over the same bytes and
    // size carries on where the last one stopped.
    ends_ = state.subspan(0, 2 * END_BYTES);
    grid_ = state.subspan(2 * END_BYTES, cells);
    marks_ = state.subspan(2 * END_BYTES + cells, cells);
    painted_ = state.subspan(2 * END_BYTES + 2 * cells, cells);
    queue_ = state.subspan(2 * END_BYTES + PLANES * cells, cells * ENTRY_BYTES);
}

void Flood::Begin(std::span<const uint8_t> grid, int seedX, int seedY)
{
    if (ends_.empty())
        return;
    // Cleared first so that a grid shorter than the flood leaves zeros behind it, not the previous
    // flood's cells.
    std::fill(grid_.begin(), grid_.end(), 0);
    std::copy_n(grid.begin(), std::min(grid.size(), grid_.size()), grid_.begin());
    std::fill(marks_.begin(), marks_.end(), 0);
    std::fill(painted_.begin(), painted_.end(), 0);
    SetEnds(0, 0);
    // The column needs its own test because an x past the row's end would index into the next row;
    // the size test then bounds y. The seed's value is not compared with `from`.
    if (seedX >= 0 && seedY >= 0 && seedX < width_ && At(seedX, seedY, width_) < grid_.size())
        Enqueue(seedX, seedY);
}

size_t Flood::Head() const { return ReadWord(ends_, 0); }
size_t Flood::Tail() const { return ReadWord(ends_, END_BYTES); }

void Flood::SetEnds(size_t head, size_t tail)
{
    WriteWord(ends_, 0, head);
    WriteWord(ends_, END_BYTES, tail);
}

void Flood::Enqueue(int x, int y)
{
    const size_t cell = At(x, y, width_), tail = Tail();
    // Marked on queueing, not on taking: two neighbours could otherwise both queue the cell, and
    // the queue has room for each cell once.
    marks_[cell] = 1;
    WriteWord(queue_, tail * ENTRY_BYTES, cell);
    SetEnds(Head(), tail + 1);
}

bool Flood::Tick()
{
    if (ends_.empty() || Head() == Tail())
        return false;
    const size_t width = static_cast<size_t>(width_);
    for (int generation = 0; generation < FLOOD_GENERATIONS && Head() != Tail(); ++generation) {
        // The count is fixed before the loop, so cells queued meanwhile wait for the next
        // generation. With 8 generations, the first Tick paints cells 0 to 7 steps from the seed.
        for (size_t n = Tail() - Head(); n > 0; --n) {
            const size_t head = Head(), cell = ReadWord(queue_, head * ENTRY_BYTES);
            SetEnds(head + 1, Tail());
            const int x = static_cast<int>(cell % width), y = static_cast<int>(cell / width);
            // Only the seed can be outside, since neighbours are tested before they are queued.
            // Dropping it leaves the queue empty and ends the flood.
            if (!Inside(limits_, x, y))
                continue;
            grid_[cell] = static_cast<uint8_t>(to_);
            painted_[cell] = 1;
            const auto visit = [&](int nx, int ny) {
                const size_t next = At(nx, ny, width_);
                // When `from` equals `to`, the second test stops the spread at the seed.
                if (grid_[next] == from_ && grid_[next] != to_ && !marks_[next])
                    Enqueue(nx, ny);
            };
            // The limit must be tested before `visit` computes an index, or a step past the row's
            // end would land in the next row.
            if (x + 1 < limits_.right)
                visit(x + 1, y);
            if (x - 1 >= limits_.left)
                visit(x - 1, y);
            if (y + 1 < limits_.down)
                visit(x, y + 1);
            if (y - 1 >= limits_.up)
                visit(x, y - 1);
        }
    }
    // The Tick that empties the queue still returns true; the following one returns false.
    return true;
}

void WriteBack(const Painted& painted, std::span<uint8_t> nametable, std::span<uint8_t> page, int value, int subpalette,
    const WriteBackSwitches& switches)
{
    const int width = painted.width;
    const int height = width > 0 ? static_cast<int>(painted.mask.size()) / width : 0;
    if (nametable.size() < static_cast<size_t>(nes::NAMETABLE_BYTES) || !PageShape(page))
        return;
    // Only whole cells count: a mask 20 pixels wide covers 2 columns, and its last 4 pixels are
    // ignored.
    const int rows = std::min(nes::NAMETABLE_ROWS, height / TILE),
              columns = std::min(nes::NAMETABLE_COLUMNS, width / TILE);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Several cells may name the same tile, so a pixel painted through one of them shows
            // in all of them.
            const int tile = nametable[static_cast<size_t>(nes::NametableCell(column, row))];
            bool any = false;
            for (int j = 0; j < TILE; ++j) {
                for (int k = 0; k < TILE; ++k) {
                    if (!painted.mask[At(column * TILE + k, row * TILE + j, width)])
                        continue;
                    // Set even when `switches.pixels` is off, so attributes can be written on
                    // their own.
                    any = true;
                    if (switches.pixels)
                        page[At(nes::TileColumn(tile) * TILE + k, nes::TileRow(tile) * TILE + j, PAGE)]
                            = static_cast<uint8_t>(value);
                }
            }
            if (any && switches.attributes) {
                uint8_t& attribute
                    = nametable[static_cast<size_t>(nes::ATTRIBUTE_OFFSET + nes::AttributeByteOf(column, row))];
                // A quadrant covers 2x2 cells, so unpainted neighbours in it change sub-palette as
                // well.
                attribute = static_cast<uint8_t>(nes::WithQuadrantPalette(attribute, nes::QuadrantOf(column, row), subpalette));
            }
        }
    }
}

std::vector<uint8_t> PageValues(std::span<const uint8_t> rgba, const std::array<int, 4>& greys, bool pairs)
{
    std::vector<uint8_t> values(static_cast<size_t>(PAGE * PAGE), 0);
    if (rgba.size() < static_cast<size_t>(chr::WORKING_PAGE_BYTES))
        return values;
    for (int y = 0; y < PAGE; ++y) {
        for (int x = 0; x < PAGE; ++x) {
            // Only red is compared, which suffices for greys as their channels are equal. If two
            // entries of `greys` are the same, the lower value wins.
            const uint8_t red = rgba[static_cast<size_t>(chr::WorkingCopyOffset(x, y, pairs))];
            const auto found = std::find(greys.begin(), greys.end(), red);
            values[At(x, y, PAGE)] = static_cast<uint8_t>(found == greys.end() ? 0 : found - greys.begin());
        }
    }
    return values;
}

void WriteRect(std::span<uint8_t> rgba, std::span<const uint8_t> values, const std::array<int, 4>& colours, bool pairs,
    const Limits& rect)
{
    if (!PageShape(values))
        return;
    const Limits clipped = Clip(rect, PAGE, PAGE);
    // The rectangle is in view order, as `values` is; PutPixel does the mapping to the copy's own
    // order through `pairs`.
    for (int y = clipped.up; y < clipped.down; ++y)
        for (int x = clipped.left; x < clipped.right; ++x)
            PutPixel(rgba, x, y, colours[values[At(x, y, PAGE)] & 3], pairs);
}

void WriteChanged(std::span<uint8_t> rgba, std::span<const uint8_t> before, std::span<const uint8_t> values,
    const std::array<int, 4>& colours, bool pairs)
{
    if (!PageShape(values) || !PageShape(before))
        return;
    // Unchanged pixels keep their bytes. That matters for a red byte outside `greys`, which
    // PageValues reads as 0: rewriting it would replace its colour with colours[0].
    for (int y = 0; y < PAGE; ++y)
        for (int x = 0; x < PAGE; ++x)
            if (values[At(x, y, PAGE)] != before[At(x, y, PAGE)])
                PutPixel(rgba, x, y, colours[values[At(x, y, PAGE)] & 3], pairs);
}

}  // namespace qor::tools
