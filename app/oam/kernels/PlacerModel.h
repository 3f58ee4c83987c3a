#pragma once
// The sprite placer's rules as plain bytes: where CHR tiles dropped on the screen become sprites,
// what a lifted group of sprites carries and where it lands, the drag image's box and its clipping
// to the screen view, and the sprite tool's hit test and palette pick.

#include <optional>
#include <span>
#include <vector>

#include "oam/kernels/OamModel.h"

namespace qor::oam {

// The first `n` off-screen entries, in index order (fewer when fewer are free).
Selection FreeEntries(ConstOam oam, int n);

// At most 64 tiles become sprites in free entries, laid out `width` to a row from (bx, by): 8 apart
// across, 8 (16 when tall) apart down, in front and in sub-palette `subpal`. Positions wrap at 256.
// The entries used, in the order of the tiles.
Selection PlaceTiles(Oam oam, std::span<const int> tiles, int width, int bx, int by, bool tall, int subpal);

// A lifted group: each sprite's bytes, its position relative to the group's corner (the smallest X
// and Y, the corner never right of 256 nor below 240).
struct CarriedSprite {
    int entry;
    int dx, dy;
    uint8_t tile, attributes;
};
struct Carried {
    int minx, miny;
    std::vector<CarriedSprite> sprites;
};
Carried Carry(ConstOam oam, std::span<const int> selection);
// The carried sprites written back with their corner at (bx, by), positions wrapping at 256.
void PlaceCarried(Oam oam, std::span<const CarriedSprite> carried, int bx, int by);

// The box the selected sprites cover, from their bytes as they are (X 250 reaches 258); each
// sprite's spot in the drag image is its X - left, Y - top. Empty when nothing is selected.
struct SpriteGroupBox {
    int left, top, width, height;
};
std::optional<SpriteGroupBox> CarriedBox(ConstOam oam, std::span<const int> selection, bool tall);

// An image of w x h pixels at (x, y), scaled by z, cut to the view `area`: the part of the image
// that shows and where it goes. None when nothing of it is inside.
struct Area {
    double left, top, right, bottom;
};
struct Clip {
    double sourceX, sourceY, sourceWidth, sourceHeight, x, y;
};
std::optional<Clip> ClipToView(double x, double y, double w, double h, double z, Area area);

// The lowest entry whose 9 x 9 spot (9 x 17 when tall) from its X and Y, both edges included, holds
// the NES pixel (px, py); -1 for none.
int SpriteAt(ConstOam oam, int px, int py, bool tall);

// The palette-memory entry of colour 1 of the sprite sub-palette in the attribute byte.
int ColourOneEntry(int attributes);

}  // namespace qor::oam
