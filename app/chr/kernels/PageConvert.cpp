// CHR pages between their bit planes and their working copy.

#include "chr/kernels/PageConvert.h"

#include <array>
#include <cstring>

namespace qor::chr {

namespace {

constexpr uint8_t OPAQUE = 255;

// The byte of the working copy where pixel (x, y) of the page starts.
constexpr int WorkingOffset(int x, int y) { return y * WORKING_ROW_BYTES + x * WORKING_PIXEL_BYTES; }

// Bit 7 of a plane byte is the leftmost pixel.
constexpr int PlaneMask(int pixel) { return 0x80 >> pixel; }

// Calls visit(plane0, x, y) for each 8-pixel row of every tile of the page: the offset of the row's
// low-plane byte and the page pixel where the row starts.
template <typename Visit>
void ForEachTileRow(Visit visit)
{
    for (int tile = 0; tile < nes::PAGE_TILES; ++tile) {
        const int left = nes::TileColumn(tile) * nes::TILE_SIZE;
        const int top = nes::TileRow(tile) * nes::TILE_SIZE;
        for (int line = 0; line < nes::TILE_SIZE; ++line)
            visit(tile * nes::TILE_BYTES + line, left, top + line);
    }
}

bool FitsPage(std::span<const uint8_t> planes, std::span<const uint8_t> rgba)
{
    return planes.size() >= static_cast<size_t>(nes::PAGE_BYTES)
        && rgba.size() >= static_cast<size_t>(WORKING_PAGE_BYTES);
}

}  // namespace

int ValueOfRed(uint8_t red)
{
    switch (red) {
    case 0:
        return 0;
    case 50:
        return 1;
    case 100:
        return 2;
    case 180:
        return 3;
    default:
        return red & 3;
    }
}

void DecodePage(
    std::span<const uint8_t> planes, const std::array<int, nes::COLOURS_PER_TILE>& colours, std::span<uint8_t> rgba)
{
    if (!FitsPage(planes, rgba))
        return;
    // Each value's pixel made once: a page load decodes every pixel of three pages.
    std::array<std::array<uint8_t, WORKING_PIXEL_BYTES>, nes::COLOURS_PER_TILE> pixels{};
    for (size_t value = 0; value < pixels.size(); ++value) {
        const int colour = colours[value];
        pixels[value] = {static_cast<uint8_t>(colour & 0xFF), static_cast<uint8_t>((colour >> 8) & 0xFF),
            static_cast<uint8_t>((colour >> 16) & 0xFF), OPAQUE};
    }
    ForEachTileRow([&](int row, int x, int y) {
        const uint8_t plane0 = planes[row];
        const uint8_t plane1 = planes[row + nes::PLANE_BYTES];
        uint8_t* const out = rgba.data() + WorkingOffset(x, y);
        for (int pixel = 0; pixel < nes::TILE_SIZE; ++pixel) {
            const int value = ((plane0 & PlaneMask(pixel)) != 0 ? 1 : 0) | ((plane1 & PlaneMask(pixel)) != 0 ? 2 : 0);
            std::memcpy(out + pixel * WORKING_PIXEL_BYTES, pixels[static_cast<size_t>(value)].data(), WORKING_PIXEL_BYTES);
        }
    });
}

void EncodePage(std::span<const uint8_t> rgba, std::span<uint8_t> planes)
{
    if (!FitsPage(planes, rgba))
        return;
    ForEachTileRow([&](int row, int x, int y) {
        int plane0 = 0;
        int plane1 = 0;
        for (int pixel = 0; pixel < nes::TILE_SIZE; ++pixel) {
            const int value = ValueOfRed(rgba[WorkingOffset(x + pixel, y)]);
            plane0 |= (value & 1) != 0 ? PlaneMask(pixel) : 0;
            plane1 |= (value & 2) != 0 ? PlaneMask(pixel) : 0;
        }
        planes[row] = static_cast<uint8_t>(plane0);
        planes[row + nes::PLANE_BYTES] = static_cast<uint8_t>(plane1);
    });
}

}  // namespace qor::chr
