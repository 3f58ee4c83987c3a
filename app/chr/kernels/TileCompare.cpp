// Tile comparison over the working copies, one row of a tile at a time.

#include "chr/kernels/TileCompare.h"

#include <algorithm>
#include <cstring>

#include "document/Nes.h"

namespace qor::chr {

namespace {

constexpr int PIXEL = 4;
// Bytes from one pixel row to the next: 128 x 4 = 512. A tile's own row is 8 x 4 = 32 of them.
constexpr int PAGE_ROW = nes::PAGE_SIZE * PIXEL;
constexpr int TILE_ROW = nes::TILE_SIZE * PIXEL;
constexpr int PAGE_RGBA = PAGE_ROW * nes::PAGE_SIZE;

// Byte offset of the tile's top-left pixel. Tile 17, at column 1 of row 1, starts at 8 x 512 + 32
// = 4128.
int TileStart(int tile) { return nes::TileRow(tile) * nes::TILE_SIZE * PAGE_ROW + nes::TileColumn(tile) * TILE_ROW; }

// A block of the layout: `width` bytes of each of the 8 pixel rows from `start`.
struct Block {
    // Borrowed from the caller's span, so a Block must not outlive the page it points into.
    const uint8_t* start;
    int width;
};

// Only a's width is used, so both blocks must be equally wide. Rows are compared one by one
// because neighbouring tiles' bytes lie between them.
bool SameBlock(const Block& a, const Block& b)
{
    for (int row = 0; row < nes::TILE_SIZE; ++row) {
        if (std::memcmp(a.start + row * PAGE_ROW, b.start + row * PAGE_ROW, static_cast<size_t>(a.width)) != 0)
            return false;
    }
    return true;
}

template <typename BlockOf>
Uniqueness GroupEqualBlocks(BlockOf blockOf)
{
    Uniqueness list;
    list.fill(-1);
    for (int i = 0; i < nes::PAGE_TILES; ++i) {
        // An index already marked has had its equals claimed by the same first member. With 5, 9
        // and 200 equal, 5 marks both others and 9 is skipped, so 200 keeps pointing at 5.
        if (list[static_cast<size_t>(i)] != -1)
            continue;
        const Block first = blockOf(i);
        for (int j = i + 1; j < nes::PAGE_TILES; ++j) {
            if (list[static_cast<size_t>(j)] == -1 && SameBlock(first, blockOf(j)))
                list[static_cast<size_t>(j)] = i;
        }
    }
    return list;
}

// Guards the unchecked pointer arithmetic of the comparisons. A longer run passes and its extra
// bytes are ignored.
bool WholePage(std::span<const uint8_t> page) { return page.size() >= static_cast<size_t>(PAGE_RGBA); }

Uniqueness AllDistinct()
{
    Uniqueness list;
    list.fill(-1);
    return list;
}

}  // namespace

Uniqueness UniqueTiles(std::span<const uint8_t> page)
{
    if (!WholePage(page))
        return AllDistinct();
    return GroupEqualBlocks([&](int tile) { return Block{page.data() + TileStart(tile), TILE_ROW}; });
}

Uniqueness UniquePairs(std::span<const uint8_t> page0, std::span<const uint8_t> page1)
{
    if (!WholePage(page0) || !WholePage(page1))
        return AllDistinct();
    // Pair 3 is odd, so it starts at tile 2 of page 1 and spans 64 bytes a row, covering tiles 2
    // and 3. The start tile is always even, so the block never runs over the page's right edge.
    return GroupEqualBlocks([&](int pair) {
        const bool onPage0 = pair % 2 == 0;
        return Block{(onPage0 ? page0 : page1).data() + TileStart(onPage0 ? pair : pair - 1), 2 * TILE_ROW};
    });
}

int SimilarPixels(std::span<const uint8_t> pageA, int tileA, std::span<const uint8_t> pageB, int tileB)
{
    const auto valid = [](int tile) { return tile >= 0 && tile < nes::PAGE_TILES; };
    if (!valid(tileA) || !valid(tileB) || !WholePage(pageA) || !WholePage(pageB))
        return 0;
    int same = 0;
    for (int row = 0; row < nes::TILE_SIZE; ++row) {
        for (int column = 0; column < nes::TILE_SIZE; ++column) {
            const int inTile = row * PAGE_ROW + column * PIXEL;
            const uint8_t* a = pageA.data() + TileStart(tileA) + inTile;
            const uint8_t* b = pageB.data() + TileStart(tileB) + inTile;
            // Alpha is left out here, whereas the uniqueness lists compare all four bytes.
            same += a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
        }
    }
    return same;
}

bool SameBytes(std::span<const uint8_t> a, std::span<const uint8_t> b) { return std::ranges::equal(a, b); }

int Occurrences(std::span<const uint8_t> nametable, int tile)
{
    int count = 0;
    // The loop stops before the attribute bytes. Missing cells count as 0, so an empty run holds
    // tile 0 960 times.
    for (size_t cell = 0; cell < static_cast<size_t>(nes::NAMETABLE_TILES); ++cell)
        count += (cell < nametable.size() ? nametable[cell] : 0) == tile;
    return count;
}

}  // namespace qor::chr
