#pragma once
// The NES attribute rule checked on a picture: every 16 x 16-pixel area of a background shares one
// sub-palette, so it shows at most four colours.

#include <cstdint>
#include <span>
#include <vector>

namespace qor::formats {

inline constexpr int CHECK_AREA_SIZE = 16;
inline constexpr int CHECK_AREA_COLOURS = 4;

struct CheckArea {
    int column;
    int row;
    bool operator==(const CheckArea&) const = default;
};

// The areas of an RGBA canvas (rows of `width` pixels from the top; alpha is not read) that hold
// more than four colours, in row order. Strips narrower than an area at the right or bottom edge
// belong to none; a span shorter than the canvas reads black past its end.
std::vector<CheckArea> AreasOverFourColours(std::span<const uint8_t> rgba, int width, int height);

}  // namespace qor::formats
