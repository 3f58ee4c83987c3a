/*
 * Cuts a nametable into blocks of w x h tiles and keeps the distinct ones in one flat list. Blocks
 * writes the w * h tile numbers of a block first and its w * h palettes after them; MetatileCount
 * and Cell rely on that stride of 2 * w * h. The list stores no sizes, so the same w and h must be
 * used throughout. GridPlaces works out only the drawing positions.
 */
#include "modules/kernels/MetatileModel.h"

#include "document/Nes.h"

namespace qor::modules {

namespace {

// Checks no bounds itself: Blocks makes sure of a whole table, attributes included, before
// calling.
int SubPalette(std::span<const uint8_t> nametable, int cell)
{
    const int column = cell % nes::NAMETABLE_COLUMNS, row = cell / nes::NAMETABLE_COLUMNS;
    const uint8_t attribute = nametable[nes::ATTRIBUTE_OFFSET + nes::AttributeByteOf(column, row)];
    return nes::QuadrantPalette(attribute, nes::QuadrantOf(column, row));
}

bool Equal(const std::vector<double>& data, size_t offset, const Metatile& block)
{
    for (size_t b = 0; b < block.size(); ++b)
        if (data[offset + b] != block[b])
            return false;
    return true;
}

}  // namespace

std::vector<Metatile> Blocks(std::span<const uint8_t> nametable, int w, int h)
{
    std::vector<Metatile> blocks;
    if (w < 1 || h < 1 || nametable.size() < static_cast<size_t>(nes::NAMETABLE_BYTES))
        return blocks;
    const int width = nes::SCREEN_WIDTH, tile = nes::TILE_SIZE, cols = nes::NAMETABLE_COLUMNS;
    int x = 0, y = 0;
    // The vertical test measures against the screen's width: every block row of a 2 x 2 set passes.
    for (int t = 0; t < nes::NAMETABLE_TILES - 2 * tile * h - 1; t += w) {
        if (width - x >= tile * w && width - y > tile * h) {
            Metatile block(static_cast<size_t>(2 * w * h));
            bool inside = true;
            for (int j = 0; j < h; ++j)
                for (int k = 0; k < w; ++k) {
                    const int c = t + k + j * cols, b = j * w + k;
                    // One cell past the table's end drops the whole block, and the test has to
                    // come before the read.
                    if (c >= nes::NAMETABLE_BYTES) {
                        inside = false;
                        continue;
                    }
                    block[static_cast<size_t>(b)] = nametable[static_cast<size_t>(c)];
                    block[static_cast<size_t>(b + w * h)] = SubPalette(nametable, c);
                }
            if (inside)
                blocks.push_back(std::move(block));
        }
        x += tile * w;
        if (x >= width) {
            x = 0;
            y += tile * h;
            // Skips the block's other tile rows: for 2 x 2, t = 30 at the last block becomes 62
            // and the loop's step makes it 64, the start of tile row 2.
            t += cols * h - cols;
        }
    }
    return blocks;
}

// A block added here is found by the later ones, so repeats within blocks go in once.
int Generate(std::vector<double>& data, const std::vector<Metatile>& blocks)
{
    int added = 0;
    for (const Metatile& block : blocks) {
        bool found = false;
        for (size_t offset = 0; offset + block.size() <= data.size() && !found; offset += block.size())
            found = Equal(data, offset, block);
        if (!found) {
            data.insert(data.end(), block.begin(), block.end());
            ++added;
        }
    }
    return added;
}

// The size counts numbers, not metatiles: a 2 x 2 one takes 8. A negative size empties the list.
void ClearFirst(std::vector<double>& data, int size)
{
    if (size < 0 || data.size() <= static_cast<size_t>(size))
        data.clear();
    else
        data.erase(data.begin(), data.begin() + size);
}

// An incomplete block at the end is not counted: 20 numbers at 2 x 2 give 2.
int MetatileCount(size_t dataLength, int w, int h)
{
    return w < 1 || h < 1 ? 0 : static_cast<int>(dataLength / static_cast<size_t>(2 * w * h));
}

// For index 3, r 1, c 0 of 2 x 2 blocks the tile is at 3 * 8 + 2 = 26 and its palette at 30. The
// caller must keep index below MetatileCount.
MetatileCell Cell(int index, int r, int c, int w, int h)
{
    const int tile = index * w * h * 2 + r * w + c;
    return {tile, tile + w * h};
}

std::vector<GridPlace> GridPlaces(int count, double x, double y, double rowwidth, int w, int h)
{
    std::vector<GridPlace> places;
    double cx = x, cy = y;
    for (int i = 0; i < count; ++i) {
        places.push_back({cx, cy});
        cx += nes::TILE_SIZE * w;
        // Tested after the step, so a place counts when it starts inside the row: 16-pixel blocks
        // in a width of 40 start at 0, 16 and 32.
        if (!(cx < x + rowwidth)) {
            cx = x;
            cy += nes::TILE_SIZE * h;
        }
    }
    return places;
}

}  // namespace qor::modules
