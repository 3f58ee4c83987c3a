#pragma once
// Metatile sets: blocks of w x h nametable tiles with the sub-palette of each tile. A set's data is
// one flat list, per metatile its w*h tile numbers then its w*h sub-palettes, both row-major.

#include <cstdint>
#include <span>
#include <vector>

namespace qor::modules {

// One metatile's 2*w*h entries in the set's layout.
using Metatile = std::vector<int>;

// The blocks of one nametable (tiles then attribute bytes) in scan order: left to right, block
// rows top to bottom, duplicates kept. The attribute bytes never become tiles.
std::vector<Metatile> Blocks(std::span<const uint8_t> nametable, int w, int h);

// Appends each block that the set lacks (the blocks appended so far included); only whole
// metatiles of `data` take part in the search. Returns how many were appended.
int Generate(std::vector<double>& data, const std::vector<Metatile>& blocks);

// Removes the first metatile (`size` entries); shorter data becomes empty.
void ClearFirst(std::vector<double>& data, int size);

// Whole metatiles in `data`: a ragged tail is not one.
int MetatileCount(size_t dataLength, int w, int h);

// Where tile (r, c) of metatile `index` keeps its tile number and its sub-palette in the data.
struct MetatileCell {
    int tile = 0;
    int palette = 0;
};
MetatileCell Cell(int index, int r, int c, int w, int h);

// The top-left corners of `count` metatile pictures laid from (x, y) in rows that wrap once the
// next corner is no longer left of x + rowwidth.
struct GridPlace {
    double x = 0;
    double y = 0;
};
std::vector<GridPlace> GridPlaces(int count, double x, double y, double rowwidth, int w, int h);

}  // namespace qor::modules
