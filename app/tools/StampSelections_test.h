#pragma once
// The selections a copy reads, set as the select and tile tools leave them: CHR tiles or pixels,
// nametable tiles with their bounds.

#include "chr/Chr.h"
#include "base/Controller.h"
#include "tools/kernels/StampModel.h"
#include "tools/kernels/ToolTable.h"

namespace stamp_test {

// No selection on either view.
inline void ClearSelections()
{
    for (int i = 0; i < 4; ++i) {
        g.set_chrpixelselection(i, -1);
        g.set_nampixelselection(i, -1);
        g.set_namtileselection(i, -1);
    }
    g.set_chrtileselection(0, -1);
    g.set_chrtileselection(1, -1);
}

inline void SelectChrTiles(int a, int b)
{
    g.set_lastcontextselection(qor::context::CHR);
    g.set_activetool(qor::tool::TILE);
    g.set_chrtileselection(0, a);
    g.set_chrtileselection(1, b);
    krl::CallScript(GetAllSelectedChrTiles);
}

inline void SelectChrPixels(int x0, int y0, int x1, int y1)
{
    g.set_lastcontextselection(qor::context::CHR);
    g.set_activetool(qor::tool::SELECT);
    const int corners[4] = {x0, y0, x1, y1};
    for (int i = 0; i < 4; ++i)
        g.set_chrpixelselection(i, corners[i]);
}

// Inclusive corners; the bounds right and bottom exclusive, in tiles.
inline void SelectNamTiles(int left, int up, int right, int down)
{
    g.set_lastcontextselection(qor::context::NAMETABLE);
    g.set_activetool(qor::tool::TILE);
    const int corners[4] = {left, up, right, down};
    for (int i = 0; i < 4; ++i)
        g.set_namtileselection(i, corners[i]);
    g.set_namsell(left);
    g.set_namselu(up);
    g.set_namselr(right + 1);
    g.set_namseld(down + 1);
    g.set_namselw(right + 1 - left);
    g.set_namselh(down + 1 - up);
}

}  // namespace stamp_test
