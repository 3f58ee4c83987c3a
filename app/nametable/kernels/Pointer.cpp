// The pointer mapping and the pixel colour look-up of the nametable view.

#include "nametable/kernels/Pointer.h"

#include <cmath>

#include "document/Nes.h"
#include "nametable/kernels/NametableModel.h"

namespace qor::nametable {

// Maps a screen point to the nametable pixel, cell and zoomed-pixel corner under it, and a
// nametable pixel to its colour number. The functions keep no state. MapPointer does not test the
// area itself, so a point outside it still gets a result unless InsideView is asked first.
bool InsideView(const ViewArea& area, double x, double y)
{
    return x >= area.x && x <= area.x + area.width - 1 && y >= area.y && y <= area.y + area.height - 1;
}

std::optional<PointerPixel> MapPointer(const ViewArea& area, const ViewPosition& view, double x, double y)
{
    // Written as a negation so that a NaN zoom is turned away along with zero and negative ones.
    if (!(view.zoom > 0))
        return std::nullopt;
    const double dx = x - area.x;
    const double dy = y - area.y;
    PointerPixel under;
    // The floor matters left of the nametable: at zoom 2 a sum of -1 gives pixel -1, where a bare
    // cast would give 0.
    under.pixelX = static_cast<int>(std::floor((dx + view.scrollX) / view.zoom));
    under.pixelY = static_cast<int>(std::floor((dy + view.scrollY) / view.zoom));
    // Truncating toward zero, as the script's div does.
    under.cell = static_cast<int64_t>(under.pixelY) / nes::TILE_SIZE * nes::NAMETABLE_COLUMNS
        + static_cast<int64_t>(under.pixelX) / nes::TILE_SIZE;
    under.viewPixelX = area.x + dx - std::fmod(dx, view.zoom);
    under.viewPixelY = area.y + dy - std::fmod(dy, view.zoom);
    return under;
}

std::optional<int> PixelColour(std::span<const uint8_t> page, std::span<const uint8_t> nametables, int nametable, int x,
    int y, int tile, const std::array<double, 4>& greys)
{
    // Four bytes a pixel, the first read as its grey. Tile 33 at pixel (13, 10) reads byte 32 +
    // 8192 + 20 + 1024 = 9268.
    constexpr int64_t PIXEL = 4;
    constexpr int64_t ROW = nes::PAGE_SIZE * PIXEL;
    // Remainders keep the sign of x and y, as the script's mod does.
    const int64_t offset = int64_t{nes::TileColumn(tile)} * nes::TILE_SIZE * PIXEL
        + int64_t{tile / nes::PAGE_COLUMNS} * nes::TILE_SIZE * ROW + (x % nes::TILE_SIZE) * PIXEL
        + (y % nes::TILE_SIZE) * ROW;
    const double grey
        = offset >= 0 && offset < static_cast<int64_t>(page.size()) ? page[static_cast<size_t>(offset)] : 0;
    const int palette = AttributeOfPixel(nametables, nametable, x, y);
    // Where two greys are equal, the lower value wins.
    for (int value = 0; value < nes::COLOURS_PER_TILE; ++value) {
        if (grey == greys[static_cast<size_t>(value)])
            return palette * nes::COLOURS_PER_TILE + value;
    }
    return std::nullopt;
}

}  // namespace qor::nametable
