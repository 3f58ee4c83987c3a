#pragma once
// The order the CHR view shows a page in: 8x8 order shows the page as it is; 8x16 order shows the
// pairs of 8x16 sprites, even tile above odd (qor::nes::TileAt8x16).

namespace qor::chr {

// The tile code of view cell (column, row), -1 for a cell off the page. In 8x8 order the cell's
// tile number. In 8x16 order the code of the pair holding the cell: its upper tile, with bit 0 set
// for pages above 0, which is how an 8x16 sprite names its pattern table.
int ViewCellTile(int column, int row, bool pairs, bool upperPage);

// The byte offset in a working copy of view pixel (x, y). In 8x16 order a pixel of the page moves to
// the same place in the tile its view cell shows; a pixel off the page is not moved. Fractions of
// the coordinates stay in the offset, as the view's coordinates give them.
double WorkingCopyOffset(double x, double y, bool pairs);

}  // namespace qor::chr
