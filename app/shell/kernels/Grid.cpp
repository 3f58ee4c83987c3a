/*
 * Steps from the first line past the view's edge to the span's end, thins that list for the tile
 * grid, and picks shades by zoom thresholds.
 */
#include "shell/kernels/Grid.h"

#include <cmath>

namespace qor::shell {

namespace {

constexpr double EPSILON = 0.00001;
constexpr double ATTRIBUTE_PIXELS = 16;
constexpr double TILE_PIXELS = 8;

}  // namespace

std::vector<double> LinePositions(const LineSpan& span)
{
    // For edge 100, scroll 20 and step 48 this is 148 - 20 = 128; a scroll of 48 leaves no
    // remainder and gives 148, not the edge.
    const double first = span.edge + span.step - std::fmod(span.scroll, span.step);
    std::vector<double> positions;
    // Room for every line at once: the grids are drawn every frame.
    if (first < span.end && span.step > 0)
        positions.reserve(static_cast<size_t>((span.end - first) / span.step) + 1);
    for (double at = first; at < span.end; at += span.step)
        positions.push_back(at);
    return positions;
}

std::vector<double> AlternateLinePositions(const LineSpan& span, double scrollNesPixels)
{
    // Starting at 1 drops the first line, which lies at 0 mod 16 once the scroll's remainder
    // reaches 8. EPSILON lets a remainder that rounding left just under 8 count as 8.
    int counter = std::fmod(scrollNesPixels, ATTRIBUTE_PIXELS) - TILE_PIXELS >= -EPSILON ? 1 : 0;
    const std::vector<double> every = LinePositions(span);
    std::vector<double> positions;
    positions.reserve(every.size() / 2 + 1);
    for (const double at : every) {
        if (counter++ % 2 == 0)
            positions.push_back(at);
    }
    return positions;
}

GridShade PixelGridShade(double v)
{
    if (v > 8)
        return GridShade::Mid;
    return v > 4 ? GridShade::Far : GridShade::None;
}

GridShade TileGridShade(double v) { return v > 4 ? GridShade::Close : GridShade::Mid; }

}  // namespace qor::shell
