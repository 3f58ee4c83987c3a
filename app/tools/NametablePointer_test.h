#pragma once
// The tool tests' pointer on the nametable view: the mouse over the middle of a pixel of the active
// nametable at the view's zoom and scroll.

#include "harness/AppHarness.h"
#include "base/Controller.h"

namespace tools_test {

inline void PointAtNametablePixel(int x, int y)
{
    const double z = g.viewz();
    AppHarness::MoveMouse(krl::Value(g.nam_area_x() + x * z + z / 2 - g.viewx()).Int(),
        krl::Value(g.nam_area_y() + y * z + z / 2 - g.viewy()).Int());
}

}  // namespace tools_test
