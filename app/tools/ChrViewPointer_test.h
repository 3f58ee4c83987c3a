#pragma once
// The tool tests' pointer on the CHR view: the module open with page 0 at the view's top-left, a
// drawing tool at size 1 in colour 3, and the mouse on the middle of a page pixel.

#include "GameNames.h"
#include "base/Commands.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"

namespace tools_test {

// The mouse over the middle of page pixel (x, y) at the view's zoom.
inline void PointAtChrPixel(int x, int y)
{
    const double z = g.viewchrz();
    AppHarness::MoveMouse(
        krl::Value(g.middle_area_x() + x * z + z / 2).Int(), krl::Value(g.workspace_y() + y * z + z / 2).Int());
}

// The CHR module with `tool` at size 1 in colour 3, the mouse over page pixel (x, y).
inline void AimAtChrPixel(int tool, int x, int y)
{
    krl::CallScript(BtScrModuleChr);
    g.set_activetool(tool);
    g.set_pensize(1);
    g.set_activecolindex(3);
    g.set_viewchrx(0);
    g.set_viewchry(0);
    PointAtChrPixel(x, y);
}

}  // namespace tools_test
