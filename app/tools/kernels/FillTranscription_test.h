/*
 * Works out fills and swaps with plain loops, so that the kernels' results can be compared with
 * them value by value. The page functions leave their input alone and return a changed copy, and
 * nothing is kept between calls. ThreePasses does the swap for one rectangle; ThreePassSwap runs
 * it once and SwapByCutting once per cell touched. GlobalNam finds its pixels through Shown, which
 * combines the attribute, the tile's pixel and the palette. Nothing is range-checked, so limits
 * and seeds must lie within the page or screen.
 */
#pragma once
// The bucket's and the swap's rules written out step by step, pixel by pixel, as the editor's
// scripts state them: the referee the fill kernels are checked against. Pages are 128 x 128 values,
// nametables 1024 bytes, palettes 32 NES colour numbers.

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "tools/kernels/FillModel.h"

namespace qor::tools::transcription {

using Values = std::vector<uint8_t>;

inline int Pixel(const Values& page, int x, int y) { return page[static_cast<size_t>(y * 128 + x)]; }
inline void Draw(Values& page, int x, int y, int value)
{
    page[static_cast<size_t>(y * 128 + x)] = static_cast<uint8_t>(value);
}

inline Values GlobalChr(const Values& page, const Limits& l, int prev, int next)
{
    Values drawn = page;
    for (int y = l.up; y < l.down; ++y)
        for (int x = l.left; x < l.right; ++x)
            if (Pixel(page, x, y) == prev)
                Draw(drawn, x, y, next);
    return drawn;
}

// The three passes over x0 <= x < x1, y0 <= y < y1: marks of the new value, the previous value
// drawn as the new one, then the marked pixels drawn as the previous one.
inline void ThreePasses(const Values& page, Values& drawn, int x0, int y0, int x1, int y1, int newColor, int prevColor)
{
    // The counter numbers the pixels of the rectangle, not of the page, and the largest rectangle
    // needs 128 * 128 = 16384 places.
    std::vector<int> marks(16385, 0);
    int counter = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (Pixel(page, x, y) == newColor)
                marks[static_cast<size_t>(counter)] = 1;
            ++counter;
        }
    // The tests read `page`, which stays unchanged, and only `drawn` is written. A rectangle
    // overlapping an earlier one therefore gets the same values again instead of being swapped
    // back.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (Pixel(page, x, y) == prevColor)
                Draw(drawn, x, y, newColor);
    // Starts again at 0 and walks the rectangle in the same order as the first pass; otherwise the
    // marks would belong to other pixels.
    counter = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (marks[static_cast<size_t>(counter)])
                Draw(drawn, x, y, prevColor);
            ++counter;
        }
}

inline Values ThreePassSwap(const Values& page, const Limits& l, int newColor, int prevColor)
{
    Values drawn = page;
    ThreePasses(page, drawn, l.left, l.up, l.right, l.down, newColor, prevColor);
    return drawn;
}

inline Values SwapByCutting(
    const Values& page, const std::vector<uint8_t>& nametable, const Limits& l, int newColor, int prevColor)
{
    Values drawn = page;
    // Both loops include the cell that holds the exclusive end. With l.right = 250 the last column
    // is 31 and its right margin is 8 - (250 - 248) = 6, leaving two pixels. With an end on a
    // border, such as 16, the margin is 8 and nothing is drawn in that column.
    for (int ty = l.up / 8; ty <= l.down / 8; ++ty)
        for (int tx = l.left / 8; tx <= l.right / 8; ++tx) {
            const int left = tx == l.left / 8 ? l.left - tx * 8 : 0;
            const int up = ty == l.up / 8 ? l.up - ty * 8 : 0;
            const int right = tx == l.right / 8 ? 8 - (l.right - tx * 8) : 0;
            const int down = ty == l.down / 8 ? 8 - (l.down - ty * 8) : 0;
            const int tile = nametable[static_cast<size_t>(tx + 32 * ty)];
            const int tilL = (tile % 16) * 8 + left, tilU = (tile / 16) * 8 + up;
            const int tilR = (tile % 16) * 8 + 8 - right, tilD = (tile / 16) * 8 + 8 - down;
            ThreePasses(page, drawn, tilL, tilU, tilR, tilD, newColor, prevColor);
        }
    return drawn;
}

inline Values FloodChr(const Values& page, int seedX, int seedY, const Limits& l, int newColor)
{
    Values grid = page;
    // Read before anything is drawn, since the seed itself is about to take the new value.
    const int prevColor = Pixel(page, seedX, seedY);
    std::vector<int> checked(16384, 0);
    std::deque<std::array<int, 2>> queue;
    // `checked` is indexed by x * 128 + y, the other way round from the pages. The lookups below
    // use the same form, so the marks stay consistent.
    checked[static_cast<size_t>(seedX * 128 + seedY)] = 1;
    queue.push_back({seedX, seedY});
    while (!queue.empty()) {
        for (int generation = 0; generation < 8; ++generation) {
            // The size is taken once, so pixels queued during this pass wait for the next
            // generation.
            for (size_t n = queue.size(); n > 0; --n) {
                const auto [x, y] = queue.front();
                queue.pop_front();
                // Only the seed can fail this test, because neighbours are compared with the
                // limits before they are looked at.
                if (x < l.left || y < l.up || x >= l.right || y >= l.down)
                    continue;
                Draw(grid, x, y, newColor);
                const auto look = [&](int nx, int ny) {
                    // If the new value equals the previous one, this is false for all neighbours
                    // and the flood ends with the seed.
                    if (Pixel(grid, nx, ny) == prevColor && Pixel(grid, nx, ny) != newColor
                        && !checked[static_cast<size_t>(nx * 128 + ny)]) {
                        checked[static_cast<size_t>(nx * 128 + ny)] = 1;
                        queue.push_back({nx, ny});
                    }
                };
                if (x + 1 < l.right)
                    look(x + 1, y);
                if (x - 1 >= l.left)
                    look(x - 1, y);
                if (y + 1 < l.down)
                    look(x, y + 1);
                if (y - 1 >= l.up)
                    look(x, y - 1);
            }
        }
    }
    return grid;
}

struct NamResult {
    Values page;
    std::vector<uint8_t> nametable;
};

// One byte covers 4 x 4 cells, two bits per 2 x 2 quadrant. Cell (6, 3) reads byte 960 + 0 * 8 + 1
// = 961 and shifts by 1 * 4 + 1 * 2 = 6.
inline int Attribute(const std::vector<uint8_t>& nametable, int tx, int ty)
{
    const int byte = nametable[static_cast<size_t>(960 + (ty / 4) * 8 + tx / 4)];
    return (byte >> (((ty % 4) / 2) * 4 + ((tx % 4) / 2) * 2)) & 3;
}

inline int Indexed(const std::vector<uint8_t>& palette, int entry)
{
    return std::min<int>(palette[static_cast<size_t>(entry)], 63);
}

inline int Shown(
    const Values& page, const std::vector<uint8_t>& nametable, const std::vector<uint8_t>& palette, int x, int y)
{
    const int tile = nametable[static_cast<size_t>(x / 8 + 32 * (y / 8))];
    // A sub-palette has four entries: palette 1 with value 2 gives entry 6.
    const int entry
        = Attribute(nametable, x / 8, y / 8) * 4 + Pixel(page, (tile % 16) * 8 + x % 8, (tile / 16) * 8 + y % 8);
    return Indexed(palette, entry);
}

inline NamResult GlobalNam(const Values& page, const std::vector<uint8_t>& nametable,
    const std::vector<uint8_t>& palette, const Limits& l, int clickX, int clickY, int activecolindex)
{
    NamResult result{page, nametable};
    const int newColor = Indexed(palette, activecolindex);
    const int prevColor = Shown(page, nametable, palette, clickX, clickY);
    // Compares colours, not entries, so two different entries holding the same colour also leave
    // everything as it was.
    if (newColor == prevColor)
        return result;
    // `scratch` marks matching pixels and `marks` the cells that contain one. Both are filled from
    // the input before painting begins, so drawing into a tile shared by several cells can't
    // change what matches.
    std::vector<int> marks(32 * 30, 0);
    std::vector<int> scratch(256 * 240, 0);
    for (int y = l.up; y < l.down; ++y)
        for (int x = l.left; x < l.right; ++x)
            if (Shown(page, nametable, palette, x, y) == prevColor) {
                scratch[static_cast<size_t>(y * 256 + x)] = 1;
                marks[static_cast<size_t>((y / 8) * 32 + x / 8)] = 1;
            }
    for (int ty = 0; ty < 30; ++ty)
        for (int tx = 0; tx < 32; ++tx) {
            const int cell = ty * 32 + tx;
            const int tile = nametable[static_cast<size_t>(cell)];
            for (int j = 0; j < 8; ++j)
                for (int k = 0; k < 8; ++k)
                    if (scratch[static_cast<size_t>((ty * 8 + j) * 256 + tx * 8 + k)])
                        Draw(result.page, (tile % 16) * 8 + k, (tile / 16) * 8 + j, activecolindex % 4);
            if (marks[static_cast<size_t>(cell)]) {
                uint8_t& byte = result.nametable[static_cast<size_t>(960 + (ty / 4) * 8 + tx / 4)];
                const int shift = ((ty % 4) / 2) * 4 + ((tx % 4) / 2) * 2;
                // Clears the quadrant's two bits and sets the new ones. For index 7 and shift 2,
                // the mask clears 0x0C and 7 / 4 = 1 sets 0x04. An index above 15 would spill into
                // the next quadrant.
                byte = static_cast<uint8_t>((byte & ~(3 << shift)) | ((activecolindex / 4) << shift));
            }
        }
    return result;
}

}  // namespace qor::tools::transcription
