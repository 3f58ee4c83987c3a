#include "formats/kernels/NesmakerSheet.h"

#include <algorithm>
#include <cmath>

#include "document/Nes.h"

namespace qor::formats {

namespace {

constexpr int PAGE_SIZE = nes::PAGE_SIZE;
constexpr int PAGE_PIXEL_BYTES = 4;
constexpr int PAGE_ROW_BYTES = PAGE_SIZE * PAGE_PIXEL_BYTES;
constexpr size_t PAGE_BYTES = static_cast<size_t>(PAGE_SIZE) * PAGE_ROW_BYTES;
constexpr int64_t BAND_BYTES = int64_t{SHEET_BAND_ROWS} * SHEET_ROW_BYTES;
// The script language's tolerance when it compares numbers.
constexpr double EPSILON = 0.00001;
constexpr double NONE = -1;

// The sheet colours, blue, green, red, by pixel value.
constexpr std::array<std::array<uint8_t, 3>, 4> COLOURS{{{0, 0, 0}, {0, 0, 255}, {0, 255, 0}, {255, 255, 255}}};
constexpr std::array<uint8_t, 3> MAGENTA{255, 0, 255};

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

}  // namespace

int SheetRows(int64_t fileSize)
{
    if (fileSize < SHEET_HEADER_BYTES)
        return 0;
    return static_cast<int>((fileSize - SHEET_HEADER_BYTES) / BAND_BYTES * SHEET_BAND_ROWS);
}

void ReadSheet(std::span<const uint8_t> pixels, const SheetGreys& greys, std::span<uint8_t> page)
{
    if (page.size() < PAGE_BYTES)
        return;
    const int64_t rows = static_cast<int64_t>(pixels.size() / SHEET_ROW_BYTES);
    std::array<uint8_t, 4> levels{};
    for (size_t value = 0; value < levels.size(); ++value)
        levels[value] = static_cast<uint8_t>(greys[value]);
    for (int64_t read = 0; read < rows; ++read) {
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
            target[0] = target[1] = target[2] = levels[value];
            target[3] = 255;
        }
    }
}

SheetBandRows SheetBand(const TileSelection& tiles, const PixelSelection& pixels)
{
    double left = 0, right = 0, top = 0, bottom = 0;
    if (!Same(tiles[0], NONE) && !Same(tiles[1], NONE)) {
        const auto edges = [](double tile, double& x, double& y) {
            x = std::fmod(tile, nes::PAGE_COLUMNS) * nes::TILE_SIZE;
            y = std::trunc(tile / nes::PAGE_COLUMNS) * nes::TILE_SIZE;
        };
        double x0, y0, x1, y1;
        edges(tiles[0], x0, y0);
        edges(tiles[1], x1, y1);
        x1 += nes::TILE_SIZE;
        y1 += nes::TILE_SIZE;
        left = std::min(x0, x1);
        right = std::max(x0, x1);
        top = std::min(y0, y1);
        bottom = std::max(y0, y1);
    } else if (std::none_of(pixels.begin(), pixels.end(), [](double entry) { return Same(entry, NONE); })) {
        left = std::min(pixels[0], pixels[2]);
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
    if (!Same(width, PAGE_SIZE) || height <= 0 || !whole || !inside)
        return {0, PAGE_SIZE};
    return {static_cast<int>(std::lround(top)), static_cast<int>(std::lround(strips)) * SHEET_BAND_ROWS};
}

std::vector<uint8_t> WriteSheet(std::span<const uint8_t> page, const SheetGreys& greys, const SheetBandRows& band)
{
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
    sheet.resize(SHEET_HEADER_BYTES, 0);                 // no compression, sizes, resolutions, colours
    // The colour of every byte value: the first grey level it equals, else magenta.
    std::array<std::array<uint8_t, 3>, 256> colourOf;
    colourOf.fill(MAGENTA);
    for (size_t value = greys.size(); value-- > 0;) {
        if (greys[value] >= 0 && greys[value] < 256)
            colourOf[static_cast<size_t>(greys[value])] = COLOURS[value];
    }
    sheet.resize(fileSize, 0);  // the two trailing bytes stay 0
    uint8_t* out = sheet.data() + SHEET_HEADER_BYTES;
    for (int row = band.first + band.height - 1; row >= band.first; --row) {
        const uint8_t* pixel = page.data() + static_cast<size_t>(row) * PAGE_ROW_BYTES;
        for (int x = 0; x < PAGE_SIZE; ++x, pixel += PAGE_PIXEL_BYTES, out += SHEET_PIXEL_BYTES)
            std::copy(colourOf[pixel[0]].begin(), colourOf[pixel[0]].end(), out);
    }
    return sheet;
}

}  // namespace qor::formats
