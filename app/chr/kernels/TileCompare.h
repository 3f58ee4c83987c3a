#pragma once
// Exact, positional comparison of CHR tiles in the pages' RGBA working copies (128 x 128 pixels of
// 4 bytes): two tiles are the same when every pixel at the same place has the same bytes. Mirrored
// or shifted copies are different tiles.

#include <array>
#include <cstdint>
#include <span>

namespace qor::chr {

// Entry i is -1 when no lower tile equals tile i, else the lowest tile that does (which itself has
// -1): every group of equal tiles points at its first member.
using Uniqueness = std::array<int, 256>;

// The uniqueness list of one page's 256 tiles.
Uniqueness UniqueTiles(std::span<const uint8_t> page);

// The uniqueness list in 8x16 pair numbering over pages 0 and 1: even i stands for tiles i and i + 1
// of page 0, odd i for tiles i - 1 and i of page 1 (the pair's 16 x 8 block in the 8x8 layout).
Uniqueness UniquePairs(std::span<const uint8_t> page0, std::span<const uint8_t> page1);

// The number of pixel places (0-64) at which the two tiles have the same red, green and blue bytes;
// 0 when a tile is outside 0-255 (-1 meaning none).
int SimilarPixels(std::span<const uint8_t> pageA, int tileA, std::span<const uint8_t> pageB, int tileB);

// True when the two runs have the same size and bytes (two empty runs are equal).
bool SameBytes(std::span<const uint8_t> a, std::span<const uint8_t> b);

// How many of the 960 tile cells of `nametable` (a nametable's 1024 bytes) hold `tile`; a short run
// reads 0 for its missing cells.
int Occurrences(std::span<const uint8_t> nametable, int tile);

}  // namespace qor::chr
