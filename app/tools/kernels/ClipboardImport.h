// Turning an outside picture into a CHR stamp: the page area the CHR selection offers, the picture's
// size in it, and the reduction of its colours to the four pixel values of a tile.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qor::tools {

// The CHR selections as the controller holds them; -1 where there is none.
struct ImportSelections {
    int tile0 = -1, tile1 = -1;
    int pixelX0 = -1, pixelY0 = -1, pixelX1 = -1, pixelY1 = -1;
};

struct PagePoint {
    int x = 0, y = 0;
};

// Where a tile's top-left pixel lies on the page, in the page's tile order.
using TileOrigin = PagePoint (*)(int tile);

struct Area {
    int x0 = 0, y0 = 0, aw = 0, ah = 0;
};

// The area from the selection's start to its end; a single tile or pixel offers the area down to the
// page's bottom-right corner, no selection the whole page. The corners may come in either order.
Area ImportArea(const ImportSelections& selections, TileOrigin origin, int pageWidth, int pageHeight);

struct FittedSize {
    int width = 1, height = 1;
    bool scaled = false;  // drawn stretched rather than cut
};

// With `fit`, a picture larger than the area is scaled down keeping its proportions; then, fitted or
// not, each side is cut to the area and kept at least 1.
FittedSize FitSize(int width, int height, const Area& area, bool fit);

// The next multiple of 8 at or above `value`.
int RoundUp8(int value);

// A channel on the 8-step grid, halves to the even neighbour: 4 → 0, 12 → 16, 252 → 255.
uint8_t Posterise(uint8_t value);
// Every R, G and B of RGBA pixels posterised; alpha left.
void PosteriseAll(std::span<uint8_t> rgba);

// A colour as the scripts hold it: R + 256 G + 65536 B.
uint32_t ColourValue(uint8_t r, uint8_t g, uint8_t b);

struct Census {
    std::vector<uint32_t> colours;  // distinct census colours in the order they first appear
    std::vector<int> counts;
    int darkest = 0, brightest = 0;  // positions in `colours`
    std::vector<uint32_t> kept;      // every pixel's own colour, alpha aside
    std::vector<int> position;       // every pixel's census colour's position
};

// Transparent pixels count as black; the first colour seen stays darkest or brightest on equal distances.
Census TakeCensus(std::span<const uint8_t> rgba);

// For at most 4 colours: each pixel's value is its census colour's position, unless every colour is
// one of `palette`'s four: then each colour takes the lowest entry that shows it.
std::vector<uint8_t> ReduceFew(const Census& census, const std::optional<std::array<uint32_t, 4>>& palette);

// For more than 4 colours: four clusters from dark to bright, value k for cluster k.
std::vector<uint8_t> Cluster4(const Census& census);

// The whole reduction in place: posterised, counted, reduced to four values (ReduceFew for at most 4
// colours, else Cluster4), each pixel then the opaque grey of its value. `palette` holds the colours
// of entries 0-3, compared with the picture once posterised as it is.
void ReduceToGreys(std::span<uint8_t> rgba, const std::array<uint8_t, 4>& greys,
    const std::optional<std::array<uint32_t, 4>>& palette);

}  // namespace qor::tools
