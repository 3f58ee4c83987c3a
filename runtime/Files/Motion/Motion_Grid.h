#pragma once
// Motion-planning grids: cells of a room area that are free (0) or forbidden (-1), and the
// breadth-first search for a route between two free cells, written into a path as the cell centres
// between the start and the goal. A grid's id is its slot; a destroyed grid's slot is reused. Ids
// that name no grid make every operation do nothing and answer its failure value. Main thread only.

#include <cstdint>

class CInstance;

// A grid larger than this many cells, or of no cells, is refused.
constexpr int64_t GRID_MAX_CELLS = int64_t{1} << 24;

// The new grid's id; -1 (and a line on the debug console) for a grid of no cells, of more than
// GRID_MAX_CELLS, or with cells of no size.
int32_t Grid_Create(int32_t left, int32_t top, int32_t columns, int32_t rows, int32_t cellWidth, int32_t cellHeight);
void Grid_Destroy(int32_t grid);
void Grid_ClearAll(int32_t grid);
// Forbids (forbid) or frees one cell.
void Grid_MarkCell(int32_t grid, int32_t column, int32_t row, bool forbid);
// Forbids or frees the cells that the room rectangle (corners in any order) covers.
void Grid_MarkRectangle(int32_t grid, float x1, float y1, float x2, float y2, bool forbid);
// -1 for no grid or a cell outside it.
int32_t Grid_GetCell(int32_t grid, int32_t column, int32_t row);
// Forbids the cells that the instance covers: its box, or its mask where precise asks for it.
void Grid_AddInstance(int32_t grid, CInstance* instance, bool precise);
// A route from start to goal, through free cells (diagonal steps only past two free cells), written
// into the path as start, cell centres, goal; false, with the path as it was, when there is none.
bool Grid_FindPath(int32_t grid, int32_t path, float xStart, float yStart, float xGoal, float yGoal, bool diagonal);
// Every cell as a filled rectangle: red when forbidden, green when free.
void Grid_Draw(int32_t grid);
// Copies the cells into a ds_grid of the same size as reals; a runtime error otherwise.
void Grid_ToDsGrid(int32_t grid, int32_t dsGrid);
// Live grids; the highest live id (-1 when none) and the table's length.
int32_t Grid_Count(int32_t* maxIndex, int32_t* tableSize);
void Grid_FreeAll();
