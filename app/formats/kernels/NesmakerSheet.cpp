/*
 * Converts between a page of RGBA greys and a BMP sheet of four fixed colours. For reading,
 * SheetPixelRows checks the file and brings it into blue, green, red rows, bottom row first;
 * ReadSheet turns those into greys on the page and counts the pixels of other colours, which
 * ForeignColoursWarning reports. For writing, SheetBand turns a selection into a range of rows and
 * WriteSheet stores them. Both directions meet in the pixel value: greys[n] on the page is
 * COLOURS[n] on the sheet.
 */
#include "formats/kernels/NesmakerSheet.h"

#include <algorithm>
#include <cmath>

#include "document/Nes.h"

namespace qor::formats {

namespace {

constexpr int PAGE_SIZE = nes::PAGE_SIZE;
constexpr int PAGE_PIXEL_BYTES = 4;
constexpr int PAGE_ROW_BYTES = PAGE_SIZE * PAGE_PIXEL_BYTES;
// The least size a page span must have; ReadSheet and WriteSheet check it once and then index
// without further tests.
constexpr size_t PAGE_BYTES = static_cast<size_t>(PAGE_SIZE) * PAGE_ROW_BYTES;
// The script language's tolerance when it compares numbers.
constexpr double EPSILON = 0.00001;
// Marks a selection entry that is not set.
constexpr double NONE = -1;

// The sheet colours, blue, green, red, by pixel value.
constexpr std::array<std::array<uint8_t, 3>, 4> COLOURS{{{0, 0, 0}, {0, 0, 255}, {0, 255, 0}, {255, 255, 255}}};
// Written for page bytes that equal no grey level. ReadSheet counts it as foreign, so such pixels
// do not pass unnoticed.
constexpr std::array<uint8_t, 3> MAGENTA{255, 0, 255};

// The first byte, blue, goes highest, so red {0, 0, 255} becomes 0x0000FF. ReadSheet packs its
// source bytes in the same order.
constexpr uint32_t Packed(const std::array<uint8_t, 3>& colour)
{
    return uint32_t{colour[0]} << 16 | uint32_t{colour[1]} << 8 | colour[2];
}

bool Same(double a, double b) { return std::fabs(a - b) <= EPSILON; }

void PutLe32(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}

void PutLe16(std::vector<uint8_t>& bytes, uint16_t value)
{
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

// Little-endian: the bytes 0x80, 0x00 give 128. The caller makes sure that `at + count` lies in
// the span.
uint32_t Le(std::span<const uint8_t> bytes, size_t at, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<size_t>(i)];
    return value;
}

constexpr size_t FILE_HEADER_BYTES = 14;
constexpr uint32_t INFO_HEADER_BYTES = 40;

// The colour of each index of an indexed sheet's table, blue, green, red; empty when the table does
// not lie in the file or lacks one of the four colours.
std::vector<std::array<uint8_t, 3>> SheetTable(std::span<const uint8_t> file, uint32_t headerBytes, int bits)
{
    const uint32_t used = Le(file, FILE_HEADER_BYTES + 32, 4);
    // A count of 0, or one above what the bits can index, means a full table: at 4 bits, 0 gives
    // 16 entries and 5 gives 5.
    const size_t entries = used == 0 || used > (1u << bits) ? size_t{1} << bits : used;
    const size_t start = FILE_HEADER_BYTES + headerBytes;
    if (start + entries * 4 > file.size())
        return {};
    // Always full length, so any index a pixel can hold is in range; those past the stored entries
    // read black.
    std::vector<std::array<uint8_t, 3>> table(size_t{1} << bits, COLOURS[0]);
    for (size_t i = 0; i < entries; ++i)
        table[i] = {file[start + 4 * i], file[start + 4 * i + 1], file[start + 4 * i + 2]};
    for (const auto& colour : COLOURS) {
        // Searches only the stored entries, so the black used as padding does not pass for a
        // stored one.
        if (std::find(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(entries), colour)
            == table.begin() + static_cast<std::ptrdiff_t>(entries))
            return {};
    }
    return table;
}

}  // namespace

std::optional<std::vector<uint8_t>> SheetPixelRows(std::span<const uint8_t> file)
{
    // With these 54 bytes present, all the fixed header fields read below and in SheetTable lie in
    // the file.
    if (file.size() < FILE_HEADER_BYTES + INFO_HEADER_BYTES || file[0] != 'B' || file[1] != 'M')
        return std::nullopt;
    const uint32_t offset = Le(file, 10, 4);
    const uint32_t headerBytes = Le(file, FILE_HEADER_BYTES, 4);
    const auto width = static_cast<int32_t>(Le(file, FILE_HEADER_BYTES + 4, 4));
    // Signed, because a negative height marks a file stored top row first.
    const auto height = static_cast<int32_t>(Le(file, FILE_HEADER_BYTES + 8, 4));
    const int bits = static_cast<int>(Le(file, FILE_HEADER_BYTES + 14, 2));
    const uint32_t compression = Le(file, FILE_HEADER_BYTES + 16, 4);
    const bool indexed = bits == 1 || bits == 4 || bits == 8;
    // The offset test also keeps `file.size() - offset` below from wrapping around.
    if (headerBytes < INFO_HEADER_BYTES || width != SHEET_WIDTH || height == 0 || height == INT32_MIN
        || compression != 0 || (bits != 24 && !indexed) || offset > file.size())
        return std::nullopt;
    std::vector<std::array<uint8_t, 3>> table;
    if (indexed && (table = SheetTable(file, headerBytes, bits)).empty())
        return std::nullopt;
    const size_t stride = static_cast<size_t>(SHEET_WIDTH) * bits / 8;
    const int64_t stored = height < 0 ? -int64_t{height} : height;
    // Counts only rows that are complete in the file.
    const int64_t present = std::min<int64_t>(stored, static_cast<int64_t>((file.size() - offset) / stride));
    // A top-down file keeps its bottom rows last: cut short, it has none to give.
    if (height < 0 && present < stored)
        return std::nullopt;
    // Rounds down to whole bands, so a bottom-up file that was cut short loses its top rows. Less
    // than one band gives an empty result, not a refusal.
    const int64_t rows = present / SHEET_BAND_ROWS * SHEET_BAND_ROWS;
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(rows) * SHEET_ROW_BYTES);
    // Bottom row first: the file's own order, or the reverse of a top-down file's.
    for (int64_t read = 0; read < rows; ++read) {
        const int64_t row = height > 0 ? read : stored - 1 - read;
        const uint8_t* source = file.data() + offset + static_cast<size_t>(row) * stride;
        for (int x = 0; x < SHEET_WIDTH; ++x) {
            if (!indexed) {
                pixels.insert(pixels.end(), source + 3 * x, source + 3 * x + 3);
                continue;
            }
            const int bit = x * bits;
            // The leftmost pixel has the highest bits. At 4 bits, x = 3 starts at bit 12: byte 1,
            // shift 8 - 4 - 4 = 0, the low half.
            const int index = (source[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
            pixels.insert(
                pixels.end(), table[static_cast<size_t>(index)].begin(), table[static_cast<size_t>(index)].end());
        }
    }
    return pixels;
}

int ReadSheet(std::span<const uint8_t> pixels, const SheetGreys& greys, std::span<uint8_t> page)
{
    // The 0 here also means that nothing was written, not only that every colour was known.
    if (page.size() < PAGE_BYTES)
        return 0;
    const int64_t rows = static_cast<int64_t>(pixels.size() / SHEET_ROW_BYTES);
    std::array<uint8_t, 4> levels{};
    for (size_t value = 0; value < levels.size(); ++value)
        levels[value] = static_cast<uint8_t>(greys[value]);
    int foreign = 0;
    for (int64_t read = 0; read < rows; ++read) {
        // The last row read is the picture's top and goes to page row 0. A taller sheet loses its
        // bottom rows, whose foreign colours are not counted; a shorter one leaves the lower page
        // rows as they were.
        const int64_t row = rows - 1 - read;
        if (row >= PAGE_SIZE)
            continue;
        const uint8_t* source = pixels.data() + read * SHEET_ROW_BYTES;
        uint8_t* target = page.data() + row * PAGE_ROW_BYTES;
        for (int x = 0; x < PAGE_SIZE; ++x, source += SHEET_PIXEL_BYTES, target += PAGE_PIXEL_BYTES) {
            const uint32_t colour = uint32_t{source[0]} << 16 | uint32_t{source[1]} << 8 | source[2];
            size_t value = 0;
            for (size_t candidate = 1; candidate < COLOURS.size(); ++candidate) {
                if (colour == Packed(COLOURS[candidate]))
                    value = candidate;
            }
            // Value 0 stands for black as well as for no match, so only this second comparison
            // tells a foreign pixel.
            if (value == 0 && colour != Packed(COLOURS[0]))
                ++foreign;
            target[0] = target[1] = target[2] = levels[value];
            target[3] = 255;
        }
    }
    return foreign;
}

std::string ForeignColoursWarning(int foreign)
{
    return "Warning: " + std::to_string(foreign) + (foreign == 1 ? " pixel" : " pixels")
        + " of the sheet had none of its four colours (black, red, green, white) and came in as colour 0.\r\n"
          "Undo (Ctrl+Z) brings the page back.";
}

// A tile selection goes before a pixel selection. With neither, all edges stay 0 and the width
// test below returns the whole page.
SheetBandRows SheetBand(const TileSelection& tiles, const PixelSelection& pixels)
{
    double left = 0, right = 0, top = 0, bottom = 0;
    if (!Same(tiles[0], NONE) && !Same(tiles[1], NONE)) {
        const auto edges = [](double tile, double& x, double& y) {
            // The remainder gives the column and the quotient the row: with 16 columns of 8-pixel
            // tiles, tile 18 starts at x 16, y 8.
            x = std::fmod(tile, nes::PAGE_COLUMNS) * nes::TILE_SIZE;
            y = std::trunc(tile / nes::PAGE_COLUMNS) * nes::TILE_SIZE;
        };
        double x0, y0, x1, y1;
        edges(tiles[0], x0, y0);
        edges(tiles[1], x1, y1);
        // The second tile belongs to the selection, so its far edge counts: tiles 0 to 31 reach
        // down to 8 + 8 = 16.
        x1 += nes::TILE_SIZE;
        y1 += nes::TILE_SIZE;
        left = std::min(x0, x1);
        right = std::max(x0, x1);
        top = std::min(y0, y1);
        bottom = std::max(y0, y1);
    } else if (std::none_of(pixels.begin(), pixels.end(), [](double entry) { return Same(entry, NONE); })) {
        left = std::min(pixels[0], pixels[2]);
        // The end pixels are included: 0 to 127 is 128 wide.
        right = std::max(pixels[0], pixels[2]) + 1;
        top = std::min(pixels[1], pixels[3]);
        bottom = std::max(pixels[1], pixels[3]) + 1;
    }
    const double width = right - left;
    const double height = bottom - top;
    const double strips = height / SHEET_BAND_ROWS;
    const bool whole = Same(strips, std::round(strips));
    // A band outside the page (a selection that no tool could make) would read past it.
    const bool inside = top >= 0 && bottom <= PAGE_SIZE + EPSILON;
    // Only a full-width band of whole strips inside the page is kept; any other selection becomes
    // the whole page.
    if (!Same(width, PAGE_SIZE) || height <= 0 || !whole || !inside)
        return {0, PAGE_SIZE};
    // Rounded, not truncated: a top of 15.999999 passes the tolerance and must become 16, not 15.
    return {static_cast<int>(std::lround(top)), static_cast<int>(std::lround(strips)) * SHEET_BAND_ROWS};
}

std::vector<uint8_t> WriteSheet(std::span<const uint8_t> page, const SheetGreys& greys, const SheetBandRows& band)
{
    // An empty result is the only sign of failure.
    if (page.size() < PAGE_BYTES || band.first < 0 || band.height <= 0 || band.first + band.height > PAGE_SIZE)
        return {};
    const uint32_t fileSize = SHEET_HEADER_BYTES + SHEET_ROW_BYTES * band.height + SHEET_TRAILER_BYTES;
    std::vector<uint8_t> sheet;
    sheet.reserve(fileSize);
    sheet.push_back('B');
    sheet.push_back('M');
    PutLe32(sheet, fileSize);
    PutLe32(sheet, 0);                   // reserved
    PutLe32(sheet, SHEET_HEADER_BYTES);  // where the pixels start
    PutLe32(sheet, 40);                  // the information header's size
    PutLe32(sheet, SHEET_WIDTH);
    PutLe32(sheet, static_cast<uint32_t>(band.height));  // positive: bottom row first
    PutLe16(sheet, 1);                                   // planes
    PutLe16(sheet, 24);                                  // bits a pixel
    // Zero compression is also what SheetPixelRows requires, so it can read this sheet back.
    sheet.resize(SHEET_HEADER_BYTES, 0);                 // no compression, sizes, resolutions, colours
    // The colour of every byte value: the first grey level it equals, else magenta.
    std::array<std::array<uint8_t, 3>, 256> colourOf;
    colourOf.fill(MAGENTA);
    // Runs downwards so that of two equal grey levels the lower value is written last and wins.
    for (size_t value = greys.size(); value-- > 0;) {
        // A level outside a byte matches no pixel and must not index the table.
        if (greys[value] >= 0 && greys[value] < 256)
            colourOf[static_cast<size_t>(greys[value])] = COLOURS[value];
    }
    sheet.resize(fileSize, 0);  // the two trailing bytes stay 0
    // Taken after the last resize, which could otherwise move the buffer under it.
    uint8_t* out = sheet.data() + SHEET_HEADER_BYTES;
    // Starts with the band's lowest row, as the positive height in the header demands.
    for (int row = band.first + band.height - 1; row >= band.first; --row) {
        // Only a pixel's first channel picks its colour; ReadSheet sets all three alike.
        const uint8_t* pixel = page.data() + static_cast<size_t>(row) * PAGE_ROW_BYTES;
        for (int x = 0; x < PAGE_SIZE; ++x, pixel += PAGE_PIXEL_BYTES, out += SHEET_PIXEL_BYTES)
            std::copy(colourOf[pixel[0]].begin(), colourOf[pixel[0]].end(), out);
    }
    return sheet;
}

}  // namespace qor::formats
