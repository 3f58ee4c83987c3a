#include "tools/PageTiles.h"

#include <algorithm>

#include "base/Shell.h"

namespace qor::tools {
namespace {

constexpr int PAGE_SIDE = 128;
constexpr int ROW_BYTES = 8 * 4;

int RowStart(int tile, int row) { return ((tile / 16 * 8 + row) * PAGE_SIDE + tile % 16 * 8) * 4; }

}  // namespace

TilePixels ReadTile(const krl::BufferBytes& page, int tile)
{
    TilePixels pixels{};
    for (int row = 0; row < 8; ++row) {
        const auto line = page.Span(RowStart(tile, row), ROW_BYTES);
        std::copy(line.begin(), line.end(), pixels.begin() + row * ROW_BYTES);
    }
    return pixels;
}

void WriteTile(krl::BufferBytes& page, int tile, const TilePixels& pixels)
{
    for (int row = 0; row < 8; ++row) {
        const auto line = page.Span(RowStart(tile, row), ROW_BYTES);
        std::copy(pixels.begin() + row * ROW_BYTES, pixels.begin() + (row + 1) * ROW_BYTES, line.begin());
    }
}

std::vector<uint8_t> ReadSurface(const krl::Value& surface, int width, int height)
{
    const int size = width * height * 4;
    const krl::Value buffer = krl::CallScript(BufferCreate, size, 1, 1);
    krl::buffer_get_surface(buffer, surface, 0);
    const krl::BufferBytes bytes(buffer.Int());
    const auto span = bytes.Span(0, size);
    std::vector<uint8_t> pixels(span.begin(), span.end());
    krl::CallScript(BufferDelete, buffer);
    return pixels;
}

}  // namespace qor::tools
