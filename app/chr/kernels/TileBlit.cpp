// The part draws of tiles and pairs.

#include "chr/kernels/TileBlit.h"

#include <cmath>
#include <cstdint>

#include "document/Nes.h"

namespace qor::chr {

namespace {

constexpr int PAGES = 3;
constexpr int PAIR_CODES = nes::PAGE_TILES;
// One row of pairs spans 32 codes: 16 columns, each named by an even code for page 0 and an odd
// one for page 1.
constexpr double CODES_PER_PAIR_ROW = 2 * nes::PAGE_COLUMNS;

// A number truncated toward zero as the language converts it to a 64-bit integer; what no 64-bit
// integer holds reads as 0.
int64_t Truncated(double number)
{
    // The bound lies just under 2^63, about 9.22e18, because casting a double beyond the integer's
    // range is undefined. NaN and the infinities fail the first test.
    return std::isfinite(number) && std::fabs(number) < 9.2e18 ? static_cast<int64_t>(number) : 0;
}

// Both operands are truncated before the integer division, so 17.5 by 16 gives 1. The divisor must
// not truncate to 0; the callers here pass constants.
double Div(double number, double by) { return static_cast<double>(Truncated(number) / Truncated(by)); }

struct Flips {
    double xscale, yscale;
};

Flips FlipsOf(double attributes)
{
    // Only the two flip bits are read: 0xC0 gives -1 for both scales, 0x23 leaves both at 1.
    const int64_t bits = Truncated(attributes);
    return {(bits & FLIP_HORIZONTAL) != 0 ? -1.0 : 1.0, (bits & FLIP_VERTICAL) != 0 ? -1.0 : 1.0};
}

// A flipped part's point at the far edge of its cell.
PartDraw Placed(PartDraw part, double attributes, double yOffset)
{
    const Flips flips = FlipsOf(attributes);
    part.xscale = flips.xscale;
    part.yscale = flips.yscale;
    if (flips.xscale < 0)
        part.x += part.width;
    if (flips.yscale < 0)
        part.y += part.height;
    // The offset is added after the flip has moved the point, so it shifts downwards either way
    // up: y 20 with height 8 and offset 3 ends at 31.
    part.y += yOffset;
    return part;
}

}  // namespace

std::optional<PartDraw> TileBlit(double page, double tile, double x, double y, double attributes, double yOffset)
{
    const double slot = std::trunc(page);
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(slot >= 0 && slot < PAGES))
        return std::nullopt;
    PartDraw part{.arranged = false,
        .page = static_cast<int>(slot),
        .left = std::fmod(tile, nes::PAGE_COLUMNS) * nes::TILE_SIZE,
        .top = Div(tile, nes::PAGE_COLUMNS) * nes::TILE_SIZE,
        .width = nes::TILE_SIZE,
        .height = nes::TILE_SIZE,
        .x = x,
        .y = y,
        .xscale = 1,
        .yscale = 1};
    return Placed(part, attributes, yOffset);
}

std::optional<PartDraw> PairBlit(double code, double x, double y, double attributes, double yOffset)
{
    // The code is tested untruncated, so -0.5 is refused here, while page -0.5 in TileBlit
    // truncates to page 0.
    if (!(code >= 0 && code < PAIR_CODES))
        return std::nullopt;
    // Code 107 is odd, so page 1; 107 mod 32 is 11, halved to column 5, left 40; 107 / 32 is pair
    // row 3, top 3 x 16 = 48.
    PartDraw part{.arranged = true,
        .page = std::fmod(code, 2) > 0.5 ? 1 : 0,
        .left = Div(std::fmod(code, CODES_PER_PAIR_ROW), 2) * nes::TILE_SIZE,
        .top = Div(code, CODES_PER_PAIR_ROW) * 2 * nes::TILE_SIZE,
        .width = nes::TILE_SIZE,
        .height = 2 * nes::TILE_SIZE,
        .x = x,
        .y = y,
        .xscale = 1,
        .yscale = 1};
    return Placed(part, attributes, yOffset);
}

}  // namespace qor::chr
