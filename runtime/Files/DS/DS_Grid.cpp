/*
 * Stores, resizes, combines, sorts and shuffles the cells of a grid kept in one row-major block.
 * Values that may be collectable enter through Store, so the proxy exists before the copy; moves
 * inside the grid use memcpy, which carries ownership along without copying or releasing anything.
 * The cell, region, disk and grid-to-grid setters all end in Operate, which applies the set, add
 * or multiply rule to one cell.
 */
#include "Files/DS/DS_Grid.h"

#include <cstdlib>
#include <cstring>

#include "Files/Base/GC.h"
#include "Files/Base/MemoryManager.h"
#include "Files/Code/Arguments.h"
#include "Files/DS/DS_Value.h"
#include "Files/Support/Support_Random.h"
#include "Files/Support/Support_Various.h"
#include "Files/Value/String.h"

namespace {

bool IsString(const RValue* value) { return value->kind == VALUE_STRING; }

void SwapCells(RValue* first, RValue* second)
{
    RValue held;
    std::memcpy(static_cast<void*>(&held), first, sizeof(RValue));
    std::memcpy(static_cast<void*>(first), second, sizeof(RValue));
    std::memcpy(static_cast<void*>(second), &held, sizeof(RValue));
    // The second cell now owns these bytes, so the temporary must forget them or its destructor
    // would release a value still in use.
    held.kind = VALUE_UNDEFINED;
}

struct RowOrder {
    const CDS_Grid* grid;
    int column;
    int direction;
};

// The elements being sorted are row numbers, not cells; each one is looked up in the sort column
// through the context. A direction of -1 flips the sign for descending order.
int CompareRows(const void* first, const void* second, void* context)
{
    const auto* order = static_cast<const RowOrder*>(context);
    const RValue* firstCell = order->grid->Cell(order->column, *static_cast<const int*>(first));
    const RValue* secondCell = order->grid->Cell(order->column, *static_cast<const int*>(second));
    return DS_Compare(firstCell, secondCell, true) * order->direction;
}

}  // namespace

bool DS_RuntimeChecks() { return !Runner_IsReleaseMode(); }

CDS_Grid::CDS_Grid(int gridWidth, int gridHeight) { Reset(gridWidth, gridHeight); }

CDS_Grid::~CDS_Grid()
{
    ReleaseCells();
    // A released proxy marks nothing, so the collector does not come back to this grid after it is
    // gone.
    DS_ReleaseProxy(&proxy);
}

// Finds the cells from the current width and height, so it must run before either of them changes.
// Each cell gives up what it owns before the block goes.
void CDS_Grid::ReleaseCells()
{
    int64_t count = CellCount();
    for (int64_t i = 0; i < count; ++i)
        cells[i].FreeOwned();
    MEM_FREE(cells);
    cells = nullptr;
}

void CDS_Grid::Reset(int newWidth, int newHeight)
{
    // Comes first because the old sizes are still needed to count the old cells. Zeroed memory
    // already reads as real 0.0, so the new block needs no setup per cell.
    ReleaseCells();
    width = newWidth;
    height = newHeight;
    int64_t count = CellCount();
    if (count > 0)
        cells = static_cast<RValue*>(MEM_ALLOC_CLEAR(static_cast<size_t>(count) * sizeof(RValue)));
}

// Moves the surviving cells by their bytes into a new zeroed block and frees what the dropped ones
// own. Going from 3x2 to 2x3, old index 4 is cell (1, 1) and lands at new index 3, while old index
// 5 is cell (2, 1) and is dropped.
void CDS_Grid::Resize(int newWidth, int newHeight)
{
    RValue* old = cells;
    int oldWidth = width;
    int64_t oldCount = CellCount();
    cells = nullptr;
    width = newWidth;
    height = newHeight;
    int64_t count = CellCount();
    if (count > 0)
        cells = static_cast<RValue*>(MEM_ALLOC_CLEAR(static_cast<size_t>(count) * sizeof(RValue)));
    for (int64_t i = 0; i < oldCount; ++i) {
        // The loop runs only when the old grid had cells, so oldWidth is above 0 and the division
        // is defined.
        int x = static_cast<int>(i % oldWidth);
        int y = static_cast<int>(i / oldWidth);
        RValue* cell = &old[i];
        if (x < width && y < height)
            std::memcpy(static_cast<void*>(Cell(x, y)), cell, sizeof(RValue));
        else
            cell->FreeOwned();
    }
    // Only the block is freed here: each old cell was either moved or released above.
    MEM_FREE(old);
}

void CDS_Grid::Store(RValue* cell, const RValue* value)
{
    DsStoreGuard guard(&proxy, DS_KIND_GRID, this, value);
    *cell = *value;
}

void CDS_Grid::Assign(const CDS_Grid* other)
{
    // Without this test Reset would release the cells that are about to be read.
    if (other == this)
        return;
    Reset(other->width, other->height);
    // A proxy on the source means it may hold collectable values, so this grid gets its own before
    // the copying starts.
    if (other->proxy != nullptr)
        DS_EnsureProxy(&proxy, DS_KIND_GRID, this);
    int64_t count = CellCount();
    for (int64_t i = 0; i < count; ++i)
        Store(&cells[i], &other->cells[i]);
}

void CDS_Grid::ClearTo(const RValue* value)
{
    int64_t count = CellCount();
    for (int64_t i = 0; i < count; ++i)
        Store(&cells[i], value);
}

// ---- Cell operations ----

void CDS_Grid::Operate(DsCellOperation operation, RValue* cell, const RValue* value)
{
    switch (operation) {
    case DS_CELL_SET:
        Store(cell, value);
        return;
    case DS_CELL_ADD:
        if (IsString(cell) && IsString(value)) {
            // The joined text is sized to fit: no fixed buffer cuts a long cell.
            char* joined = String_Concat(RValue::GetText(cell), RValue::GetText(value));
            // The old text has been read by now, so replacing it is fine; the temporary buffer
            // goes only after the cell has taken the text.
            RValue::SetString(cell, joined);
            MEM_FREE(joined);
            return;
        }
        // Two operands that are neither strings nor objects add as reals. Any other mix turns the
        // add into a plain store, so "ab" plus 2.0 becomes 2.0.
        if (cell->Kind() != VALUE_OBJECT && value->Kind() != VALUE_OBJECT && cell->Kind() != VALUE_STRING
            && value->Kind() != VALUE_STRING) {
            *cell = cell->ToReal() + value->ToReal();
            return;
        }
        Store(cell, value);
        return;
    case DS_CELL_MULTIPLY:
        if (cell->Kind() == VALUE_STRING || value->Kind() == VALUE_STRING)
            return;
        *cell = cell->ToReal() * value->ToReal();
        return;
    default:
        return;
    }
}

void CDS_Grid::SetCell(int gridIndex, DsCellOperation operation, int x, int y, const RValue* value)
{
    if (!Inside(x, y)) {
        Runner_DebugOutput(
            "Grid %d, index out of bounds writing [%d,%d] - size is [%d,%d]\n", gridIndex, x, y, width, height);
        return;
    }
    Operate(operation, Cell(x, y), value);
}

void CDS_Grid::SetRegion(DsCellOperation operation, int x1, int y1, int x2, int y2, const RValue* value)
{
    ForRegion(x1, y1, x2, y2, [&](int, int, RValue* cell) {
        Operate(operation, cell, value);
        return true;
    });
}

void CDS_Grid::SetDisk(DsCellOperation operation, double xm, double ym, double r, const RValue* value)
{
    ForDisk(xm, ym, r, [&](int, int, RValue* cell) {
        Operate(operation, cell, value);
        return true;
    });
}

// Clips the rectangle to the source, shifts it for a negative destination, then trims it to this
// grid. With a 3x3 source, corners (2, 2) and (0, 0), destination (-1, 0) and a 2x2 target,
// columns 0-2 become 1-2 with destinationX 0, and rows 0-2 are trimmed to 0-1.
void CDS_Grid::SetGridRegion(
    DsCellOperation operation, const CDS_Grid* source, int x1, int y1, int x2, int y2, int x, int y)
{
    if (x1 > x2) {
        int held = x1;
        x1 = x2;
        x2 = held;
    }
    if (y1 > y2) {
        int held = y1;
        y1 = y2;
        y2 = held;
    }
    // The arithmetic is 64-bit so that extreme int arguments cannot overflow in the sums below.
    int64_t left = x1 < 0 ? 0 : x1;
    int64_t top = y1 < 0 ? 0 : y1;
    int64_t right = x2 >= source->width ? source->width - 1 : x2;
    int64_t bottom = y2 >= source->height ? source->height - 1 : y2;
    int64_t destinationX = x;
    int64_t destinationY = y;
    if (destinationX < 0) {
        left -= destinationX;
        destinationX = 0;
    }
    if (destinationY < 0) {
        top -= destinationY;
        destinationY = 0;
    }
    if (destinationX + (right - left) > width - 1)
        right = left + (width - 1 - destinationX);
    if (destinationY + (bottom - top) > height - 1)
        bottom = top + (height - 1 - destinationY);
    // A destination past the last column or row makes the far edge smaller than the near one,
    // which ends up here.
    if (left > right || top > bottom)
        return;

    int64_t columns = right - left + 1;
    int64_t rows = bottom - top + 1;
    // Walk against the direction of the shift, as a memory move does, so a copy within one grid
    // reads every source cell before it is overwritten.
    bool columnsBackward = destinationX > left;
    bool rowsBackward = destinationY > top;
    for (int64_t i = 0; i < columns; ++i) {
        // Shifting a four-column grid right by one leaves source columns 0-2, copied as 2 to 3, 1
        // to 2, 0 to 1.
        int64_t column = columnsBackward ? columns - 1 - i : i;
        for (int64_t j = 0; j < rows; ++j) {
            int64_t row = rowsBackward ? rows - 1 - j : j;
            int64_t sourceX = left + column;
            int64_t sourceY = top + row;
            int64_t targetX = destinationX + column;
            int64_t targetY = destinationY + row;
            if (sourceX >= source->width || sourceY >= source->height || targetX >= width || targetY >= height)
                continue;
            Operate(operation, Cell(static_cast<int>(targetX), static_cast<int>(targetY)),
                source->Cell(static_cast<int>(sourceX), static_cast<int>(sourceY)));
        }
    }
}

// ---- Sorting and shuffling ----

void CDS_Grid::Sort(int column, bool ascending)
{
    // Passing this test also means width is above 0, so there is at least one cell to sort.
    if (column < 0 || column >= width || height <= 0)
        return;
    int* order = static_cast<int*>(MEM_ALLOC(sizeof(int) * static_cast<size_t>(height)));
    for (int row = 0; row < height; ++row)
        order[row] = row;
    RowOrder context{this, column, ascending ? 1 : -1};
    // Keys 2, 0, 1 in ascending order give the row order 1, 2, 0, so old row 1 becomes row 0.
    qsort_r(order, static_cast<size_t>(height), sizeof(int), CompareRows, &context);
    auto* sorted = static_cast<RValue*>(MEM_ALLOC(static_cast<size_t>(CellCount()) * sizeof(RValue)));
    for (int row = 0; row < height; ++row)
        std::memcpy(static_cast<void*>(&sorted[static_cast<int64_t>(row) * width]), Cell(0, order[row]),
            sizeof(RValue) * width);
    // The cells' bytes now live in the sorted block, so the old block is freed without releasing
    // its cells.
    MEM_FREE(cells);
    cells = sorted;
    MEM_FREE(order);
}

void CDS_Grid::Shuffle()
{
    // Eight random swaps are tried per cell. A grid without cells takes no steps, so Random_Below
    // is not asked for a number below 0 or less.
    int64_t steps = CellCount() * 8;
    for (int64_t step = 0; step < steps; ++step) {
        int x1 = static_cast<int>(Random_Below(width));
        int x2 = static_cast<int>(Random_Below(width));
        int y1 = static_cast<int>(Random_Below(height));
        int y2 = static_cast<int>(Random_Below(height));
        if (x1 != x2 || y1 != y2)
            SwapCells(Cell(x1, y1), Cell(x2, y2));
    }
}

// Has to reach every cell: a collectable value left unmarked could be freed while the grid still
// points to it.
void CDS_Grid::MarkValues() const
{
    int64_t count = CellCount();
    for (int64_t i = 0; i < count; ++i)
        GC_MarkValue(&cells[i]);
}
