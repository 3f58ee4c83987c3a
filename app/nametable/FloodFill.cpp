// The four-way flood fill over the running instance's grids (qor::nametable::FillFlood): namgrid
// holds the colours, maskgrid gets 1 for each repainted cell; the controller counts the cells.

#include <string>
#include <vector>

#include "nametable/kernels/NamEdits.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

// The grids pass through as the values that the ds_grid calls take, while the two colours are read
// as numbers for the fill.
#define QOR_FLOOD_FILL_VARIABLES(X) X(namgrid, Any) X(maskgrid, Any) X(prev_color, Real) X(new_color, Real)
KRL_INSTANCE(FloodFillGrids, QOR_FLOOD_FILL_VARIABLES)

const char* StepText(qor::nametable::FloodStep step)
{
    using S = qor::nametable::FloodStep;
    switch (step) {
    case S::Visit:
        return "flood filling... ";
    case S::OutOfBounds:
        return "out of bounds return";
    case S::Repaint:
        return "grid set namgrid new color";
    case S::Overflow:
        return "flood filling recursion overflow over 32000, exit";
    case S::TryLeft:
        return "try fill left";
    case S::TryRight:
        return "try fill right";
    case S::TryAbove:
        return "try fill above";
    case S::TryBelow:
        return "try fill below";
    case S::NotPrevious:
        return "c is not prev color or is already changed return";
    }
    // Reached only by a value outside the listed steps.
    return "";
}

// The grids are copied out, filled and written back cell by cell where they changed.
void Fill(const krl::Value& x, const krl::Value& y, bool logged)
{
    // The grids and colours belong to the instance that runs the script, so it must have all four
    // variables set before the call.
    FloodFillGrids self(krl::Self());
    const krl::Value colours = self.namgrid();
    const krl::Value mask = self.maskgrid();
    const int width = krl::ds_grid_width(colours).Int();
    const int height = krl::ds_grid_height(colours).Int();
    // A negative product turned into size_t would ask for a huge vector, hence the lower bound of
    // 0.
    std::vector<double> cells(static_cast<size_t>(std::max(0, width * height)));
    std::vector<double> marks(cells.size(), 0);
    for (int row = 0; row < height; ++row) {
        // The lists are row-major while the grid calls take the column first: with a width of 32,
        // column 3 of row 2 is cell 67.
        for (int column = 0; column < width; ++column)
            cells[static_cast<size_t>(row * width + column)] = krl::ds_grid_get(colours, column, row).Real();
    }
    double counter = g.recursioncounter();
    // Stays empty for the silent variant.
    qor::nametable::FloodLog log;
    if (logged) {
        log = [](qor::nametable::FloodStep step, double at_x, double at_y, double count) {
            // A visit logs its position and the count, an overflow the count alone, the other
            // steps just their text. The `::` is needed because the local `log` hides the script
            // of that name.
            if (step == qor::nametable::FloodStep::Visit)
                krl::CallScript(::log, StepText(step), at_x, at_y, count);
            else if (step == qor::nametable::FloodStep::Overflow)
                krl::CallScript(::log, StepText(step), count);
            else
                krl::CallScript(::log, StepText(step));
            if (step == qor::nametable::FloodStep::Repaint)
                krl::CallScript(::log, "mark mask grid with true");
        };
    }
    // Works on the copies, so the instance's grids stay unchanged until the loop below. Only
    // `marks` and `counter` are read afterwards.
    qor::nametable::FillFlood({cells, marks, width, height},
        {self.prev_color(), self.new_color(), g.screenwid(), g.screenhei()}, x.Real(), y.Real(), counter, log);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // Unmarked cells are left alone in both grids, so marks that the mask held before this
            // fill remain.
            if (marks[static_cast<size_t>(row * width + column)] != 0) {
                krl::ds_grid_set(colours, column, row, self.new_color());
                krl::ds_grid_set(mask, column, row, 1);
            }
        }
    }
    // The fill counted in a local copy, so the controller sees the new count only from here on.
    g.set_recursioncounter(counter);
}

}  // namespace

// (column, row): logs every step.
KRL_SCRIPT(FloodFillNam) { Fill(arg(0), arg(1), true); }

// (column, row): the same fill without a log line.
KRL_SCRIPT(FloodFillNamSlow) { Fill(arg(0), arg(1), false); }
