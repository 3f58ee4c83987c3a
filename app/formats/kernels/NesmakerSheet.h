#pragma once
// NESmaker tile sheets: uncompressed BMP files 128 pixels wide, stored bottom row first, each pixel
// one of four colours that stand for the 2-bit pixel values: 24-bit ones as the editor writes them,
// and indexed ones whose colour table holds the four colours. The reader takes whole bands of 16
// rows; the writer writes the whole CHR page, or a band of whole 16-row strips of it, in 24 bits.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qor::formats {

inline constexpr int SHEET_HEADER_BYTES = 54;
inline constexpr int SHEET_WIDTH = 128;
inline constexpr int SHEET_PIXEL_BYTES = 3;  // blue, green, red
inline constexpr int SHEET_ROW_BYTES = SHEET_WIDTH * SHEET_PIXEL_BYTES;
inline constexpr int SHEET_BAND_ROWS = 16;
inline constexpr int SHEET_TRAILER_BYTES = 2;

// The grey levels of pixel values 0-3 in a CHR page's working copy.
using SheetGreys = std::array<int, 4>;

// What the import takes, as its refusal says it.
inline constexpr const char* SHEET_ACCEPTED
    = "A NESmaker tile sheet is an uncompressed BMP 128 pixels wide, in 24 bits or indexed with black, red, "
      "green and white in its colour table";

// A sheet file's pixel rows in the 24-bit form (blue, green, red, 128 pixels a row, bottom row first),
// whole bands of 16 rows of what the header and the data both hold: the 24-bit file's own rows, an
// indexed file's rows through its colour table. Nothing for any other file.
std::optional<std::vector<uint8_t>> SheetPixelRows(std::span<const uint8_t> file);

// The sheet's pixel rows (the bytes from its offset 54 on, whole rows only) into the working copy
// `page` (128 x 128 RGBA): the first row lands on page row R - 1 of the R rows given, the last on row
// 0; rows that land outside the page are dropped and page rows from R on keep their pixels. A pixel
// of exactly red, green or white gives value 1, 2 or 3, any other value 0. Gives how many of the
// pixels written were in none of the four colours, black included: value 0 only for want of one.
// Nothing is written when the page is too short.
int ReadSheet(std::span<const uint8_t> pixels, const SheetGreys& greys, std::span<uint8_t> page);

// What the user hears after an import that read `foreign` pixels of none of the four colours as
// value 0: a sheet in other colours would otherwise come in as a blank page with no word of it.
std::string ForeignColoursWarning(int foreign);

// The page rows a sheet holds: `height` rows from row `first`.
struct SheetBandRows {
    int first = 0;
    int height = 0;
};

// The CHR selections as the controller keeps them: two tile numbers, four pixel coordinates (left,
// top, right, bottom); -1 means none.
using TileSelection = std::array<double, 2>;
using PixelSelection = std::array<double, 4>;

// The band a sheet export writes: a selection (tiles before pixels) that spans the page's width and a
// whole number of 16-row strips inside the page, or else the whole page.
SheetBandRows SheetBand(const TileSelection& tiles, const PixelSelection& pixels);

// The sheet file of rows band.first to band.first + band.height - 1 of the working copy `page`, by
// byte 0 of each pixel: a grey level of the four gives its colour, any other magenta. Empty when the
// band does not lie inside the page or the page is too short.
std::vector<uint8_t> WriteSheet(std::span<const uint8_t> page, const SheetGreys& greys, const SheetBandRows& band);

}  // namespace qor::formats
