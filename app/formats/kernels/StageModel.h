#pragma once
// Stage files made from a nametable file or a RODAV map file. The stage tiles file (.til), the stage
// attributes file (.atr) and the complete stage file (.stg) hold the input's bytes in column order:
// down each column, then the next column to the right. The 4x4 form stores each block of 4 x 4
// tiles as its 16 tile numbers and its attribute byte, blocks in column order, then the size trailer.
//
// A map ends in a trailer of four bytes (width low, high, height low, high); a nametable has none and
// is taken as 32 x 30 tiles (32 x 28 in 4x4 blocks, whose last two rows make no whole block).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qor::formats {

using StageTrailer = std::array<uint8_t, 4>;

// The largest input taken: a map or nametable is a few kilobytes.
inline constexpr int64_t STAGE_INPUT_LIMIT = 4 * 1024 * 1024;
inline constexpr int STAGE_TRAILER_BYTES = 4;
inline constexpr int STAGE_BLOCK_SIDE = 4;
inline constexpr int STAGE_BLOCK_BYTES = STAGE_BLOCK_SIDE * STAGE_BLOCK_SIDE + 1;
// A progress entry of the 4x4 conversion's log for every this many tiles.
inline constexpr int STAGE_PROGRESS_TILES = 256;

enum class StageRefusal {
    None,
    TooShort,  // shorter than `required`
    TooLarge,  // over STAGE_INPUT_LIMIT
    Misfit,    // the dimensions do not fit the data (or give no whole attribute grid)
};

// How an input of a given size is read, or why it is not.
struct StageShape {
    StageRefusal refusal = StageRefusal::None;
    int64_t required = 0;  // the least size, for TooShort
    int64_t size = 0;      // S: the input's size
    int width = 0;         // w, in tiles
    int height = 0;        // h
    int tiles = 0;         // n = w x h
    int attributes = 0;    // A: the attribute bytes (4x4: those read)
    int data = 0;          // S': the input without its trailer
    int attributeStart = 0;
    int columns = 0;  // attribute grid width (4x4: whole block columns)
    int rows = 0;     // attribute grid height (4x4: whole block rows)
    StageTrailer trailer{};
};

// A map is told by its extension, exactly ".map": "X.MAP" is a nametable.
bool IsStageMap(std::string_view extension);

// The layout of an input of `size` bytes whose last four bytes are `trailer` (read only for a map).
StageShape StageLayout(int64_t size, const StageTrailer& trailer, bool isMap, bool blocks4x4);

// The warning for a refusal other than TooShort (which takes the short-file warning): names the
// dimensions and the size.
std::string StageWarning(const StageShape& shape);

struct StageImageSet {
    std::vector<uint8_t> tiles;       // .til: n tiles in column order, then the trailer
    std::vector<uint8_t> attributes;  // .atr: up to its highest byte written
    std::vector<uint8_t> stage;       // .stg: the n tiles then the first A bytes of .atr, S' bytes
};

// The three images of an input that StageLayout(.., blocks4x4 false) accepted; `input` is the file.
StageImageSet StageImages(std::span<const uint8_t> input, const StageShape& shape);

// The 4x4 image of an input that StageLayout(.., blocks4x4 true) accepted: S' + 4 bytes. Tiles of a
// partial block row or column have no block and are left out.
std::vector<uint8_t> Stage4x4(std::span<const uint8_t> input, const StageShape& shape);

}  // namespace qor::formats
