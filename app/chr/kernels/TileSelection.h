#pragma once
// The CHR tile selection: two corner tiles of a page as bounds in view cells and the row-major list
// of the selected tiles, in the order the view shows (qor::chr::ViewCellTile).

#include <optional>
#include <vector>

namespace qor::chr {

struct TileSelection {
    // View cells: left and up inclusive, right and down exclusive.
    int left = 0;
    int up = 0;
    int right = 0;
    int down = 0;
    // In 8x16 order a row of the list is a row of pairs, each named by its tile code.
    std::vector<int> tiles;

    int Width() const { return right - left; }
    int Height() const { return down - up; }
};

// The selection between corner tiles `first` and `second` (0-255); none when either is off the page.
std::optional<TileSelection> SelectTiles(int first, int second, bool pairs, bool upperPage);

}  // namespace qor::chr
