#pragma once
// The pointer on the nametable view, and the colour number of a nametable pixel. Nametable pixel
// (px, py) shows at screen (area x + px zoom - scroll x, area y + py zoom - scroll y), zoom x zoom
// screen pixels large.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace qor::nametable {

struct ViewArea {
    double x, y, width, height;
};

struct ViewPosition {
    double scrollX, scrollY, zoom;
};

// What lies under a screen point of the view.
struct PointerPixel {
    int pixelX, pixelY;             // nametable pixel, not clamped to the nametable
    int64_t cell;                   // row x 32 + column of that pixel
    double viewPixelX, viewPixelY;  // screen corner of the zoomed pixel
};

// Both ends inclusive: the area's last pixel column and row are inside.
bool InsideView(const ViewArea& area, double x, double y);

// The pixel under screen point (x, y); none for a zoom that is not above 0.
std::optional<PointerPixel> MapPointer(const ViewArea& area, const ViewPosition& view, double x, double y);

// The colour number (palette x 4 + value, 0-15) of nametable pixel (x, y) showing `tile`: the pixel's
// grey in the background page's working copy, matched against greys 0-3, with the palette of its
// attribute quadrant. None for a grey that is none of the four. A pixel outside the page reads 0.
std::optional<int> PixelColour(std::span<const uint8_t> page, std::span<const uint8_t> nametables, int nametable, int x,
    int y, int tile, const std::array<double, 4>& greys);

// The CHR page a bank setting (bgbank, sprbank) names: 0 for 0, page 1 for anything else, true
// included.
constexpr int BankPage(double bank) { return bank == 0 ? 0 : 1; }

}  // namespace qor::nametable
