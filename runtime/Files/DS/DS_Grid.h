#pragma once
// CDS_Grid: a two-dimensional array of values (ds_grid).
//
// Cell (x, y) is element x + y * width: rows of width cells, row after row. A grid with a width or
// height of 0 or less has no cells but keeps the sizes as given. Regions are inclusive rectangles
// with corners in any order, clipped to the grid; disks are the cells within r of a real centre.
// Every region and disk walk runs x in the outer loop and y in the inner loop, both ascending, so
// searches and ties resolve to the first cell in that order.

#include <cmath>
#include <cstdint>

#include "Files/DS/DS_GCProxy.h"
#include "Files/Value/Value.h"

// The cell operations of the set, add and multiply built-ins; other numbers change nothing.
enum DsCellOperation : int {
    DS_CELL_SET = 1,
    DS_CELL_ADD = 2,
    DS_CELL_MULTIPLY = 3,
};

// What a region or disk statistic computes.
enum class DsGridStatistic { Max, Min, Mean, Sum };

// The runtime checks are on unless release mode is: they pick the checked grid access and turn on
// the mixed-kind warnings of max and min.
bool DS_RuntimeChecks();

class CDS_Grid {
public:
    CDS_Grid(int width, int height);
    ~CDS_Grid();
    CDS_Grid(const CDS_Grid&) = delete;
    CDS_Grid& operator=(const CDS_Grid&) = delete;

    // Releases every cell and makes width x height real 0.0 cells.
    void Reset(int width, int height);
    // Keeps the cells inside both the old and the new size.
    void Resize(int width, int height);
    void Assign(const CDS_Grid* other);
    void ClearTo(const RValue* value);

    bool Inside(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    RValue* Cell(int x, int y) const { return &cells[static_cast<int64_t>(y) * width + x]; }
    int64_t CellCount() const { return width > 0 && height > 0 ? static_cast<int64_t>(width) * height : 0; }

    // Stores a copy into a cell, making the proxy first when the value is collector-visible.
    void Store(RValue* cell, const RValue* value);
    void Operate(DsCellOperation operation, RValue* cell, const RValue* value);

    // Out of range: the write line with the grid's id, nothing else.
    void SetCell(int gridIndex, DsCellOperation operation, int x, int y, const RValue* value);
    void SetRegion(DsCellOperation operation, int x1, int y1, int x2, int y2, const RValue* value);
    void SetDisk(DsCellOperation operation, double xm, double ym, double r, const RValue* value);
    void SetGridRegion(DsCellOperation operation, const CDS_Grid* source, int x1, int y1, int x2, int y2, int x, int y);

    // The statistic over a region or disk; an empty max or min walk leaves out unchanged.
    void GetRegion(DsGridStatistic statistic, int x1, int y1, int x2, int y2, RValue* out) const;
    void GetDisk(DsGridStatistic statistic, double xm, double ym, double r, RValue* out) const;

    // The first cell equal to the value: found, and its x and y (-1, -1 when there is none).
    bool FindInRegion(int x1, int y1, int x2, int y2, const RValue* value, int* x, int* y) const;
    bool FindInDisk(double xm, double ym, double r, const RValue* value, int* x, int* y) const;

    void Sort(int column, bool ascending);
    void Shuffle();

    void MarkValues() const;

    RValue* cells = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    DS_GCProxy* proxy = nullptr;

    // Walks a region: visit(x, y, cell) returns false to stop.
    template <typename Visit>
    void ForRegion(int x1, int y1, int x2, int y2, Visit visit) const
    {
        if (x1 > x2)
            Swap(x1, x2);
        if (y1 > y2)
            Swap(y1, y2);
        x1 = x1 < 0 ? 0 : x1;
        y1 = y1 < 0 ? 0 : y1;
        x2 = x2 >= width ? width - 1 : x2;
        y2 = y2 >= height ? height - 1 : y2;
        for (int x = x1; x <= x2; ++x)
            for (int y = y1; y <= y2; ++y)
                if (!visit(x, y, Cell(x, y)))
                    return;
    }

    // Walks a disk: the bounding box clipped to the grid, cells within r of the centre.
    template <typename Visit>
    void ForDisk(double xm, double ym, double r, Visit visit) const
    {
        int x1 = ClampLow(std::floor(xm - r));
        int y1 = ClampLow(std::floor(ym - r));
        int x2 = ClampHigh(std::ceil(xm + r), width - 1);
        int y2 = ClampHigh(std::ceil(ym + r), height - 1);
        for (int x = x1; x <= x2; ++x)
            for (int y = y1; y <= y2; ++y)
                if ((x - xm) * (x - xm) + (y - ym) * (y - ym) <= r * r && !visit(x, y, Cell(x, y)))
                    return;
    }

private:
    static void Swap(int& first, int& second)
    {
        int held = first;
        first = second;
        second = held;
    }
    static int ClampLow(double value)
    {
        return value < 0 || std::isnan(value) ? 0 : value > 2147483647.0 ? 2147483647 : static_cast<int>(value);
    }
    static int ClampHigh(double value, int high)
    {
        return !(value < high) ? high : value < -1 ? -1 : static_cast<int>(value);
    }

    void ReleaseCells();
};
