/*
 * Keeps a table of grids of free and forbidden cells and finds routes through them. Get turns a
 * slot number into a grid or null. A route search uses the cell array itself as its distance map:
 * Search numbers cells outward from the start, WalkBack follows the falling numbers from the goal,
 * and Grid_FindPath then sets them back to 0. That reset must come after WalkBack and is needed on
 * failure too, or the next search would take numbered cells for blocked ones.
 */
#include "Files/Motion/Motion_Grid.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Files/DS/DS_Grid.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Debug/Console.h"
#include "Files/Graphics/Graphics_Primitives.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Collision.h"
#include "Files/Option/Option_Main.h"
#include "Files/Path/Path_Main.h"
#include "Files/Services/AssetServices.h"
#include "Files/Value/Error.h"

namespace {

constexpr int32_t FORBIDDEN = -1;
constexpr int RED = 255;
constexpr int GREEN = 0x8000;

// Grid_Create fills this in member order, so the order of the fields matters. It admits positive
// sizes alone, which the divisions in CellOf and Span rely on.
struct CGrid {
    int32_t left, top, cellWidth, cellHeight, columns, rows;
    // Cell (x, y) at x * rows + y: 0 free, -1 forbidden; during a search, distances from 1 up.
    std::vector<int32_t> cells;

    bool Inside(int32_t x, int32_t y) const { return x >= 0 && x < columns && y >= 0 && y < rows; }
    // Room edges of a column or row, wide enough for any grid's far corner.
    int64_t ColumnLeft(int32_t x) const { return int64_t{left} + int64_t{cellWidth} * x; }
    int64_t RowTop(int32_t y) const { return int64_t{top} + int64_t{cellHeight} * y; }
    // No range check: test Inside first, or take the indices from Span or CellOf. With 10 rows,
    // cell (3, 4) is entry 34.
    int32_t& At(int32_t x, int32_t y) { return cells[static_cast<size_t>(x) * rows + y]; }
    // The cell under a room position inside the grid; false outside it.
    bool CellOf(float px, float py, int32_t* x, int32_t* y) const
    {
        const double dx = (double(px) - left) / cellWidth, dy = (double(py) - top) / cellHeight;
        // Compared before the cast, since casting an out-of-range value to int is undefined; the
        // negated form also turns NaN away. With left 0 and width 32, px = 40 gives 1.25, so
        // column 1.
        if (!(dx >= 0 && dx < columns && dy >= 0 && dy < rows))
            return false;
        *x = static_cast<int32_t>(dx);
        *y = static_cast<int32_t>(dy);
        return true;
    }
};

// A null entry is a destroyed grid's slot. The grids sit behind pointers, so a CGrid* survives
// growth of this table, but not Grid_Destroy of its id.
std::vector<std::unique_ptr<CGrid>> s_grids;
// The search's queue of cell indices, shared by every grid: it keeps its storage between searches.
std::vector<int32_t> s_queue;

CGrid* Get(int32_t grid)
{
    return grid >= 0 && static_cast<size_t>(grid) < s_grids.size() ? s_grids[static_cast<size_t>(grid)].get() : nullptr;
}

// Kept inside [low, high]; NaN gives low.
int32_t Within(double value, double low, double high)
{
    return static_cast<int32_t>(value >= low ? std::min(value, high) : low);
}

// Columns or rows that [a, b] covers, by integer division towards zero, kept inside the grid (none
// when the span lies before it or is not a number).
void Span(float a, float b, int32_t origin, int32_t size, int32_t count, int32_t* first, int32_t* last)
{
    // With origin 0 and size 32, 100 and 40 give 1.25 and 3.125, so cells 1 to 3. A span past the
    // far edge gives first = count and last = count - 1, and the callers' loops run zero times.
    const double low = (std::min(a, b) - double(origin)) / size, high = (std::max(a, b) - double(origin)) / size;
    *first = Within(std::trunc(low), 0.0, double(count));
    *last = Within(std::trunc(high), -1.0, double(count - 1));
}

// Cell centres from the goal back to the start, each step to the first neighbour one nearer the start.
std::vector<PathUserPoint> WalkBack(CGrid& grid, int32_t x, int32_t y, int32_t startX, int32_t startY, bool diagonal)
{
    // Straight steps come first, so they win over a diagonal one with the same number.
    static constexpr int32_t STEPS[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    const int stepCount = diagonal ? 8 : 4;
    std::vector<PathUserPoint> centres;
    while (x != startX || y != startY) {
        // The start alone holds 1, so the value here is at least 2 and nearer at least 1: it
        // cannot match a free (0) or forbidden (-1) cell.
        const int32_t nearer = grid.At(x, y) - 1;
        int k = 0;
        while (k < stepCount
            && !(grid.Inside(x + STEPS[k][0], y + STEPS[k][1]) && grid.At(x + STEPS[k][0], y + STEPS[k][1]) == nearer))
            ++k;
        if (k == stepCount)
            break;  // cannot happen for a cell the search reached
        x += STEPS[k][0];
        y += STEPS[k][1];
        // The centres of the start and goal cells are left out because Grid_FindPath adds the
        // exact positions instead. The halves are integer divisions: a width of 33 adds 16.
        if (x != startX || y != startY)
            centres.push_back({static_cast<float>(grid.ColumnLeft(x) + grid.cellWidth / 2),
                static_cast<float>(grid.RowTop(y) + grid.cellHeight / 2), 100.0f});
    }
    return centres;
}

// The breadth-first search from the start cell; true when it reached the goal cell.
bool Search(CGrid& grid, int32_t startX, int32_t startY, int32_t goalX, int32_t goalY, bool diagonal)
{
    const int32_t rows = grid.rows;
    s_queue.clear();
    // Counting from 1 leaves 0 to mean free and not yet reached.
    grid.At(startX, startY) = 1;
    s_queue.push_back(startX * rows + startY);
    const auto open = [&](int32_t x, int32_t y) { return grid.Inside(x, y) && grid.At(x, y) == 0; };
    for (size_t read = 0; read < s_queue.size(); ++read) {
        const int32_t x = s_queue[read] / rows, y = s_queue[read] % rows;
        // The goal has its number by now, which is enough for WalkBack; cells still queued keep
        // theirs until Grid_FindPath clears them.
        if (x == goalX && y == goalY)
            return true;
        const int32_t next = grid.At(x, y) + 1;
        // Read before the first reach, because reach numbers cells and open would then answer
        // false for them, closing the diagonals below.
        const bool left = open(x - 1, y), right = open(x + 1, y), up = open(x, y - 1), down = open(x, y + 1);
        // Numbering a cell as it is queued keeps it from being queued twice, so the queue cannot
        // outgrow the cell count.
        const auto reach = [&](int32_t cx, int32_t cy) {
            grid.At(cx, cy) = next;
            s_queue.push_back(cx * rows + cy);
        };
        if (left)
            reach(x - 1, y);
        if (right)
            reach(x + 1, y);
        if (up)
            reach(x, y - 1);
        if (down)
            reach(x, y + 1);
        if (!diagonal)
            continue;
        if (down && left && open(x - 1, y + 1))
            reach(x - 1, y + 1);
        if (up && left && open(x - 1, y - 1))
            reach(x - 1, y - 1);
        if (down && right && open(x + 1, y + 1))
            reach(x + 1, y + 1);
        if (up && right && open(x + 1, y - 1))
            reach(x + 1, y - 1);
    }
    return false;
}

}  // namespace

int32_t Grid_Create(int32_t left, int32_t top, int32_t columns, int32_t rows, int32_t cellWidth, int32_t cellHeight)
{
    // Taken in 64 bits because 70000 x 70000 does not fit in 32. Two negative sizes give a
    // positive product, hence the separate sign tests.
    const int64_t count = int64_t{columns} * rows;
    if (columns <= 0 || rows <= 0 || count > GRID_MAX_CELLS || cellWidth <= 0 || cellHeight <= 0) {
        DebugConsole->Output("mp_grid_create: a grid of %d x %d cells of %d x %d pixels is refused (1 to %lld cells "
                             "of at least 1 x 1 pixel)\n",
            columns, rows, cellWidth, cellHeight, static_cast<long long>(GRID_MAX_CELLS));
        return -1;
    }
    auto grid = std::make_unique<CGrid>(
        CGrid{left, top, cellWidth, cellHeight, columns, rows, std::vector<int32_t>(static_cast<size_t>(count), 0)});
    // The lowest empty slot wins: with ids 0, 1 and 2 and 1 destroyed, the next grid gets 1, so an
    // old id can come to name a new grid.
    const auto empty = std::find(s_grids.begin(), s_grids.end(), nullptr);
    if (empty != s_grids.end()) {
        *empty = std::move(grid);
        return static_cast<int32_t>(empty - s_grids.begin());
    }
    s_grids.push_back(std::move(grid));
    return static_cast<int32_t>(s_grids.size() - 1);
}

void Grid_Destroy(int32_t grid)
{
    if (Get(grid) != nullptr)
        s_grids[static_cast<size_t>(grid)].reset();
}

void Grid_ClearAll(int32_t grid)
{
    if (CGrid* g = Get(grid))
        std::fill(g->cells.begin(), g->cells.end(), 0);
}

void Grid_MarkCell(int32_t grid, int32_t column, int32_t row, bool forbid)
{
    CGrid* g = Get(grid);
    if (g != nullptr && g->Inside(column, row))
        g->At(column, row) = forbid ? FORBIDDEN : 0;
}

void Grid_MarkRectangle(int32_t grid, float x1, float y1, float x2, float y2, bool forbid)
{
    CGrid* g = Get(grid);
    if (g == nullptr)
        return;
    int32_t firstColumn, lastColumn, firstRow, lastRow;
    Span(x1, x2, g->left, g->cellWidth, g->columns, &firstColumn, &lastColumn);
    Span(y1, y2, g->top, g->cellHeight, g->rows, &firstRow, &lastRow);
    for (int32_t x = firstColumn; x <= lastColumn; ++x)
        for (int32_t y = firstRow; y <= lastRow; ++y)
            g->At(x, y) = forbid ? FORBIDDEN : 0;
}

int32_t Grid_GetCell(int32_t grid, int32_t column, int32_t row)
{
    CGrid* g = Get(grid);
    return g != nullptr && g->Inside(column, row) ? g->At(column, row) : FORBIDDEN;
}

void Grid_AddInstance(int32_t grid, CInstance* instance, bool precise)
{
    CGrid* g = Get(grid);
    if (g == nullptr || instance == nullptr)
        return;
    Instance_RefreshBoundingBox(instance);
    // The integer box rule counts whole pixels: edges need no margin.
    const float margin = Options_State().game.Has(OPTION_COLLISION_BOX_RULE) ? 0.0f : 0.0001f;
    int32_t firstColumn, lastColumn, firstRow, lastRow;
    // The margin keeps out a cell that the box merely touches: with 32-pixel cells from 0, edges
    // 32 and 64 become 32.0001 and 63.9999 and cover column 1 alone, where 64 itself would add
    // column 2.
    Span(instance->bbox_left + margin, instance->bbox_right - margin, g->left, g->cellWidth, g->columns, &firstColumn,
        &lastColumn);
    Span(instance->bbox_top + margin, instance->bbox_bottom - margin, g->top, g->cellHeight, g->rows, &firstRow,
        &lastRow);
    // A box is the mask unless precise is asked for or the instance's own sprite is a rotated rectangle.
    SpriteCollisionShape shape;
    // The order matters: shape is read once the service has returned true for it.
    const bool rotatedOwnSprite = instance->mask_index < 0
        && g_AssetServices.spriteCollisionShape(
            instance->sprite_index, instance->image_xscale, instance->image_yscale, &shape)
        && shape.kind == SPRITE_COLLISION_ROTATED;
    for (int32_t x = firstColumn; x <= lastColumn; ++x) {
        for (int32_t y = firstRow; y <= lastRow; ++y) {
            int32_t& cell = g->At(x, y);
            if (!precise && !rotatedOwnSprite) {
                cell = FORBIDDEN;
                continue;
            }
            const auto cellLeft = static_cast<float>(g->ColumnLeft(x)), cellTop = static_cast<float>(g->RowTop(y));
            // A cell already forbidden needs no test. The far edge is the cell's last pixel: a
            // 32-pixel cell at 32 is tested from 32 to 63, as 64 belongs to its neighbour.
            if (cell >= 0
                && Instance_CollisionRectangle(instance, cellLeft, cellTop, cellLeft + float(g->cellWidth - 1),
                    cellTop + float(g->cellHeight - 1), precise))
                cell = FORBIDDEN;
        }
    }
}

bool Grid_FindPath(int32_t grid, int32_t path, float xStart, float yStart, float xGoal, float yGoal, bool diagonal)
{
    CGrid* g = Get(grid);
    CPath* target = Path_Get(path);
    int32_t startX, startY, goalX, goalY;
    // At comes last because it needs the indices that a successful CellOf fills in.
    if (g == nullptr || target == nullptr || !g->CellOf(xStart, yStart, &startX, &startY)
        || !g->CellOf(xGoal, yGoal, &goalX, &goalY) || g->At(startX, startY) < 0 || g->At(goalX, goalY) < 0)
        return false;
    const bool found = Search(*g, startX, startY, goalX, goalY, diagonal);
    if (found) {
        // WalkBack lists from goal to start, hence the reversed insert. When both ends share a
        // cell there are no centres, and the path is just the two given positions.
        std::vector<PathUserPoint> centres = WalkBack(*g, goalX, goalY, startX, startY, diagonal);
        std::vector<PathUserPoint> points{{xStart, yStart, 100.0f}};
        points.insert(points.end(), centres.rbegin(), centres.rend());
        points.push_back({xGoal, yGoal, 100.0f});
        target->SetStored(PATH_STRAIGHT, false, target->GetPrecision(), std::move(points));
    }
    // A distance such as 7 becomes 0, while -1 stays -1.
    for (int32_t& cell : g->cells)
        cell = std::min(cell, 0);
    return found;
}

void Grid_Draw(int32_t grid)
{
    CGrid* g = Get(grid);
    if (g == nullptr)
        return;
    for (int32_t x = 0; x < g->columns; ++x) {
        for (int32_t y = 0; y < g->rows; ++y) {
            const int colour = g->At(x, y) < 0 ? RED : GREEN;
            GR_Draw_Rectangle_Colour(static_cast<float>(g->ColumnLeft(x)), static_cast<float>(g->RowTop(y)),
                static_cast<float>(g->ColumnLeft(x + 1)), static_cast<float>(g->RowTop(y + 1)), colour, colour, colour,
                colour, false);
        }
    }
}

void Grid_ToDsGrid(int32_t grid, int32_t dsGrid)
{
    CGrid* g = Get(grid);
    int length = 0;
    CDS_Grid** table = DsGrid_GetTable(&length);
    CDS_Grid* destination = dsGrid >= 0 && dsGrid < length ? table[dsGrid] : nullptr;
    if (g == nullptr || destination == nullptr) {
        Error_Raise("Invalid source or destination grid");
        return;
    }
    // The copy walks the destination with the source's counts, so both sizes must match.
    if (destination->width != g->columns || destination->height != g->rows) {
        Error_Raise("Error, grid sizes do not match (mp_grid_to_ds_grid) ");
        return;
    }
    for (int32_t x = 0; x < g->columns; ++x) {
        for (int32_t y = 0; y < g->rows; ++y) {
            const RValue value(static_cast<double>(g->At(x, y)));
            destination->Store(destination->Cell(x, y), &value);
        }
    }
}

// With slots 0 and 2 live and 1 destroyed, this returns 2 and sets maxIndex to 2 and tableSize to
// 3. Both pointers are written unconditionally and must not be null.
int32_t Grid_Count(int32_t* maxIndex, int32_t* tableSize)
{
    int32_t live = 0;
    *maxIndex = -1;
    for (size_t index = 0; index < s_grids.size(); ++index) {
        if (s_grids[index]) {
            ++live;
            *maxIndex = static_cast<int32_t>(index);
        }
    }
    *tableSize = static_cast<int32_t>(s_grids.size());
    return live;
}

// Grids created after this get ids from 0 again.
void Grid_FreeAll()
{
    s_grids.clear();
    s_grids.shrink_to_fit();
    s_queue = {};
}
