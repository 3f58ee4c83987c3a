// One pixel of the CHR view read from a page's working copy. In 8x16 order the view cell shows the
// tile the order table names, so a view pixel is first moved to that tile's place on the page.

#include <cmath>
#include <cstdint>

#include "chr/Chr.h"
#include "shell/Controller.h"
#include "shell/Shell.h"

namespace {

constexpr int TILE_PIXELS = 8;
constexpr int TILES_PER_ROW = 16;
constexpr int ROW_BYTES = 128 * 4;
constexpr int PIXEL_BYTES = 4;

// Whole-number division as the script language's div: both operands truncated first.
double Div(double value, int divisor) { return static_cast<double>(static_cast<int64_t>(value) / divisor); }

}  // namespace

// (x, y): the offset of the view pixel's red byte in a working copy.
KRL_SCRIPT(GetRGBAOffset)
{
    double x = arg(0).Real();
    double y = arg(1).Real();
    if (krl::CallScript(Get8x16CHR).Truthy()) {
        const double cell = Div(x, TILE_PIXELS) + Div(y, TILE_PIXELS) * TILES_PER_ROW;
        const double tile = g.chr8x16tiles(static_cast<int>(cell)).Real();
        x = std::fmod(x, TILE_PIXELS) + std::fmod(tile, TILES_PER_ROW) * TILE_PIXELS;
        y = std::fmod(y, TILE_PIXELS) + Div(tile, TILES_PER_ROW) * TILE_PIXELS;
    }
    result = y * ROW_BYTES + x * PIXEL_BYTES;
}

// (page, x, y): the value 0-3 of the view pixel; a red byte off the four grey levels is logged and
// reads as 0, and so does a page that does not exist.
KRL_SCRIPT(GetChrTilePixelColor)
{
    const krl::Value page = arg(0);
    const krl::Value x = arg(1);
    const krl::Value y = arg(2);
    result = 0;
    const double image = qor::ChrWorkingCopy(page);
    if (image < 0) {
        krl::CallScript(log, "Error getting chr tile pixel col. Bogus bank number:", page);
        return;
    }
    const krl::Value offset = krl::CallScript(GetRGBAOffset, x, y);
    const krl::Value red = krl::buffer_peek(image, offset, buffer_u8);
    const double levels[] = {g.rawattr0(), g.rawattr1(), g.rawattr2(), g.rawattr3()};
    for (int value = 0; value < 4; ++value) {
        if (red == levels[value]) {
            result = value;
            return;
        }
    }
    krl::CallScript(log, "Error getting chr tile pixel col. Returning color 0 as default. chrpage:", page, "xx:", x,
        "yy:", y, "red:", red, "srcbuff:", image);
}
