/*
 * Gathers the distinct colours of each area in a short list and reports the area once that list
 * passes four. Each pixel is first packed into one 24-bit number, so two colours compare as
 * integers.
 */
#include "formats/kernels/ImageCheck.h"

#include <algorithm>

namespace qor::formats {

namespace {

constexpr size_t PIXEL_BYTES = 4;

uint32_t ColourAt(std::span<const uint8_t> rgba, int width, int x, int y)
{
    const size_t offset = PIXEL_BYTES * (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x));
    // Only the three bytes read have to exist: a last pixel without its alpha still counts, a
    // shorter one is black.
    if (offset + 3 > rgba.size())
        return 0;
    return rgba[offset] | (rgba[offset + 1] << 8) | (static_cast<uint32_t>(rgba[offset + 2]) << 16);
}

}  // namespace

std::vector<CheckArea> AreasOverFourColours(std::span<const uint8_t> rgba, int width, int height)
{
    std::vector<CheckArea> areas;
    if (width <= 0 || height <= 0)
        return areas;
    // Integer division leaves out the edge strips: 360 / 16 gives 22 rows.
    const int columns = width / CHECK_AREA_SIZE;
    const int rows = height / CHECK_AREA_SIZE;
    std::vector<uint32_t> colours;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            colours.clear();
            // Stops after the pixel row that brings the fifth colour, so the list never exceeds 4
            // + 16 entries.
            for (int y = 0; y < CHECK_AREA_SIZE && colours.size() <= CHECK_AREA_COLOURS; ++y) {
                for (int x = 0; x < CHECK_AREA_SIZE; ++x) {
                    const uint32_t colour
                        = ColourAt(rgba, width, column * CHECK_AREA_SIZE + x, row * CHECK_AREA_SIZE + y);
                    if (std::find(colours.begin(), colours.end(), colour) == colours.end())
                        colours.push_back(colour);
                }
            }
            if (colours.size() > CHECK_AREA_COLOURS)
                areas.push_back({column, row});
        }
    }
    return areas;
}

}  // namespace qor::formats
