#pragma once
// Where a tile or an 8x16 pair of a CHR page is copied from and how it is placed: the arguments of
// one part draw (the runtime's draw_surface_part_ext) for a tile drawn at (x, y) with the flip bits
// of an NES sprite attribute byte. A flipped part is drawn with scale -1, which extends it leftwards
// or upwards from its point, so the point moves to the far edge of the cell to keep it in place.
// Numbers follow the script language: remainders keep fractions, quotients truncate.

#include <optional>

namespace qor::chr {

inline constexpr int FLIP_HORIZONTAL = 0x40;
inline constexpr int FLIP_VERTICAL = 0x80;

struct PartDraw {
    bool arranged;  // from the page's 8x16 arrangement surface, else from its 8x8 surface
    int page;       // 0-2
    double left, top, width, height;
    double x, y;
    double xscale, yscale;
};

// Tile `tile` (8x8 order) of page 0-2; none for another page.
std::optional<PartDraw> TileBlit(double page, double tile, double x, double y, double attributes, double yOffset);

// The pair an 8x16 code (0-255) names, from the arrangement surface of page 0 (even codes) or 1 (odd
// codes); none for a code off that range. A vertical flip turns the whole pair over.
std::optional<PartDraw> PairBlit(double code, double x, double y, double attributes, double yOffset);

}  // namespace qor::chr
