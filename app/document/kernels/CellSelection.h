#pragma once
// A rectangle of selected cells of a page or a nametable, with what the selected cells hold, row by
// row.

#include <vector>

namespace qor::document {

struct CellSelection {
    // Cells: left and up inclusive, right and down exclusive.
    int left = 0;
    int up = 0;
    int right = 0;
    int down = 0;
    std::vector<int> tiles;

    int Width() const { return right - left; }
    int Height() const { return down - up; }

    bool operator==(const CellSelection&) const = default;
};

}  // namespace qor::document
