#pragma once
// The CHR tile selection: two corner tiles of a page as bounds in view cells and the row-major list
// of the selected tiles, in the order the view shows (qor::chr::ViewCellTile).

#include <optional>

#include "document/kernels/CellSelection.h"

namespace qor::chr {

// The selection between corner tiles `first` and `second` (0-255), in view cells; none when either
// is off the page. In 8x16 order a row of the list is a row of pairs, each named by its tile code.
std::optional<document::CellSelection> SelectTiles(int first, int second, bool pairs, bool upperPage);

}  // namespace qor::chr
