// Statistics and searches over grid regions and disks.

#include "Files/Code/Arguments.h"
#include "Files/DS/DS_Grid.h"
#include "Files/DS/DS_Value.h"

namespace {

bool IsString(const RValue* value) { return value->Kind() == VALUE_STRING; }

// Gathers one statistic cell by cell, in walk order.
class StatisticWalk {
public:
    // GetRegion passes false, so its sum converts every cell through WZGR; GetDisk passes true, so
    // its sum takes only cells of kind VALUE_REAL and skips the rest.
    StatisticWalk(DsGridStatistic statistic, bool realsOnlyInSum)
        : m_statistic(statistic), m_realsOnlyInSum(realsOnlyInSum)
    {
    }

    bool Visit(RValue* cell)
    {
        switch (m_statistic) {
        case DsGridStatistic::Max:
        case DsGridStatistic::Min:
            VisitExtreme(cell);
            break;
        case DsGridStatistic::Mean:
            // Cells of other kinds stay out of both the total and the divisor: 4.0, the string "7"
            // and an int32 3 give a mean of 4.0.
            if (cell->kind == VALUE_REAL) {
                m_sum += cell->val;
                ++m_count;
            }
            break;
        case DsGridStatistic::Sum:
            if (!m_realsOnlyInSum)
                m_sum += WZGR(cell, 0);
            else if (cell->kind == VALUE_REAL)
                m_sum += cell->val;
            break;
        }
        return true;
    }

    // `warning` names the built-in in the mixed-kind line of max and min.
    void Finish(RValue* out, const char* warning) const
    {
        switch (m_statistic) {
        case DsGridStatistic::Max:
        case DsGridStatistic::Min:
            // The mix is kept as a flag, so a walk prints the warning at most once however many
            // cells differ.
            if (m_mixed && DS_RuntimeChecks())
                Runner_DebugOutput("Warning:: %s called on grid with mix of strings and numerical values\n", warning);
            if (m_best != nullptr)
                *out = *m_best;
            return;
        case DsGridStatistic::Mean:
            *out = m_count > 0 ? m_sum / m_count : 0.0;
            return;
        case DsGridStatistic::Sum:
            *out = m_sum;
            return;
        }
    }

private:
    // Remembers the best cell by pointer, so the grid must not change before Finish copies it out.
    // The comparisons are strict, so an equal cell gives order 0 and the earlier one stays.
    void VisitExtreme(RValue* cell)
    {
        if (m_best == nullptr) {
            m_best = cell;
            return;
        }
        // Tested before m_best can move to this cell; afterwards the cell would be compared with
        // itself.
        if (IsString(cell) != IsString(m_best))
            m_mixed = true;
        int order = DS_Compare(m_best, cell, true);
        if (m_statistic == DsGridStatistic::Max ? order < 0 : order > 0)
            m_best = cell;
    }

    DsGridStatistic m_statistic;
    bool m_realsOnlyInSum;
    const RValue* m_best = nullptr;
    bool m_mixed = false;
    double m_sum = 0;
    int64_t m_count = 0;
};

}  // namespace

void CDS_Grid::GetRegion(DsGridStatistic statistic, int x1, int y1, int x2, int y2, RValue* out) const
{
    StatisticWalk walk(statistic, false);
    // The visitor is passed by value but captures walk by reference, so the gathered totals are
    // still here for Finish.
    ForRegion(x1, y1, x2, y2, [&](int, int, RValue* cell) { return walk.Visit(cell); });
    walk.Finish(out, statistic == DsGridStatistic::Min ? "ds_grid_get_min" : "ds_grid_get_max");
}

void CDS_Grid::GetDisk(DsGridStatistic statistic, double xm, double ym, double r, RValue* out) const
{
    StatisticWalk walk(statistic, true);
    ForDisk(xm, ym, r, [&](int, int, RValue* cell) { return walk.Visit(cell); });
    walk.Finish(out, statistic == DsGridStatistic::Min ? "ds_grid_get_disk_min" : "ds_grid_get_max");
}

bool CDS_Grid::FindInRegion(int x1, int y1, int x2, int y2, const RValue* value, int* x, int* y) const
{
    *x = -1;
    *y = -1;
    ForRegion(x1, y1, x2, y2, [&](int cellX, int cellY, RValue* cell) {
        if (!DS_Equal(cell, value))
            return true;
        *x = cellX;
        *y = cellY;
        // Stopping here keeps the first match; walking on would leave the last one in x and y.
        return false;
    });
    // Visited columns start at 0, so an x still at -1 means nothing matched.
    return *x >= 0;
}

bool CDS_Grid::FindInDisk(double xm, double ym, double r, const RValue* value, int* x, int* y) const
{
    *x = -1;
    *y = -1;
    ForDisk(xm, ym, r, [&](int cellX, int cellY, RValue* cell) {
        if (!DS_Equal(cell, value))
            return true;
        *x = cellX;
        *y = cellY;
        return false;
    });
    // The disk walk clips its columns at 0 too, so the sign of x again tells whether a cell was
    // found.
    return *x >= 0;
}
