// Grid built-ins, the checked and unchecked cell access and the direct entries of compiled scripts.
// Main thread only: grids take no lock.

#include "Files/DS/DS_Grid.h"
#include "Files/DS/DS_Text.h"
#include "Files/Function/Function_DS_Common.h"

namespace {

constexpr const char* READ_LINE = "Grid %d, index out of bounds reading [%d,%d] - size is [%d,%d]\n";
constexpr const char* WRITE_LINE = "Grid %d, index out of bounds writing [%d,%d] - size is [%d,%d]\n";

CDS_Grid* GridArgument(RValue* args) { return DsArgument(g_DsGrids, args, 0); }

// The cell at (x, y) of arguments 1 and 2; outside the grid, the line with the grid's id and null.
RValue* CellArgument(CDS_Grid* grid, RValue* args, const char* line)
{
    int x = WZGI32(args, 1);
    int y = WZGI32(args, 2);
    if (grid->Inside(x, y))
        return grid->Cell(x, y);
    Runner_DebugOutput(line, WZGI32(args, 0), x, y, grid->width, grid->height);
    return nullptr;
}

void ds_grid_create(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = static_cast<double>(DsGrid_Create(WZGI32(args, 0), WZGI32(args, 1)));
}

void ds_grid_destroy(RValue&, CInstance*, CInstance*, int, RValue* args) { DsDestroyChecked(g_DsGrids, args); }

void ds_grid_copy(RValue&, CInstance*, CInstance*, int, RValue* args) { DsCopy(g_DsGrids, args); }

void ds_grid_resize(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Grid* grid = GridArgument(args))
        grid->Resize(WZGI32(args, 1), WZGI32(args, 2));
}

void ds_grid_width(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = 0.0;
    if (CDS_Grid* grid = GridArgument(args))
        result = static_cast<double>(grid->width);
}

void ds_grid_height(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = 0.0;
    if (CDS_Grid* grid = GridArgument(args))
        result = static_cast<double>(grid->height);
}

void ds_grid_clear(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Grid* grid = GridArgument(args))
        grid->ClearTo(&args[1]);
}

void ds_grid_set(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CDS_Grid* grid = GridArgument(args);
    RValue* cell = grid != nullptr ? CellArgument(grid, args, WRITE_LINE) : nullptr;
    if (cell != nullptr)
        grid->Store(cell, &args[3]);
}

void ds_grid_set_pre(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CDS_Grid* grid = GridArgument(args);
    RValue* cell = grid != nullptr ? CellArgument(grid, args, WRITE_LINE) : nullptr;
    if (cell == nullptr)
        return;
    grid->Store(cell, &args[3]);
    result = *cell;
}

void ds_grid_set_post(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CDS_Grid* grid = GridArgument(args);
    RValue* cell = grid != nullptr ? CellArgument(grid, args, WRITE_LINE) : nullptr;
    if (cell == nullptr)
        return;
    result = *cell;
    grid->Store(cell, &args[3]);
}

void OperateOnCell(RValue* args, DsCellOperation operation)
{
    if (CDS_Grid* grid = GridArgument(args))
        grid->SetCell(WZGI32(args, 0), operation, WZGI32(args, 1), WZGI32(args, 2), &args[3]);
}

void ds_grid_add(RValue&, CInstance*, CInstance*, int, RValue* args) { OperateOnCell(args, DS_CELL_ADD); }

void ds_grid_multiply(RValue&, CInstance*, CInstance*, int, RValue* args) { OperateOnCell(args, DS_CELL_MULTIPLY); }

void OperateOnRegion(RValue* args, DsCellOperation operation)
{
    if (CDS_Grid* grid = GridArgument(args))
        grid->SetRegion(operation, WZGI32(args, 1), WZGI32(args, 2), WZGI32(args, 3), WZGI32(args, 4), &args[5]);
}

void ds_grid_set_region(RValue&, CInstance*, CInstance*, int, RValue* args) { OperateOnRegion(args, DS_CELL_SET); }

void ds_grid_add_region(RValue&, CInstance*, CInstance*, int, RValue* args) { OperateOnRegion(args, DS_CELL_ADD); }

void ds_grid_multiply_region(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    OperateOnRegion(args, DS_CELL_MULTIPLY);
}

void OperateOnDisk(RValue* args, DsCellOperation operation)
{
    if (CDS_Grid* grid = GridArgument(args))
        grid->SetDisk(operation, WZGR(args, 1), WZGR(args, 2), WZGR(args, 3), &args[4]);
}

void ds_grid_set_disk(RValue&, CInstance*, CInstance*, int, RValue* args) { OperateOnDisk(args, DS_CELL_SET); }

void ds_grid_add_disk(RValue&, CInstance*, CInstance*, int, RValue* args) { OperateOnDisk(args, DS_CELL_ADD); }

void ds_grid_multiply_disk(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    OperateOnDisk(args, DS_CELL_MULTIPLY);
}

void OperateFromGrid(RValue* args, DsCellOperation operation)
{
    CDS_Grid* grid = GridArgument(args);
    CDS_Grid* source = grid != nullptr ? DsArgument(g_DsGrids, args, 1) : nullptr;
    if (source != nullptr)
        grid->SetGridRegion(operation, source, WZGI32(args, 2), WZGI32(args, 3), WZGI32(args, 4), WZGI32(args, 5),
            WZGI32(args, 6), WZGI32(args, 7));
}

void ds_grid_set_grid_region(RValue&, CInstance*, CInstance*, int, RValue* args) { OperateFromGrid(args, DS_CELL_SET); }

void ds_grid_add_grid_region(RValue&, CInstance*, CInstance*, int, RValue* args) { OperateFromGrid(args, DS_CELL_ADD); }

void ds_grid_multiply_grid_region(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    OperateFromGrid(args, DS_CELL_MULTIPLY);
}

void ds_grid_get(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CDS_Grid* grid = GridArgument(args);
    if (grid == nullptr)
        return;
    RValue* cell = CellArgument(grid, args, READ_LINE);
    if (cell == nullptr)
        DsResultUndefined(result);
    else
        result = *cell;
}

void RegionStatistic(RValue& result, RValue* args, DsGridStatistic statistic)
{
    if (CDS_Grid* grid = GridArgument(args))
        grid->GetRegion(statistic, WZGI32(args, 1), WZGI32(args, 2), WZGI32(args, 3), WZGI32(args, 4), &result);
}

void ds_grid_get_sum(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    RegionStatistic(result, args, DsGridStatistic::Sum);
}

void ds_grid_get_max(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    RegionStatistic(result, args, DsGridStatistic::Max);
}

void ds_grid_get_min(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    RegionStatistic(result, args, DsGridStatistic::Min);
}

void ds_grid_get_mean(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    RegionStatistic(result, args, DsGridStatistic::Mean);
}

void DiskStatistic(RValue& result, RValue* args, DsGridStatistic statistic)
{
    if (CDS_Grid* grid = GridArgument(args))
        grid->GetDisk(statistic, WZGR(args, 1), WZGR(args, 2), WZGR(args, 3), &result);
}

void ds_grid_get_disk_sum(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DiskStatistic(result, args, DsGridStatistic::Sum);
}

void ds_grid_get_disk_max(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DiskStatistic(result, args, DsGridStatistic::Max);
}

void ds_grid_get_disk_min(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DiskStatistic(result, args, DsGridStatistic::Min);
}

void ds_grid_get_disk_mean(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DiskStatistic(result, args, DsGridStatistic::Mean);
}

// What a value search answers: found as 1 or 0, or the x or y of the first equal cell.
enum class SearchAnswer { Exists, X, Y };

void Answer(RValue& result, SearchAnswer answer, bool found, int x, int y)
{
    switch (answer) {
    case SearchAnswer::Exists:
        result = found ? 1.0 : 0.0;
        return;
    case SearchAnswer::X:
        result = static_cast<double>(x);
        return;
    case SearchAnswer::Y:
        result = static_cast<double>(y);
        return;
    }
}

void RegionSearch(RValue& result, RValue* args, SearchAnswer answer)
{
    CDS_Grid* grid = GridArgument(args);
    if (grid == nullptr)
        return;
    int x = -1, y = -1;
    bool found
        = grid->FindInRegion(WZGI32(args, 1), WZGI32(args, 2), WZGI32(args, 3), WZGI32(args, 4), &args[5], &x, &y);
    Answer(result, answer, found, x, y);
}

void ds_grid_value_exists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    RegionSearch(result, args, SearchAnswer::Exists);
}

void ds_grid_value_x(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    RegionSearch(result, args, SearchAnswer::X);
}

void ds_grid_value_y(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    RegionSearch(result, args, SearchAnswer::Y);
}

void DiskSearch(RValue& result, RValue* args, SearchAnswer answer)
{
    CDS_Grid* grid = GridArgument(args);
    if (grid == nullptr)
        return;
    int x = -1, y = -1;
    bool found = grid->FindInDisk(WZGR(args, 1), WZGR(args, 2), WZGR(args, 3), &args[4], &x, &y);
    Answer(result, answer, found, x, y);
}

void ds_grid_value_disk_exists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DiskSearch(result, args, SearchAnswer::Exists);
}

void ds_grid_value_disk_x(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DiskSearch(result, args, SearchAnswer::X);
}

void ds_grid_value_disk_y(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DiskSearch(result, args, SearchAnswer::Y);
}

void ds_grid_shuffle(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Grid* grid = GridArgument(args))
        grid->Shuffle();
}

void ds_grid_write(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Grid* grid = GridArgument(args))
        DsResultText(result, DS_WriteGrid(grid));
}

void ds_grid_read(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (CDS_Grid* grid = GridArgument(args))
        DS_ReadGrid(grid, WZGS(args, 1), DsLegacyFlag(argc, args));
}

void ds_grid_sort(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CDS_Grid* grid = GridArgument(args))
        grid->Sort(WZGI32(args, 1), WZGB(args, 2));
}

// ---- Unchecked access (release mode) ----
// Valid calls behave as the checked forms without their messages; an id or cell outside still does
// nothing (a read gives undefined), so a wrong call cannot touch memory outside the grid.

void DsGrid_GetUnchecked(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsGrid_Get(&result, WZGI32(args, 0), WZGI32(args, 1), WZGI32(args, 2));
}

void DsGrid_SetUnchecked(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    DsGrid_Set(WZGI32(args, 0), WZGI32(args, 1), WZGI32(args, 2), &args[3]);
}

}  // namespace

// ---- Direct entries ----

int DsGrid_Create(int width, int height) { return g_DsGrids.Add(new CDS_Grid(width, height)); }

RValue* DsGrid_Get(RValue* result, int id, int x, int y)
{
    bool checks = DS_RuntimeChecks();
    CDS_Grid* grid = g_DsGrids.Get(id);
    if (grid == nullptr) {
        if (checks)
            Error_Raise("%s", DS_ERROR_NO_INDEX);
        DsResultUndefined(*result);
        return result;
    }
    if (!grid->Inside(x, y)) {
        if (checks)
            Runner_DebugOutput(READ_LINE, id, x, y, grid->width, grid->height);
        DsResultUndefined(*result);
        return result;
    }
    *result = *grid->Cell(x, y);
    return result;
}

void DsGrid_Set(int id, int x, int y, const RValue* value)
{
    bool checks = DS_RuntimeChecks();
    CDS_Grid* grid = g_DsGrids.Get(id);
    if (grid == nullptr) {
        if (checks)
            Error_Raise("%s", DS_ERROR_NO_INDEX);
        return;
    }
    if (!grid->Inside(x, y)) {
        if (checks)
            Runner_DebugOutput(WRITE_LINE, id, x, y, grid->width, grid->height);
        return;
    }
    grid->Store(grid->Cell(x, y), value);
}

void DsGrid_SetChecked(bool checked)
{
    Function_Replace("ds_grid_set", checked ? ds_grid_set : DsGrid_SetUnchecked);
    Function_Replace("ds_grid_get", checked ? ds_grid_get : DsGrid_GetUnchecked);
}

const DsBuiltin g_DsGridBuiltins[] = {
    {"ds_grid_create", ds_grid_create, 2},
    {"ds_grid_destroy", ds_grid_destroy, 1},
    {"ds_grid_copy", ds_grid_copy, 2},
    {"ds_grid_resize", ds_grid_resize, 3},
    {"ds_grid_width", ds_grid_width, 1},
    {"ds_grid_height", ds_grid_height, 1},
    {"ds_grid_clear", ds_grid_clear, 2},
    {"ds_grid_set", ds_grid_set, 4},
    {"ds_grid_set_pre", ds_grid_set_pre, 4},
    {"ds_grid_set_post", ds_grid_set_post, 4},
    {"ds_grid_add", ds_grid_add, 4},
    {"ds_grid_multiply", ds_grid_multiply, 4},
    {"ds_grid_set_region", ds_grid_set_region, 6},
    {"ds_grid_add_region", ds_grid_add_region, 6},
    {"ds_grid_multiply_region", ds_grid_multiply_region, 6},
    {"ds_grid_set_disk", ds_grid_set_disk, 5},
    {"ds_grid_add_disk", ds_grid_add_disk, 5},
    {"ds_grid_multiply_disk", ds_grid_multiply_disk, 5},
    {"ds_grid_set_grid_region", ds_grid_set_grid_region, 8},
    {"ds_grid_add_grid_region", ds_grid_add_grid_region, 8},
    {"ds_grid_multiply_grid_region", ds_grid_multiply_grid_region, 8},
    {"ds_grid_get", ds_grid_get, 3},
    {"ds_grid_get_sum", ds_grid_get_sum, 5},
    {"ds_grid_get_max", ds_grid_get_max, 5},
    {"ds_grid_get_min", ds_grid_get_min, 5},
    {"ds_grid_get_mean", ds_grid_get_mean, 5},
    {"ds_grid_get_disk_sum", ds_grid_get_disk_sum, 4},
    {"ds_grid_get_disk_max", ds_grid_get_disk_max, 4},
    {"ds_grid_get_disk_min", ds_grid_get_disk_min, 4},
    {"ds_grid_get_disk_mean", ds_grid_get_disk_mean, 4},
    {"ds_grid_value_exists", ds_grid_value_exists, 6},
    {"ds_grid_value_x", ds_grid_value_x, 6},
    {"ds_grid_value_y", ds_grid_value_y, 6},
    {"ds_grid_value_disk_exists", ds_grid_value_disk_exists, 5},
    {"ds_grid_value_disk_x", ds_grid_value_disk_x, 5},
    {"ds_grid_value_disk_y", ds_grid_value_disk_y, 5},
    {"ds_grid_shuffle", ds_grid_shuffle, 1},
    {"ds_grid_write", ds_grid_write, 1},
    {"ds_grid_read", ds_grid_read, 2},
    {"ds_grid_sort", ds_grid_sort, 3},
};
const int g_DsGridBuiltinCount = sizeof g_DsGridBuiltins / sizeof g_DsGridBuiltins[0];
